/*
 * Splits a typed ingredient line into amount, unit, name and note with one regular expression
 * built from a list of unit words. The line is trimmed, a line made only of amount characters is
 * kept whole, and the rest goes through the pattern, whose four groups become the four parts. The
 * compiled pattern and the unit list are made on first use and kept.
 */
#include "services/editor/editor_ingredient_line.h"

#include <algorithm>

#include "utils/js_regexp.h"
#include "utils/js_string.h"

namespace quillmere {

namespace {

// The characters an amount may be written with; a line of these alone is the name.
bool isAmountCharacter(QChar c)
{
    // Blanks count too, so "1 1/2" is amount characters throughout and becomes a name.
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || u == u'.' || u == u'/' || u == u'-' || isJsWhiteSpace(u)
        || QStringView(u"½¼¾⅓⅔⅛⅜⅝⅞").contains(c);
}

std::optional<QString> trimmedGroup(const JsMatch& match, int group)
{
    // A group that took no part in the match gives nothing, not an empty text.
    if (!match.hasCaptured(group))
        return std::nullopt;
    return jsTrim(match.captured(group));
}

} // namespace

const QStringList& editorIngredientUnitAlternatives()
{
    // The entries are pieces of a regular expression and join the pattern unescaped: the "fl"
    // entry takes "fl oz", "fl. oz" and "floz".
    static const QStringList units = {QStringLiteral(R"(tablespoons?)"), QStringLiteral(R"(teaspoons?)"),
        QStringLiteral(R"(fluid\s*ounces?)"), QStringLiteral(R"(milliliters?)"), QStringLiteral(R"(kilograms?)"),
        QStringLiteral(R"(gallons?)"), QStringLiteral(R"(liters?)"), QStringLiteral(R"(litres?)"),
        QStringLiteral(R"(quarts?)"), QStringLiteral(R"(pints?)"), QStringLiteral(R"(cups?)"),
        QStringLiteral(R"(ounces?)"), QStringLiteral(R"(pounds?)"), QStringLiteral(R"(grams?)"),
        QStringLiteral(R"(tbsps?)"), QStringLiteral(R"(tbsp)"), QStringLiteral(R"(tsps?)"),
        QStringLiteral(R"(fl\.?\s*oz)"), QStringLiteral(R"(lbs?)"), QStringLiteral(R"(kgs?)"),
        QStringLiteral(R"(pkg)"), QStringLiteral(R"(oz)"), QStringLiteral(R"(ml)"), QStringLiteral(R"(kg)"),
        QStringLiteral(R"(tbs)"), QStringLiteral(R"(tsp)"), QStringLiteral(R"(lb)"), QStringLiteral(R"(qt)"),
        QStringLiteral(R"(pt)"), QStringLiteral(R"(c)"), QStringLiteral(R"(g)"), QStringLiteral(R"(l)"),
        QStringLiteral(R"(pinche?s?)"), QStringLiteral(R"(dashe?s?)"), QStringLiteral(R"(cloves?)"),
        QStringLiteral(R"(slices?)"), QStringLiteral(R"(pieces?)"), QStringLiteral(R"(cans?)"),
        QStringLiteral(R"(packages?)"), QStringLiteral(R"(bunche?s?)"), QStringLiteral(R"(stalks?)"),
        QStringLiteral(R"(sprigs?)"), QStringLiteral(R"(heads?)"), QStringLiteral(R"(sticks?)"),
        QStringLiteral(R"(large)"), QStringLiteral(R"(medium)"), QStringLiteral(R"(small)"),
        QStringLiteral(R"(whole)")};
    return units;
}

QString editorIngredientLinePattern()
{
    // The lookahead keeps a short unit from biting into a word: in "2 carrots" the "c" is followed
    // by "a", so there is no unit. The name is matched lazily, so "1 cup flour (sifted)" gives up
    // "sifted" as the note.
    return QStringLiteral(R"(^([\d½¼¾⅓⅔⅛⅜⅝⅞\s\.\/\-]+)?\s*()") + QStringLiteral("(?:")
        + editorIngredientUnitAlternatives().join(u'|') + QStringLiteral(R"()(?=\s|$))")
        + QStringLiteral(R"()?\s*(.+?)(?:\s*\(([^)]+)\))?$)");
}

EditorIngredientParts parseEditorIngredientLine(QStringView text)
{
    static const JsRegExp pattern(editorIngredientLinePattern(), JsRegExp::IgnoreCase);
    const QString t = jsTrim(text);
    EditorIngredientParts whole {.name = t};
    if (t.isEmpty() || std::all_of(t.cbegin(), t.cend(), isAmountCharacter))
        return whole;
    const std::optional<JsMatch> match = pattern.exec(t);
    if (!match)
        return whole;
    EditorIngredientParts parts;
    parts.amount = trimmedGroup(*match, 1);
    parts.unit = trimmedGroup(*match, 2);
    parts.name = trimmedGroup(*match, 3).value_or(t);
    parts.notes = trimmedGroup(*match, 4);
    // A note holding a line feed can leave only a blank as the name: "cup (a", a line feed and
    // "b)" give the unit "cup" and an empty name, so the whole line is returned.
    if (!parts.name.isEmpty() || !parts.unit)
        return parts;
    return whole;
}

} // namespace quillmere
