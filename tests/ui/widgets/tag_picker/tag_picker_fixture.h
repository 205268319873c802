#pragma once

#include "database/app_database.h"
#include "database/tags_dao.h"
#include "support/test_database.h"

#include <QString>

#include <algorithm>

namespace quillmere::test {

// A real database file with the built-in tags, as a new library has them.
class TagPickerFixture {
public:
    TagPickerFixture() { m_database.open(); }

    TagsDao& dao() { return m_dao; }
    IdStamps& ids() { return m_database.db().idStamps(); }
    TestDatabase& database() { return m_database; }

    // Leaves the tag table empty.
    void removeAllTags() { m_database.raw().exec("DELETE FROM tags;"); }
    // Deletes every tag through the app, so open lists hear of it.
    void deleteAllTagsThroughTheApp()
    {
        for (const Tag& tag : await(m_dao.getAllTags()))
            await(m_dao.deleteTag(tag.id));
    }
    // Makes the tag table unreadable and unwritable: it is renamed away.
    void breakTagTable() { m_database.raw().exec("ALTER TABLE tags RENAME TO tags_gone;"); }
    void addTag(const QString& id, const QString& name, qint64 sortOrder, const QString& color = "#607D8B")
    {
        TagsCompanion tag = TagsCompanion::insert(id, name);
        tag.color = std::optional<QString>(color);
        tag.sortOrder = sortOrder;
        await(m_dao.insertTag(tag));
    }
    // Read through the app: a second handle would meet the app's lock while a watch reads.
    qint64 tagCount() { return await(m_dao.getAllTags()).size(); }
    qint64 tagsNamed(const QString& name)
    {
        const QList<Tag> tags = await(m_dao.getAllTags());
        return std::count_if(tags.cbegin(), tags.cend(), [&](const Tag& tag) { return tag.name == name; });
    }

private:
    TestDatabase m_database;
    TagsDao m_dao{m_database.db()};
};

} // namespace quillmere::test
