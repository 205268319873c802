/*
 * Turns each block between banners into a recipe by reading it line by line, with a phase that
 * says what a line may mean. import trims and filters the blocks, and parseBlock moves from header
 * to ingredient table to method, handing table rows to parseIngredientLine and the collected
 * method lines to mergeInstructions. Decisions are made on the trimmed line, but table rows are
 * read from the raw one, because their columns count from the left margin.
 */
#include "services/recipe_file_importers/mastercook_importer.h"

#include "services/recipe_file_importers/master_cook_layout.h"
#include "utils/js_regexp.h"
#include "utils/js_string.h"

#include <algorithm>
#include <limits>

namespace quillmere {

namespace {

enum class McPhase { Header, Ingredients, Instructions };

// Cuts at the first colon, so later ones stay in the value. Callers check that there is a colon;
// without one the whole text would come back.
QString mcAfterColon(const QString& t)
{
    return jsTrim(QStringView(t).sliced(t.indexOf(u':') + 1));
}

// "Preparation Time :1:15" is 75 minutes; a lone number counts as hours.
std::optional<int> mcPreparationMinutes(const QString& t)
{
    static const JsRegExp preparation(u"Preparation\\s+Time\\s*:\\s*(\\d+):?(\\d+)?", JsRegExp::IgnoreCase);
    const std::optional<JsMatch> match = preparation.exec(t);
    if (!match)
        return std::nullopt;
    bool ok = false;
    // Seven digits for each number keep the total at 609,999,939 or less, so a long run of digits
    // cannot overflow the sum.
    const qint64 hours = match->captured(1).left(7).toLongLong(&ok);
    const qint64 minutes = match->hasCaptured(2) ? match->captured(2).left(7).toLongLong() : 0;
    const qint64 total = hours * 60 + minutes;
    // A total of zero, as from "0:00", is stored as no time.
    if (!ok || total == 0 || total > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(total);
}

} // namespace

FileImportResult MasterCookImporter::import(QStringView text, const QString& fileName)
{
    FileImportResult result;
    for (QStringView block : MasterCookLayout::blocks(text)) {
        const QString piece = jsTrim(block);
        // Drops scraps between banners, such as the empty piece before a banner on the first line.
        if (piece.size() < 20)
            continue;
        if (std::optional<ImportedRecipe> recipe = parseBlock(piece, fileName))
            result.recipes << std::move(*recipe);
    }
    // When no block gave a recipe, the whole text is tried as one. The length limit does not apply
    // here, so a very short recipe can still be read.
    const QString whole = jsTrim(text);
    if (result.recipes.isEmpty() && !whole.isEmpty()) {
        if (std::optional<ImportedRecipe> recipe = parseBlock(whole, fileName))
            result.recipes << std::move(*recipe);
    }
    return result;
}

std::optional<ImportedRecipe> MasterCookImporter::parseBlock(QStringView block, const QString& fileName)
{
    static const JsRegExp dashRule(u"^[-\\s]+$");
    static const JsRegExp titleRule(u"^[-=]+$");
    static const JsRegExp amountFirst(u"^\\s*[\\d½¼¾⅓⅔⅛]");
    std::optional<QString> title;
    std::optional<QString> author;
    std::optional<QString> servings;
    std::optional<int> prepMinutes;
    std::optional<QStringList> tags;
    QStringList ingredients;
    QStringList instructionLines;
    McPhase phase = McPhase::Header;
    bool ruleSeen = false;
    bool inCategories = false;
    // Cutting at the end marker first keeps whatever follows it out of the method.
    for (QStringView line : MasterCookLayout::beforeEndMarker(block).tokenize(u'\n')) {
        const QString t = jsTrim(line);
        const QString lower = t.toLower();
        // A category list that wraps goes on, indented, on the next header line.
        const bool wrapsCategories = inCategories && phase == McPhase::Header && !t.isEmpty()
            && jsTrimStart(line).size() < line.size() && !looksLikeHeader(t);
        // Cleared for each line and set again only by a category line, so a blank line or another
        // field ends the list.
        inCategories = false;
        if (wrapsCategories) {
            tags = tags.value_or(QStringList()) + MasterCookLayout::categoryTags(t);
            inCategories = true;
            continue;
        }
        if (t.isEmpty() && phase == McPhase::Header)
            continue;
        if (lower.startsWith(u"recipe by") && t.contains(u':')) {
            author = mcAfterColon(t);
            continue;
        }
        if (lower.startsWith(u"serving size") && t.contains(u':')) {
            // The value runs on into the next field: "Serving Size : 4  Preparation Time :1:15"
            // leaves "4  Preparation Time :1:15". Only the leading digits, "4", are the servings,
            // and the time is read from the full line as 75 minutes.
            const QString value = mcAfterColon(t);
            qsizetype digits = 0;
            while (digits < value.size() && value[digits] >= u'0' && value[digits] <= u'9')
                ++digits;
            servings = digits > 0 ? std::optional<QString>(value.first(digits)) : std::nullopt;
            prepMinutes = mcPreparationMinutes(t);
            continue;
        }
        if (lower.startsWith(u"categories") && t.contains(u':')) {
            tags = MasterCookLayout::categoryTags(mcAfterColon(t));
            inCategories = true;
            continue;
        }
        // The pattern also fits dashes set apart by blanks, so three in a row are required to tell
        // a table's rule from a line like "- - -".
        if (dashRule.test(t) && t.contains(u"---")) {
            ruleSeen = true;
            phase = McPhase::Ingredients;
            continue;
        }
        if (lower.contains(u"amount") && lower.contains(u"measure") && lower.contains(u"ingredient")) {
            phase = McPhase::Ingredients;
            continue;
        }
        // The first header line that fits is the title. Lines with a colon are left out as fields,
        // and those starting with an asterisk as banners, which are still present when import
        // passes the whole text.
        if (!title && phase == McPhase::Header && !t.isEmpty() && !t.startsWith(u'*') && !t.contains(u':')
            && !titleRule.test(t)) {
            title = t;
            continue;
        }
        // Rows count only after the dashed rule; lines between the column heading and the rule are
        // dropped.
        if (phase == McPhase::Ingredients && ruleSeen) {
            if (t.isEmpty()) {
                // Blank lines straight after the rule are passed over. The first one after an
                // ingredient ends the table.
                if (!ingredients.isEmpty())
                    phase = McPhase::Instructions;
            } else if (t.startsWith(u"--")) {
                // A row starting with "--" continues the one above: "1 cup onions" followed by "--
                // finely chopped" becomes "1 cup onions finely chopped". With no row above, it is
                // dropped.
                if (!ingredients.isEmpty())
                    ingredients.last() += u' ' + jsTrim(QStringView(t).sliced(2));
            } else if (const std::optional<QString> ingredient = parseIngredientLine(line)) {
                ingredients << *ingredient;
            }
            continue;
        }
        if (phase == McPhase::Header && title && !t.isEmpty() && !looksLikeHeader(t)) {
            if (amountFirst.test(t)) {
                ingredients << t;
                phase = McPhase::Ingredients;
                continue;
            }
            // Text without a table goes straight to the method. There is no continue here, so this
            // line is kept below as the first one.
            phase = McPhase::Instructions;
        }
        if (phase == McPhase::Instructions)
            instructionLines << t;
    }
    // Blank lines are collected too, since mergeInstructions needs them as paragraph breaks, so a
    // list that is not empty may still hold no text.
    const bool anyInstruction = std::any_of(instructionLines.cbegin(), instructionLines.cend(),
        [](const QString& line) { return !line.isEmpty(); });
    if (!title || (ingredients.isEmpty() && !anyInstruction))
        return std::nullopt;
    ImportedRecipe recipe(*title, ingredients, mergeInstructions(instructionLines));
    recipe.prepTimeMinutes = prepMinutes;
    recipe.servings = servings;
    if (author)
        recipe.notes = QStringLiteral("Recipe by ") + *author;
    recipe.tags = tags;
    recipe.sourceApp = QStringLiteral("mastercook");
    recipe.sourceFile = fileName;
    return recipe;
}

QStringList MasterCookImporter::mergeInstructions(const QStringList& lines)
{
    QStringList steps;
    QString open;
    for (const QString& line : lines) {
        // Several blank lines in a row add no empty step, because a paragraph is stored only when
        // it has text.
        if (line.isEmpty()) {
            if (!open.isEmpty())
                steps << open;
            open.clear();
            continue;
        }
        open = open.isEmpty() ? line : open + u' ' + line;
    }
    // The last paragraph often has no blank line after it and is stored here.
    if (!open.isEmpty())
        steps << open;
    return steps;
}

// Expects a trimmed line, since the names must stand at its start. parseBlock uses it to end a
// wrapped category list and to keep header lines from opening the method.
bool MasterCookImporter::looksLikeHeader(QStringView line)
{
    static const JsRegExp rule(u"^[-=]+$");
    const QString lower = line.toString().toLower();
    return lower.startsWith(u"recipe by") || lower.startsWith(u"serving size") || lower.startsWith(u"categories")
        || lower.startsWith(u"amount") || rule.test(line);
}

std::optional<QString> MasterCookImporter::parseIngredientLine(QStringView line)
{
    const qsizetype n = line.size();
    if (n < 3)
        return std::nullopt;
    QString amount;
    QString measure;
    QString item;
    // At this length nothing stands at column 24, so there is no item column to read. The check
    // also keeps the slices below within the line.
    if (n <= 24) {
        item = jsTrim(line);
    } else {
        amount = jsTrim(line.first(8));
        // Columns 22 and 23 are the gap before the item and are not read. "2" in the first field,
        // "cups" in the second and "flour -- sifted" from column 24 give "2 cups flour, sifted".
        measure = jsTrim(line.sliced(8, 14));
        item = jsTrim(line.sliced(24));
    }
    QString note;
    if (item.contains(QStringLiteral(" -- "))) {
        QStringList pieces = item.split(QStringLiteral(" -- "));
        item = jsTrim(pieces.takeFirst());
        // Further " -- " marks become commas as well: "butter -- soft -- salted" ends as "butter,
        // soft, salted".
        note = jsTrim(pieces.join(QStringLiteral(", ")));
    }
    QStringList parts;
    for (const QString& part : {amount, measure, item}) {
        if (!part.isEmpty())
            parts << part;
    }
    QString text = parts.join(u' ');
    if (!note.isEmpty())
        text += QStringLiteral(", ") + note;
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace quillmere
