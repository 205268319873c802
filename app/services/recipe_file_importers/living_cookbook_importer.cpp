/*
 * Cuts the text into Recipe elements and builds one record from each that has a title. Single
 * fields go through fdxFirstTag, which asks tag for one name after another, while repeated
 * elements are gathered by fdxElements. The Recipe search and fdxElements match names in exact
 * case, tag in any case. Element positions are offsets into the text being searched, and nothing
 * is kept between calls. Time fields end in parseTime, which tries an ISO duration, then numbers
 * with unit words, then a bare number.
 */
#include "services/recipe_file_importers/living_cookbook_importer.h"

#include "services/recipe_file_importers/cookmate_importer.h"
#include "services/recipe_file_importers/duration_words.h"
#include "services/recipe_file_importers/element_scan.h"

#include <QRegularExpression>

namespace quillmere {

namespace {

using FdxSpan = ElementScan::Span;

// `<(?:fdx:)?name\b[^>]*>(.*?)</(?:fdx:)?name>`, first from `from`.
std::optional<FdxSpan> findFdxElement(QStringView haystack, QStringView name, qsizetype from = 0)
{
    return ElementScan::find(haystack, name, from, u"fdx:");
}

// Every element `name` (exact case) of `block`, its content stripped of markup and trimmed.
QList<QString> fdxElements(QStringView block, QStringView name)
{
    QList<QString> contents;
    qsizetype from = 0;
    while (const std::optional<FdxSpan> span = findFdxElement(block, name, from)) {
        // The markup is still in the content here: parseRecipe looks for further elements inside
        // each Ingredient and strips each ProcedureText itself.
        contents.append(block.sliced(span->start, span->end - span->start).toString());
        // Going on past the closing tag moves the loop forward and passes over an element of the
        // same name nested in this one.
        from = span->after;
    }
    return contents;
}

// The order of the names is the order of preference. An element that is there but empty counts as
// missing, because tag returns nothing for it, so the next name gets its turn.
std::optional<QString> fdxFirstTag(QStringView block, std::initializer_list<QStringView> names)
{
    for (const QStringView name : names) {
        if (std::optional<QString> value = LivingCookbookImporter::tag(block, name))
            return value;
    }
    return std::nullopt;
}

QStringList fdxLines(const std::optional<QString>& text)
{
    QStringList lines;
    if (!text)
        return lines;
    // The line feeds may come from br tags, which stripHtml has turned into them before the text
    // gets here. Blank lines are dropped.
    for (const QStringView piece : QStringView(*text).split(u'\n')) {
        if (!piece.trimmed().isEmpty())
            lines.append(piece.trimmed().toString());
    }
    return lines;
}

// "pt", then optional hours, minutes and seconds: the whole text.
std::optional<qint64> fdxIsoMinutes(QStringView text)
{
    if (!text.startsWith(u"pt"))
        return std::nullopt;
    qint64 hours = 0;
    qint64 minutes = 0;
    qsizetype i = 2;
    int stage = 0; // 0: hours may come, 1: minutes, 2: seconds, 3: nothing more
    while (i < text.size()) {
        const qsizetype start = i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        // A number must come before each unit and a unit after each number, so "pth" and "pt30"
        // are both refused.
        if (i == start || i >= text.size())
            return std::nullopt;
        const qint64 value = DurationWords::wholeNumber(text.sliced(start, i - start)).value_or(0);
        const QChar unit = text[i++];
        if (unit == u'h' && stage == 0) {
            hours = value;
            stage = 1;
        } else if (unit == u'm' && stage <= 1) {
            minutes = value;
            stage = 2;
        } else if (unit == u's' && stage <= 2) {
            // Seconds are accepted so that the text still counts as a duration, but their value is
            // dropped: "pt1m30s" gives 1.
            stage = 3;
        } else {
            return std::nullopt;
        }
    }
    // "pt1h30m" arrives with hours 1 and minutes 30 and gives 90. "pt30m1h" never gets here: after
    // the minutes the stage is 2, where an "h" is refused.
    return DurationWords::combine(hours, 60, minutes);
}

} // namespace

FileImportResult LivingCookbookImporter::import(QStringView text, const QString& fileName)
{
    FileImportResult result;
    qsizetype from = 0;
    while (const std::optional<FdxSpan> span = findFdxElement(text, u"Recipe", from)) {
        // Moved on before the parsing, so that a recipe that throws is left behind instead of
        // being found again without end.
        from = span->after;
        try {
            if (std::optional<ImportedRecipe> recipe = parseRecipe(text.sliced(span->start, span->end - span->start), fileName))
                result.recipes.append(std::move(*recipe));
        } catch (const std::exception&) {
            // One unreadable recipe is skipped.
        }
    }
    return result;
}

std::optional<ImportedRecipe> LivingCookbookImporter::parseRecipe(QStringView block, const QString& fileName)
{
    const std::optional<QString> title = fdxFirstTag(block, {u"RecipeName", u"Name"});
    if (!title)
        return std::nullopt;
    QStringList ingredients;
    for (const QString& ingredient : fdxElements(block, u"Ingredient")) {
        QStringList parts;
        // The braces fix the order of the line, whatever the order in the file: quantity "2", unit
        // "cups", item "onions" and preparation "chopped" become "2 cups onions (chopped)".
        // Missing parts leave no extra space.
        for (const std::optional<QString>& part :
            {fdxFirstTag(ingredient, {u"IngredientQuantity", u"Quantity"}), fdxFirstTag(ingredient, {u"IngredientUnit", u"Unit"}),
                fdxFirstTag(ingredient, {u"IngredientItem", u"Item", u"Name"})}) {
            if (part)
                parts.append(*part);
        }
        if (const std::optional<QString> preparation = fdxFirstTag(ingredient, {u"IngredientPreparation", u"Preparation"}))
            parts.append(u'(' + *preparation + u')');
        const QString line = parts.join(u' ');
        if (!line.isEmpty())
            ingredients.append(line);
    }
    // The list elements are read as plain lines only when no Ingredient element gave a line, so
    // the same ingredients are not taken twice. Ingredient does not match an Ingredients tag,
    // since the name must end where the search word does.
    if (ingredients.isEmpty())
        ingredients = fdxLines(fdxFirstTag(block, {u"IngredientList", u"Ingredients"}));
    QStringList instructions;
    for (const QString& step : fdxElements(block, u"ProcedureText")) {
        const QString text = CookmateImporter::stripHtml(step).trimmed();
        if (!text.isEmpty())
            instructions.append(text);
    }
    // The same fallback as for the ingredients: one text block, split at its line feeds, stands in
    // for missing or empty steps.
    if (instructions.isEmpty())
        instructions = fdxLines(fdxFirstTag(block, {u"ProcedureList", u"Procedures", u"Directions"}));
    QStringList tags;
    if (const std::optional<QString> category = fdxFirstTag(block, {u"RecipeCategory", u"Category"})) {
        // "Soup; Quick, Easy" gives three tags. Empty pieces, as between two separators in a row,
        // are dropped, and a list left empty is stored as no tags at all.
        for (const QString& piece : category->split(QRegularExpression(QStringLiteral("[,;]")))) {
            if (!piece.trimmed().isEmpty())
                tags.append(piece.trimmed());
        }
    }
    return ImportedRecipe(*title, ingredients, instructions,
        {.description = fdxFirstTag(block, {u"RecipeDescription", u"Description"}),
         .prepTimeMinutes = parseTime(fdxFirstTag(block, {u"PreparationTime", u"PrepTime"})),
         .cookTimeMinutes = parseTime(tag(block, u"CookTime")),
         .servings = fdxFirstTag(block, {u"Servings", u"Yield"}),
         .sourceUrl = fdxFirstTag(block, {u"RecipeSource", u"Source"}),
         .notes = fdxFirstTag(block, {u"RecipeNotes", u"Notes"}),
         .tags = tags.isEmpty() ? std::nullopt : std::optional(tags),
         .sourceApp = QStringLiteral("livingcookbook"),
         .sourceFile = fileName});
}

std::optional<QString> LivingCookbookImporter::tag(QStringView text, QStringView name)
{
    // The search runs on a lowered copy, but the content is cut from the original text to keep its
    // capitals. That works only because asciiLower keeps the length; a full Unicode lowering could
    // shift the offsets.
    const QString lower = ElementScan::asciiLower(text);
    const std::optional<FdxSpan> span = findFdxElement(lower, ElementScan::asciiLower(name));
    if (!span)
        return std::nullopt;
    QString value = CookmateImporter::stripHtml(text.sliced(span->start, span->end - span->start)).trimmed();
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

std::optional<int> LivingCookbookImporter::parseTime(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    // Both the ISO reader and numberBefore compare with lower-case text only, and the ISO reader
    // needs "pt" at the very start, hence the trimming.
    const QString lower = text->toLower().trimmed();
    if (const std::optional<qint64> iso = fdxIsoMinutes(lower))
        return DurationWords::minutes(*iso);
    // "1 hour 10 minutes" gives 1 and 10, so 70. A missing unit counts as 0, which lets "45 min"
    // stand alone.
    const qint64 hours = DurationWords::numberBefore(lower, {u"hr", u"hour"}).value_or(0);
    const qint64 minutes = DurationWords::numberBefore(lower, {u"min", u"minute"}).value_or(0);
    const qint64 sum = DurationWords::combine(hours, 60, minutes);
    // Zero mostly means that no unit word was found, so the text must now be a bare number: "25"
    // gives 25 and "0" gives 0, while "soon" and "0 min" give nothing.
    if (sum == 0) {
        if (const std::optional<qint64> whole = DurationWords::wholeNumber(lower))
            return DurationWords::minutes(*whole);
        return std::nullopt;
    }
    return DurationWords::minutes(sum);
}

} // namespace quillmere
