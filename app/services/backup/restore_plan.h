#pragma once

#include "database/schema_rows.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere {

// What the restore needs to know of the library before it plans: ids that are taken and the
// names new rows are matched by. Read in one job; a plain value.
struct RestoreLibraryIndex {
    struct CookbookRow {
        QString id;
        QString name;
        bool deleted = false;
        // Holds at least one recipe outside the trash.
        bool hasLiveRecipes = false;
    };
    // Every recipe id, the trash included.
    QSet<QString> recipeIds;
    // Every cookbook, in the table's own order.
    QList<CookbookRow> cookbooks;
    // Names of the lists not deleted, as stored.
    QStringList liveListNames;
    // Every tag row.
    QHash<QString, QString> tagNameById;
    // Lower-cased tag name to the first tag of that name.
    QHash<QString, QString> tagIdByLowerName;
    // Lower-cased names (not trimmed) of every custom row, deleted ones included, to the first id.
    QHash<QString, QString> categoryIdByLowerName;
    QHash<QString, QString> courseIdByLowerName;
};

// One picture the restore writes: decoded base64 or an entry of the backup archive, stored as
// images/imported/<folder>/<fileName> (folder may be empty), and the rows that show it.
struct PlannedPicture {
    enum class Row { Cookbook, Recipe, Step };
    struct Target {
        Row row;
        QString id;
    };
    QByteArray bytes; // base64 pictures, already checked
    QString entry; // archive pictures: the entry to unpack
    QString folder;
    QString fileName;
    QList<Target> targets;
};

struct PlannedRecipe {
    RecipesCompanion recipe;
    QList<IngredientsCompanion> ingredients;
    QList<StepsCompanion> steps;
    QList<RecipeTagsCompanion> tags;
};

// Everything one restore writes, every id already mapped, in the order it is written: tags
// and custom entries, cookbooks, recipes with their children, links, lists, meal plans. Made
// by RestorePlanner, written by RestoreWriter in one transaction. A plain value.
struct RestorePlan {
    QList<TagsCompanion> tags;
    QList<CustomCategoriesCompanion> customCategories;
    QList<CustomCoursesCompanion> customCourses;
    QList<CookbooksCompanion> newCookbooks;
    // Reused cookbooks whose description or cover the file sets.
    QList<CookbooksCompanion> cookbookUpdates;
    QList<PlannedRecipe> recipes;
    QList<RecipeLinksCompanion> links;
    QList<ShoppingListsCompanion> lists;
    QList<ShoppingListItemsCompanion> items;
    QList<MealPlansCompanion> mealPlans;
    QList<PlannedPicture> pictures;

    // Recipes in the file, skipped duplicates included: the progress total.
    qint64 recipesInFile = 0;
    int cookbooksImported = 0;
    int recipesImported = 0;
    int duplicates = 0;
    int listsImported = 0;
    int mealPlansImported = 0;
    int tagsImported = 0;
    std::optional<QString> lastCookbookId;

    // Old id in the file to the id the row has after the restore, per kind; for tests and the
    // round trip's comparison. Recipes and ingredients are per cookbook of the file, in order.
    QList<QHash<QString, QString>> recipeMaps;
    QList<QHash<QString, QString>> ingredientMaps;
    QHash<QString, QString> tagMap;
    QHash<QString, QString> categoryMap;
    QHash<QString, QString> courseMap;
    QHash<QString, QString> cookbookMap;

    // "Imported 2 cookbook(s), 10 recipe(s) ..." or empty when there is nothing to import.
    QString summary() const;
};

} // namespace quillmere
