/*
 * Holds the built-in recipe categories as one table and looks them up by id. Both ways in share
 * the same list: categories() creates and hands it out, and getById() walks it from the front, so
 * a lookup may well be what builds it. Nothing changes the list afterwards.
 */
#include "data/category_data.h"

namespace quillmere {

const QList<CategoryData::Category>& CategoryData::categories()
{
    // The id is the key: emoji and colours repeat, as with the cupcake of dessert and muffin.
    // Colours need their leading FF, which is the alpha byte; 0x00FFE0B2 would be fully
    // transparent.
    static const QList<Category> all{
        {QStringLiteral("bean"), QStringLiteral("Bean"), QStringLiteral("🫘"), 0xFFD7CCC8},
        {QStringLiteral("beverage"), QStringLiteral("Beverage"), QStringLiteral("🥤"), 0xFFE1F5FE},
        {QStringLiteral("bread"), QStringLiteral("Bread"), QStringLiteral("🍞"), 0xFFFFE0B2},
        {QStringLiteral("burrito-taco"), QStringLiteral("Burrito/Taco"), QStringLiteral("🌮"), 0xFFFFF9C4},
        {QStringLiteral("casserole"), QStringLiteral("Casserole"), QStringLiteral("🍲"), 0xFFFFCCBC},
        {QStringLiteral("chicken-steak-meat"), QStringLiteral("Chicken/Steak/Meat"), QStringLiteral("🥩"),
            0xFFFFCDD2},
        {QStringLiteral("dessert"), QStringLiteral("Dessert"), QStringLiteral("🧁"), 0xFFF8BBD9},
        {QStringLiteral("fish"), QStringLiteral("Fish"), QStringLiteral("🐟"), 0xFFB3E5FC},
        {QStringLiteral("fruit"), QStringLiteral("Fruit"), QStringLiteral("🍎"), 0xFFC8E6C9},
        {QStringLiteral("muffin"), QStringLiteral("Muffin"), QStringLiteral("🧁"), 0xFFFFE0B2},
        {QStringLiteral("pasta"), QStringLiteral("Pasta"), QStringLiteral("🍝"), 0xFFFFF9C4},
        {QStringLiteral("rice"), QStringLiteral("Rice"), QStringLiteral("🍚"), 0xFFFFFDE7},
        {QStringLiteral("salad"), QStringLiteral("Salad"), QStringLiteral("🥗"), 0xFFC8E6C9},
        {QStringLiteral("sandwich"), QStringLiteral("Sandwich"), QStringLiteral("🥪"), 0xFFFFE0B2},
        {QStringLiteral("sauce"), QStringLiteral("Sauce"), QStringLiteral("🫗"), 0xFFFFCCBC},
        {QStringLiteral("soup"), QStringLiteral("Soup"), QStringLiteral("🍜"), 0xFFFFE0B2},
        {QStringLiteral("vegetable"), QStringLiteral("Vegetable"), QStringLiteral("🥦"), 0xFFC8E6C9},
    };
    return all;
}

// Returns a copy of the entry, so the caller may change it without touching the table. An unknown
// or empty id gives nullopt.
std::optional<CategoryData::Category> CategoryData::getById(const QString& id)
{
    for (const auto& category : categories()) {
        if (category.id == id)
            return category;
    }
    return std::nullopt;
}

} // namespace quillmere
