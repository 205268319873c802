/*
 * Maps a tag's icon text to the name of a glyph that can be drawn. The lookup and the full listing
 * read the same fixed set, so a name added there reaches both. The fallback "label" stays outside
 * the set, and each function brings it in by itself.
 */
#include "services/recipe_view/recipe_tag_icons.h"

#include <QSet>

namespace quillmere {

namespace {

const QSet<QString>& knownNames()
{
    // Built on the first call and only read afterwards; the language makes the initialization of a
    // local static safe across threads.
    static const QSet<QString> known = {
        QStringLiteral("restaurant"), QStringLiteral("timer"), QStringLiteral("local_fire_department"),
        QStringLiteral("eco"), QStringLiteral("favorite"), QStringLiteral("star"), QStringLiteral("cake"),
        QStringLiteral("icecream"), QStringLiteral("local_pizza"), QStringLiteral("ramen_dining"),
        QStringLiteral("coffee"), QStringLiteral("local_bar"), QStringLiteral("dinner_dining"),
        QStringLiteral("lunch_dining"), QStringLiteral("breakfast_dining"), QStringLiteral("brunch_dining"),
        QStringLiteral("set_meal"), QStringLiteral("soup_kitchen"), QStringLiteral("bakery_dining"),
        QStringLiteral("egg"), QStringLiteral("grass"), QStringLiteral("spa"), QStringLiteral("bolt"),
        QStringLiteral("flash_on"), QStringLiteral("slow_motion_video"), QStringLiteral("schedule"),
        QStringLiteral("kitchen"), QStringLiteral("microwave"), QStringLiteral("outdoor_grill"),
        QStringLiteral("blender"), QStringLiteral("grain"), QStringLiteral("cruelty_free"),
        QStringLiteral("no_meals"), QStringLiteral("people"), QStringLiteral("family_restroom"),
        QStringLiteral("child_friendly"), QStringLiteral("celebration"), QStringLiteral("weekend"),
        QStringLiteral("date_range"), QStringLiteral("wb_sunny"), QStringLiteral("nightlight"),
        QStringLiteral("public"), QStringLiteral("flag"), QStringLiteral("rice_bowl"), QStringLiteral("tapas"),
        QStringLiteral("kebab_dining"),
    };
    return known;
}

} // namespace

QStringList recipeTagIconGlyphs()
{
    // The set hands out its values in hash order, which is not fixed, so the sort below is what
    // gives callers a stable list. "label" is not a member of the set and therefore appears once.
    QStringList glyphs = knownNames().values();
    glyphs.append(QStringLiteral("label"));
    glyphs.sort();
    return glyphs;
}

QString recipeTagIconGlyph(QStringView iconName)
{
    const QSet<QString>& known = knownNames();
    const QString name = iconName.toString();
    // The match is exact, case included: "Star" gives "label", and so does an empty text.
    return known.contains(name) ? name : QStringLiteral("label");
}

} // namespace quillmere
