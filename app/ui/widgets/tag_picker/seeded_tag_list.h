#pragma once

#include <QList>
#include <QObject>

#include <memory>

#include "database/schema_rows.h"
#include "providers/async_value.h"
#include "providers/live_query.h"

namespace quillmere {

class TagsDao;

// The library's tags as the tag field and the tag sheet list them: first the built-in tags are
// seeded into an empty table (awaited), then the table is watched in sort order. Loading until
// the first list arrives; a failed watch is an error with no list. A seeding or reseeding that
// ends after the owner has gone is dropped. Owned by its view; GUI thread.
class SeededTagList final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SeededTagList)

public:
    SeededTagList(TagsDao& tags, QObject* parent);
    ~SeededTagList() override;

    // Loading also while the seeding runs.
    AsyncValue<QList<Tag>> value() const;
    // The listed tags, or none while loading and after a failure.
    const QList<Tag>* tags() const;
    // Puts the built-in tags back (the empty view's button).
    void reseed();

signals:
    void changed();

private:
    void startWatching();

    TagsDao& m_dao;
    std::unique_ptr<LiveQuery<QList<Tag>>> m_query;
};

} // namespace quillmere
