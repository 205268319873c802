#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere {

// A URL-like location the router navigates by: a path of decoded segments plus an optional
// query. Parsing never fails loudly: text that is not a usable location gives none, and the
// router shows its not-found page for it.
class RouterLocation {
public:
    static std::optional<RouterLocation> parse(const QString& text);

    // Builds a location from raw segments, percent-encoding each so ids with '/', '?', '#' or
    // spaces stay one segment.
    static QString build(const QStringList& segments,
        const QList<QPair<QString, QString>>& query = {});
    static QString encodeSegment(const QString& segment);

    QString path() const; // "/" joined, segments encoded again
    const QStringList& segments() const { return m_segments; }
    std::optional<QString> queryValue(const QString& key) const;
    const QList<QPair<QString, QString>>& query() const { return m_query; }
    QString text() const { return m_text; }

private:
    QString m_text;
    QStringList m_segments;
    QList<QPair<QString, QString>> m_query;
};

} // namespace quillmere
