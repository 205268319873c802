#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "database/schema_rows.h"

namespace quillmere::test {

// One stored recipe of tests/services/editor/data/editor_recipes.json, as the recipe and tag
// DAOs would read it: headings, sub-recipe links, blank lines and steps, repeated ids and
// non-ASCII text, for the editor's load, snapshot, save and text mode tests.
struct EditorRecipeFixture {
    Recipe recipe;
    QList<Ingredient> ingredients;
    QList<Step> steps;
    QStringList tagIds;
    // Ingredient id -> linked recipe ids.
    QHash<QString, QStringList> links;
};

// Every recipe of the file, in its order; fails the calling test when the file cannot be read.
QList<EditorRecipeFixture> editorRecipeFixtures();

} // namespace quillmere::test
