#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "utils/json.h"

namespace quillmere {

// A pulled page that cannot be written as it stands (a key of the wrong JSON type, a row without
// its id); the whole page rolls back.
class PulledPageError : public std::runtime_error {
public:
    explicit PulledPageError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// Strict reads of one pulled row object: a missing or null key gives none, a value of another
// JSON type throws PulledPageError, so a page is never written half-understood. Dates are the
// exception the wire allows: anything that is no date reads as the epoch (or none). Holds a
// reference to the row; any thread.
class PulledRow {
public:
    PulledRow(const Json& row, std::string_view table) : m_row(row), m_table(table) {}

    // The row's "id", which must be text.
    QString id() const;
    std::optional<QString> text(std::string_view key) const;
    // Any number, cut toward zero.
    std::optional<qint64> integer(std::string_view key) const;
    std::optional<double> number(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    // A list value; anything else that is present and not null throws.
    const Json* list(std::string_view key) const;
    // Present and not null.
    bool has(std::string_view key) const;

    // ISO-8601 text (a text without a zone is local time) or an integer of milliseconds since
    // the epoch; anything else, or missing, gives the epoch.
    QDateTime date(std::string_view key) const;
    std::optional<QDateTime> dateNullable(std::string_view key) const;

    static QDateTime epoch();
    // The object elements of a table value: anything but a list gives none, other elements are
    // dropped.
    static std::vector<const Json*> rowsOf(const Json* value);
    // The text after the last ":" (the whole text without one).
    static QString bareId(const QString& id);

private:
    const Json* member(std::string_view key) const;
    [[noreturn]] void wrongType(std::string_view key, const char* wanted) const;

    const Json& m_row;
    std::string_view m_table;
};

} // namespace quillmere
