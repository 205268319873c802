#pragma once

#include "database/app_database.h"

#include <QString>

#include <vector>

namespace quillmere::test {

// One ingredient line as the editor stores it: amount and unit apart from the name (null for
// none).
struct WizardLine {
    const char* amount;
    const char* unit;
    const char* name;
};

// Writes recipes with amounted lines and sub-recipe links into a real library file, for the
// shopping-list wizard's tests and benchmark. Line ids are "<recipe>_ing_<index>".
class WizardLibrary {
public:
    explicit WizardLibrary(AppDatabase& database) : m_db(database) {}

    void addRecipe(const QString& id, const QString& title, const std::vector<WizardLine>& lines);
    // The line `index` of `source` stands for `linked`, at the link's own scale.
    void link(const QString& source, int index, const QString& linked, double scale = 1.0);
    void trash(const QString& id);
    void addList(const QString& id, const QString& name, bool isDefault = false);

    static QString lineId(const QString& recipe, int index);

private:
    AppDatabase& m_db;
    qint64 m_nextLinkOrder = 0;
};

} // namespace quillmere::test
