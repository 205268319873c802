#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

#include <map>
#include <optional>

#include "database/sql_value.h"

namespace quillmere {

// Table key ("recipes", "tags", ...) -> ids of rows a pulled page must not overwrite.
using PullSkip = std::map<QString, QSet<QString>>;

// What one pulled page is written against, fixed before its transaction starts: the rows this
// run pushed, the run's start, the server's clock offset and the stamp cap, and the journal's
// last local edit of each taxonomy row. A plain value, copied to the database worker.
struct PullApplyContext {
    // Stored stamps stay at least this far before the run's start, outside the next collection.
    static constexpr qint64 stampCapMs = 4000;

    PullSkip skip;
    qint64 syncStartMicros = 0;
    qint64 serverOffsetMs = 0;
    // Entity ("tags", ...) -> row id -> local edit time.
    std::map<QString, QHash<QString, QDateTime>> touched;

    qint64 syncStartMs() const;
    qint64 capMs() const { return syncStartMs() - stampCapMs; }
    // A server instant on the local clock, capped at the run's start minus 4 s.
    QDateTime localize(const QDateTime& serverTime) const;

    // Whether the pulled row `id` of `table` may be written. `localStamp`: the stored update
    // time of the local row, for tables that have one. Stamps are whole seconds, so one in the
    // start's own second counts as after the start: an edit made then is kept.
    bool accept(const QString& table, const QString& id, const std::optional<QDateTime>& localStamp) const;

    // A stored stamp (whole seconds) as an instant for accept, in UTC: a local-time QDateTime
    // looks up the system's zone (a stat of /etc/localtime) when made and again when read.
    static std::optional<QDateTime> storedStamp(const SqlValue& value);
};

} // namespace quillmere
