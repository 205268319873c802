/*
 * Supplies the built-in courses from one table that is filled on first use and not changed later.
 * getById() searches that table through courses() and returns a copy of the match, or nullopt for
 * any other id.
 */
#include "data/course_data.h"

namespace quillmere {

const QList<Course>& CourseData::courses()
{
    // Names are stored separately because some differ from their ids: "main" is shown as "Main
    // Dish" and "side" as "Side Dish".
    static const QList<Course> all{
        {QStringLiteral("appetizer"), QStringLiteral("Appetizer"), QStringLiteral("🥟"), 0xFFE0F2F1},
        {QStringLiteral("beverage"), QStringLiteral("Beverage"), QStringLiteral("🍹"), 0xFFE1F5FE},
        {QStringLiteral("breakfast"), QStringLiteral("Breakfast"), QStringLiteral("🍳"), 0xFFFFF8E1},
        {QStringLiteral("brunch"), QStringLiteral("Brunch"), QStringLiteral("🥞"), 0xFFFFF3E0},
        {QStringLiteral("dessert"), QStringLiteral("Dessert"), QStringLiteral("🍰"), 0xFFFCE4EC},
        {QStringLiteral("main"), QStringLiteral("Main Dish"), QStringLiteral("🍖"), 0xFFFFEBEE},
        {QStringLiteral("sauce"), QStringLiteral("Sauce"), QStringLiteral("🫗"), 0xFFFFE0B2},
        {QStringLiteral("side"), QStringLiteral("Side Dish"), QStringLiteral("🥗"), 0xFFE8F5E9},
        {QStringLiteral("snack"), QStringLiteral("Snack"), QStringLiteral("🍿"), 0xFFFFFDE7},
    };
    return all;
}

std::optional<Course> CourseData::getById(const QString& id)
{
    for (const auto& course : courses()) {
        if (course.id == id)
            return course;
    }
    return std::nullopt;
}

} // namespace quillmere
