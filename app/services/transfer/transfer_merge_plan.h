#pragma once

#include "database/schema_rows.h"
#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace quillmere {

// One recipe of a bundle with its children, as read; ids still as the sender had them.
struct TransferRecipePlan {
    RecipesCompanion recipe;
    QList<IngredientsCompanion> ingredients;
    QList<StepsCompanion> steps;
    QStringList tagIds;
    QList<RecipeLinksCompanion> links;
    // The cover's bytes when "imageBase64" held a picture of at most 5 MiB; else empty.
    QByteArray cover;
};

// What a claimed bundle would write, read whole before anything is written, so a bundle that
// breaks half-way writes nothing. Paths of the sending device are never taken: a cover comes
// only from its inline bytes, and cookbook and step pictures stay behind. Meal days are read
// as the local day nearest the sent instant (a sender in another zone wrote its own midnight).
// A plain value.
struct TransferMergePlan {
    QList<CookbooksCompanion> cookbooks;
    QList<CategoriesCompanion> categories;
    QList<CustomCategoriesCompanion> customCategories;
    QList<CustomCoursesCompanion> customCourses;
    QList<TagsCompanion> tags;
    QList<ShoppingCategoriesCompanion> shoppingCategories;
    QList<TransferRecipePlan> recipes;
    QList<MealPlansCompanion> mealPlans;
    QList<ShoppingListsCompanion> shoppingLists;
    QList<ShoppingListItemsCompanion> shoppingListItems;
    // Covers that were sent but not taken, one line each for the log.
    QStringList droppedCovers;

    // The bundle ("data" of a claim's answer). Throws TransferError (InvalidBundle) for a bundle
    // without "cookbooks" or "recipes", an element that is no object, or a value missing or of
    // the wrong type. Pure; any thread.
    static TransferMergePlan read(const Json& bundle);
};

} // namespace quillmere
