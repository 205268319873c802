/*
 * Maps the id of a seeded recipe to the asset path of its picture by scanning a compile-time
 * table. The ids must stay equal to those in default_recipes.cpp, since a mismatch just yields no
 * picture.
 */
#include "data/default_recipe_images.h"

#include <array>

namespace quillmere {
namespace {

// Raw UTF-16 pointers keep the table constexpr, with no QString built at start-up. They refer to
// string literals, so nothing has to be freed.
struct DefaultRecipeImage {
    const char16_t* recipeId;
    const char16_t* asset;
};

// The gnocchi soup's picture keeps its older file name, chicken_gnocchi.
constexpr std::array kImages{
    DefaultRecipeImage{u"default_korean_beef_bowls", u"assets/images/default_recipes/korean_beef_bowls.png"},
    DefaultRecipeImage{u"default_lomo_saltado", u"assets/images/default_recipes/lomo_saltado.png"},
    DefaultRecipeImage{u"default_butter_chicken", u"assets/images/default_recipes/butter_chicken.png"},
    DefaultRecipeImage{u"default_eggroll_bowl", u"assets/images/default_recipes/eggroll_bowl.png"},
    DefaultRecipeImage{u"default_carbonara", u"assets/images/default_recipes/carbonara.png"},
    DefaultRecipeImage{u"default_white_pizza", u"assets/images/default_recipes/white_pizza.png"},
    DefaultRecipeImage{u"default_tuscan_shrimp", u"assets/images/default_recipes/tuscan_shrimp.png"},
    DefaultRecipeImage{u"default_gnocchi_soup", u"assets/images/default_recipes/chicken_gnocchi.png"},
    DefaultRecipeImage{u"default_street_tacos", u"assets/images/default_recipes/street_tacos.png"},
    DefaultRecipeImage{u"default_stuffed_peppers", u"assets/images/default_recipes/stuffed_peppers.png"},
    DefaultRecipeImage{u"default_white_pizza_sauce", u"assets/images/default_recipes/white_pizza_sauce.png"},
    DefaultRecipeImage{u"default_pizza_dough", u"assets/images/default_recipes/pizza_dough.png"},
    DefaultRecipeImage{u"default_bearnaise_sauce", u"assets/images/default_recipes/bearnaise_sauce.png"},
};

} // namespace

// An id outside the table, such as that of a recipe the user made, gives nullopt, and the caller
// has to choose what to show instead.
std::optional<QString> defaultRecipeImageAsset(const QString& recipeId)
{
    for (const auto& image : kImages) {
        // The view compares without allocating; a QString is created just for the row that
        // matches.
        if (recipeId == QStringView(image.recipeId))
            return QString::fromUtf16(image.asset);
    }
    return std::nullopt;
}

} // namespace quillmere
