#pragma once

#include <QString>
#include <QStringView>

#include <span>

namespace quillmere {

// One value passed to a message: an integer, a text or a number, under the parameter name that
// the message's placeholders use. The text is only viewed, so an argument lives for one call.
struct MessageArg {
    enum class Kind { Integer,
        Text,
        Number };

    MessageArg(QStringView name, qint64 value)
        : name(name)
        , kind(Kind::Integer)
        , integer(value)
    {
    }
    MessageArg(QStringView name, const QString& value)
        : name(name)
        , kind(Kind::Text)
        , text(value)
    {
    }
    MessageArg(QStringView name, double value)
        : name(name)
        , kind(Kind::Number)
        , number(value)
    {
    }

    QStringView name;
    Kind kind = Kind::Integer;
    qint64 integer = 0;
    double number = 0;
    QStringView text;
};

// Builds the text of one message: "{name}" inserts a value, "{count, plural, zero{..} one{..}
// few{..} many{..} other{..}}" picks a form for the integer count in the given language.
// The catalogue's data is checked at build time; here a broken pattern is copied through as it
// stands rather than failing, so a read never fails.
QString formatMessage(QStringView pattern, std::span<const MessageArg> args,
    QStringView pluralLanguage);

// The plain text form of a number: integral values as their decimal digits, others in the
// shortest form that reads back as the same value.
QString numberText(double value);

} // namespace quillmere
