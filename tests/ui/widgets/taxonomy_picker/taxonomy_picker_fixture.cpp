/*
 * Fills the test database with fixed custom rows through the DAO, and hands out the source that
 * pickers read them with. Raw SQL is used where a test has to break the tables or count rows
 * without the DAO.
 */
#include "taxonomy_picker_fixture.h"

#include "database/app_database.h"

namespace quillmere::test {

namespace {

// K decides which kind of row is written. The emoji is set separately because insert() takes just
// id, cookbook and name, and await holds until the row is stored.
template <TaxonomyKind K>
void addEntry(CustomTaxonomyDao& dao, const QString& id, const QString& cookbook, const QString& name,
    const QString& emoji)
{
    TaxonomyCompanion<K> row = TaxonomyCompanion<K>::insert(id, cookbook, name);
    row.emoji = emoji;
    await(dao.insertEntry<K>(std::move(row)));
}

} // namespace

TaxonomyPickerFixture::TaxonomyPickerFixture()
{
    // Rows of a cookbook go in against their name order, so a list sorted by name differs from one
    // in insertion order.
    addEntry<TaxonomyKind::Course>(m_dao, "custom_course_2", "family", "Zucchini Night", "\U0001F952");
    addEntry<TaxonomyKind::Course>(m_dao, "custom_course_1", "family", "Board Games Snack", "\U0001F3B2");
    addEntry<TaxonomyKind::Course>(m_dao, "custom_course_3", "other", "Picnic", "\U0001F9FA");
    addEntry<TaxonomyKind::Course>(m_dao, "custom_course_4", "starter", "Starter Only", "\U0001F3F7\uFE0F");
    addEntry<TaxonomyKind::Category>(m_dao, "custom_category_1", "family", "Keto", "\U0001F951");
    addEntry<TaxonomyKind::Category>(m_dao, "custom_category_2", "family", "Gluten-Free", "\U0001F33E");
    addEntry<TaxonomyKind::Category>(m_dao, "custom_category_3", "other", "Holiday Baking", "\U0001F384");
}

TaxonomySource TaxonomyPickerFixture::source(std::optional<QString> cookbookId)
{
    return TaxonomySource{&m_dao, &m_database.db().idStamps(), std::move(cookbookId)};
}

void TaxonomyPickerFixture::breakCustomTables()
{
    RawSqlite raw = m_database.raw();
    // Both kinds are renamed together, so course and category tests can share this call.
    raw.exec("ALTER TABLE custom_courses RENAME TO custom_courses_gone;"
             "ALTER TABLE custom_categories RENAME TO custom_categories_gone;");
}

qint64 TaxonomyPickerFixture::rowsNamed(const QString& table, const QString& name)
{
    RawSqlite raw = m_database.raw();
    return raw.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE name = '%2'").arg(table, name)).toLongLong();
}

} // namespace quillmere::test
