#pragma once

#include "support/editor_recipe_fixture.h"

#include <QList>

namespace quillmere {
class AppDatabase;
}

namespace quillmere::test {

// Writes the editor's fixture recipes into a real library: their cookbooks, tags, rows and
// sub-recipe links, with a plain stand-in recipe for every linked id the file does not hold.
// Row ids are per recipe in the file and global in a library, so each line and step is stored
// under storedChildId; rows the file repeats keep their first copy. Fails the calling test on a
// write error.
QString storedChildId(const QString& recipeId, const QString& fixtureId);
void storeEditorRecipeFixtures(AppDatabase& database, const QList<EditorRecipeFixture>& fixtures);

} // namespace quillmere::test
