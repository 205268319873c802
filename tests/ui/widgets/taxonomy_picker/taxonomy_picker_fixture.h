/*
 * Gives picker tests a database with known custom rows and the objects needed to read them. Tests
 * pass source() to a sheet or field, and use dao() to add or read rows beside it. Sources hold
 * pointers into the fixture, so it has to outlive the widgets that use them.
 */
#pragma once

#include "database/app_database.h"
#include "database/custom_taxonomy_dao.h"
#include "support/test_database.h"
#include "ui/widgets/taxonomy_picker/taxonomy_source.h"

#include <QString>

namespace quillmere::test {

// A real database file with custom courses and categories in two cookbooks, "family" (the
// edited recipe's) and "other".
class TaxonomyPickerFixture {
public:
    // Besides "family" and "other" it adds one course for "starter", the cookbook that a source
    // without a known one falls back to.
    TaxonomyPickerFixture();

    CustomTaxonomyDao& dao() { return m_dao; }
    TestDatabase& database() { return m_database; }
    // The source of a recipe in the cookbook (none: a cookbook that is not known).
    TaxonomySource source(std::optional<QString> cookbookId = QStringLiteral("family"));
    // Makes the custom entries of both kinds unreadable: their tables are renamed away.
    void breakCustomTables();
    // Counts rows straight from the table, past the DAO. The table must still have its usual name,
    // so this does not work after breakCustomTables().
    qint64 rowsNamed(const QString& table, const QString& name);

private:
    // Has to stay above m_dao, which is built from it and must be destroyed before it.
    TestDatabase m_database;
    CustomTaxonomyDao m_dao{m_database.db()};
};

// Waits for the insert, so the row is there when the call returns.
template <TaxonomyKind K>
void addTaxonomyEntry(CustomTaxonomyDao& dao, const QString& id, const QString& cookbook, const QString& name,
    const QString& emoji)
{
    TaxonomyCompanion<K> row = TaxonomyCompanion<K>::insert(id, cookbook, name);
    row.emoji = emoji;
    await(dao.insertEntry<K>(std::move(row)));
}

inline TaxonomyPickerFixture::TaxonomyPickerFixture()
{
    // custom_course_2 goes in before custom_course_1, and "Keto" before "Gluten-Free", so tests
    // can tell sorting by name from insertion order.
    addTaxonomyEntry<TaxonomyKind::Course>(m_dao, "custom_course_2", "family", "Zucchini Night", "\U0001F952");
    addTaxonomyEntry<TaxonomyKind::Course>(m_dao, "custom_course_1", "family", "Board Games Snack", "\U0001F3B2");
    addTaxonomyEntry<TaxonomyKind::Course>(m_dao, "custom_course_3", "other", "Picnic", "\U0001F9FA");
    addTaxonomyEntry<TaxonomyKind::Course>(m_dao, "custom_course_4", "starter", "Starter Only", "\U0001F3F7\uFE0F");
    addTaxonomyEntry<TaxonomyKind::Category>(m_dao, "custom_category_1", "family", "Keto", "\U0001F951");
    addTaxonomyEntry<TaxonomyKind::Category>(m_dao, "custom_category_2", "family", "Gluten-Free", "\U0001F33E");
    addTaxonomyEntry<TaxonomyKind::Category>(m_dao, "custom_category_3", "other", "Holiday Baking", "\U0001F384");
}

inline TaxonomySource TaxonomyPickerFixture::source(std::optional<QString> cookbookId)
{
    return TaxonomySource{&m_dao, &m_database.db().idStamps(), std::move(cookbookId)};
}

inline void TaxonomyPickerFixture::breakCustomTables()
{
    RawSqlite raw = m_database.raw();
    // There is no way back within a fixture: later reads and writes of custom entries fail, while
    // built-ins still resolve.
    raw.exec("ALTER TABLE custom_courses RENAME TO custom_courses_gone;"
             "ALTER TABLE custom_categories RENAME TO custom_categories_gone;");
}

inline qint64 TaxonomyPickerFixture::rowsNamed(const QString& table, const QString& name)
{
    RawSqlite raw = m_database.raw();
    return raw.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE name = '%2'").arg(table, name)).toLongLong();
}


} // namespace quillmere::test
