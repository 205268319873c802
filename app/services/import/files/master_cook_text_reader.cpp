/*
 * Cuts a MasterCook text export into blocks with MasterCookLayout and reads each in one pass over
 * its lines. Labels, column headings and rules are taken out first, then the title, then
 * ingredients until a blank line or a line unlike an ingredient starts the instructions, which run
 * to the end of the block. A block without a title or without any lines gives no record. The
 * format check stands apart: parse does not call it.
 */
#include "services/import/files/master_cook_text_reader.h"

#include "services/recipe_file_importers/master_cook_layout.h"
#include "utils/js_regexp.h"
#include "utils/js_string.h"

#include <optional>

namespace quillmere {

namespace {

std::optional<ImportedRecipe> readMcTextBlock(QStringView rawBlock)
{
    const QString block = jsTrim(MasterCookLayout::beforeEndMarker(rawBlock));
    if (block.size() < 20)
        return std::nullopt;
    static const JsRegExp servingDigits(u":\\s*(\\d+)");
    static const JsRegExp hyphenRule(u"^[-\\s]+$");
    static const JsRegExp ingredientStart(u"^\\s*[\\d½¼¾⅓⅔⅛]");
    std::optional<QString> title;
    std::optional<QString> servings;
    std::optional<QStringList> tags;
    QStringList ingredients;
    QStringList instructions;
    bool inInstructions = false;
    bool inCategories = false;
    for (QStringView line : QStringView(block).tokenize(u'\n')) {
        // The left indentation survives here but not in t, so a longer r means the line was
        // indented; the category and ingredient tests rely on that.
        const QString r = jsTrimEnd(line);
        const QString t = jsTrim(line);
        const QString l = t.toLower();
        // A category list that wraps goes on, indented, on the next line.
        const bool wrapsCategories = inCategories && !t.isEmpty() && r.size() > t.size() && !l.contains(u"amount");
        // Cleared for each line and set again by a category line, so a wrapped list must follow
        // without a gap.
        inCategories = false;
        if (wrapsCategories) {
            tags = tags.value_or(QStringList()) + MasterCookLayout::categoryTags(t);
            inCategories = true;
            continue;
        }
        if (t.isEmpty()) {
            // A blank line ends the ingredients once there is one; blank lines among the labels
            // above them change nothing.
            if (!ingredients.isEmpty() && !inInstructions)
                inInstructions = true;
            continue;
        }
        if (l.startsWith(u"recipe by"))
            continue;
        if (l.startsWith(u"serving size") && t.contains(u':')) {
            // Takes the first number that follows a colon: "Serving Size : 4 Preparation Time
            // :0:30" gives "4".
            const std::optional<JsMatch> digits = servingDigits.exec(t);
            servings = digits ? std::optional<QString>(digits->captured(1)) : std::nullopt;
            continue;
        }
        if (l.startsWith(u"categories") && t.contains(u':')) {
            tags = MasterCookLayout::categoryTags(QStringView(t).sliced(t.indexOf(u':') + 1));
            inCategories = true;
            continue;
        }
        if (l.contains(u"amount") && l.contains(u"measure"))
            continue;
        // The rule under the column headings may have gaps, as in "-----  ----", but needs three
        // hyphens in a row.
        if (hyphenRule.test(t) && t.contains(u"---"))
            continue;
        if (t.startsWith(u'*'))
            continue;
        // The first line no test above has claimed is the title, so labels, rules and starred
        // lines have to be skipped before this point.
        if (!title && ingredients.isEmpty() && !inInstructions) {
            title = t;
            continue;
        }
        if (inInstructions) {
            instructions << t;
            continue;
        }
        // Five leading blanks mark an item without an amount, such as "     salt"; a digit or
        // fraction marks one at any indentation.
        if (ingredientStart.test(r) || r.startsWith(u"     ")) {
            ingredients << t;
        } else {
            instructions << t;
            inInstructions = true;
        }
    }
    if (!title || (ingredients.isEmpty() && instructions.isEmpty()))
        return std::nullopt;
    ImportedRecipe recipe(*title, ingredients, instructions);
    recipe.servings = servings;
    recipe.tags = tags;
    recipe.sourceApp = QStringLiteral("mastercook");
    return recipe;
}

} // namespace

bool MasterCookTextReader::looksLikeMasterCook(QStringView text)
{
    static const JsRegExp servingSize(u"Serving Size\\s*:\\s*\\d", JsRegExp::IgnoreCase);
    return text.contains(u"EXPORTED FROM  MASTERCOOK") || text.contains(u"EXPORTED FROM MASTERCOOK") || servingSize.test(text);
}

QList<ImportedRecipe> MasterCookTextReader::parse(QStringView text)
{
    QList<ImportedRecipe> recipes;
    for (QStringView block : MasterCookLayout::blocks(text)) {
        if (std::optional<ImportedRecipe> recipe = readMcTextBlock(block))
            recipes << std::move(*recipe);
    }
    return recipes;
}

} // namespace quillmere
