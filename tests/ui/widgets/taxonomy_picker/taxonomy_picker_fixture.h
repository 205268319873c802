#pragma once

#include "database/custom_taxonomy_dao.h"
#include "support/test_database.h"
#include "ui/widgets/taxonomy_picker/taxonomy_source.h"

#include <QString>

namespace quillmere::test {

// A real database file with custom courses and categories in two cookbooks, "family" (the
// edited recipe's) and "other".
class TaxonomyPickerFixture {
public:
    TaxonomyPickerFixture();

    CustomTaxonomyDao& dao() { return m_dao; }
    TestDatabase& database() { return m_database; }
    // The source of a recipe in the cookbook (none: a cookbook that is not known).
    TaxonomySource source(std::optional<QString> cookbookId = QStringLiteral("family"));
    // Makes the custom entries of both kinds unreadable: their tables are renamed away.
    void breakCustomTables();
    qint64 rowsNamed(const QString& table, const QString& name);

private:
    TestDatabase m_database;
    CustomTaxonomyDao m_dao{m_database.db()};
};

} // namespace quillmere::test
