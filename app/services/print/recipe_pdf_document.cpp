/*
 * Turns one recipe and its linked recipes into a paged document and hands that on as a file, as
 * bytes or to a printer. Data moves in three steps: gather reads the rows into a plain content
 * struct, build turns that struct into a column of blocks, and writeFile, toBytes or print renders
 * the result. Only gather touches the database, so build can work from any filled struct. The
 * functions share no changing state; failures while writing come back as text in the result.
 */
#include "services/print/recipe_pdf_document.h"

#include "database/recipe_dao.h"
#include "services/ingredients/ingredient_scaler.h"
#include "l10n/app_localizations.h"
#include "services/print/box_block.h"
#include "services/print/chip_row_block.h"
#include "services/print/marker_row_block.h"
#include "services/print/rule_block.h"
#include "services/print/strip_emoji.h"
#include "services/print/text_block.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

namespace quillmere {

namespace {

const QColor kGrey(0x61, 0x61, 0x61);
// Also goes into the style of the notes box, so a change here alters both the chips and the notes.
const QColor kChipFill(0xF5, 0xF5, 0xF5);
const QColor kDisc(0x9C, 0x27, 0xB0);
const QColor kLinkedRule(0xBD, 0xBD, 0xBD);
// Also goes into the style of the linked recipes' boxes, not just the rule at the end.
const QColor kClosingRule(0xE0, 0xE0, 0xE0);
const QColor kAppLine(0x9E, 0x9E, 0x9E);

// An absent text and one of nothing but whitespace count the same, so neither leaves an empty
// block or chip behind.
bool hasText(const std::optional<QString>& text)
{
    return text && !text->trimmed().isEmpty();
}

// Amount, unit and name as every screen writes them, an absent part left out; the name loses
// its emoji.
QString ingredientLine(const Ingredient& ingredient)
{
    // The factor 1.0 keeps the amounts as stored, since this document has no scaling. Trimming
    // removes a space left at either end by an absent part.
    return scaledIngredientLabel(ingredient.amount, ingredient.unit, stripEmoji(ingredient.name), 1.0).trimmed();
}

// "4" reads "4 servings" and "4-6" "4-6 servings", but a text that names its own unit
// ("4 servings", "2 loaves") is shown alone rather than as "4 servings servings".
QString servingsChip(const QString& servings, const AppLocalizations& texts)
{
    const QString text = servings.trimmed();
    // A single letter anywhere is taken as a unit. Digits, dashes and spaces are not letters, so
    // "4-6" runs through the loop and gets the unit added below.
    for (const QChar c : text) {
        if (c.isLetter())
            return text;
    }
    return text + u' ' + texts.servingsUnit();
}

Chip metaChip(const QString& text, const DocumentFonts& fonts)
{
    return Chip{text, fonts.style(10), kChipFill, 4, 8, 4, QStringLiteral("meta")};
}

// Appends one linked recipe as a box with smaller type than the main recipe. Description,
// ingredients and steps each bring their own heading or gap, so an absent part leaves no hole. The
// parts go into the box's own column; only the gap after the box goes into the body.
void addLinkedRecipe(ColumnBlock& body, const LinkedRecipeData& linked, const AppLocalizations& texts,
    const DocumentFonts& fonts)
{
    BoxBlock& box = body.add<BoxBlock>(BoxStyle{Qt::transparent, kClosingRule, 1, 8, 12}, QStringLiteral("linked"));
    box.keptTogether();
    ColumnBlock& column = box.content();
    column.add<TextBlock>(stripEmoji(linked.recipe.title), fonts.style(16, Qt::black, true), QStringLiteral("linked-title"));
    if (hasText(linked.recipe.description)) {
        column.addSpace(4);
        column.add<TextBlock>(stripEmoji(*linked.recipe.description), fonts.style(10, kGrey));
    }
    if (!linked.ingredients.isEmpty()) {
        column.addSpace(12);
        column.add<TextBlock>(texts.ingredientsTitle(), fonts.style(13, Qt::black, true), QStringLiteral("heading")).asHeading();
        column.addSpace(4);
        for (const Ingredient& ingredient : linked.ingredients) {
            column.add<MarkerRowBlock>(RowMarker::bullet(QStringLiteral("• "), fonts.style(10)), ingredientLine(ingredient),
                fonts.style(10), QStringLiteral("linked-ingredient")).withPadding(1, 1);
        }
    }
    if (!linked.steps.isEmpty()) {
        column.addSpace(12);
        column.add<TextBlock>(texts.instructionsTitle(), fonts.style(13, Qt::black, true), QStringLiteral("heading")).asHeading();
        column.addSpace(4);
        // Steps are numbered by their place in the list, so the order in which gather received
        // them decides the numbers.
        for (qsizetype i = 0; i < linked.steps.size(); ++i) {
            column.add<MarkerRowBlock>(RowMarker::bullet(QString::number(i + 1) + QStringLiteral(". "), fonts.style(10)),
                stripEmoji(linked.steps[i].instruction), fonts.style(10), QStringLiteral("linked-step")).withPadding(2, 2);
        }
    }
    // Follows the last box too, so the closing rule in build comes 16 + 32 = 48 points after it.
    body.addSpace(16);
}

} // namespace

// The recipe is taken by value so that it lives in the coroutine across the awaits. The DAO is
// only referenced and must outlive the task.
QCoro::Task<RecipePdfContent> RecipePdfDocument::gather(const RecipeDao& dao, Recipe recipe)
{
    RecipePdfContent content;
    // Copied before the move below, because the queries still need the id after the recipe has
    // been moved from.
    const QString id = recipe.id;
    content.recipe = std::move(recipe);
    content.ingredients = co_await dao.getIngredientsForRecipe(id);
    content.steps = co_await dao.getStepsForRecipe(id);
    const QList<Recipe> linked = co_await dao.getLinkedRecipes(id);
    // Goes one level deep: the links of a linked recipe are not read, so two recipes that link to
    // each other do not loop.
    for (const Recipe& sub : linked) {
        LinkedRecipeData data{sub, {}, {}};
        data.ingredients = co_await dao.getIngredientsForRecipe(sub.id);
        data.steps = co_await dao.getStepsForRecipe(sub.id);
        content.linked.append(std::move(data));
    }
    co_return content;
}

// Lays out the blocks in reading order; each add puts its block below the earlier ones. Optional
// sections carry their spacing with them, while the chip row and the closing line are added for
// every recipe. Nothing is measured or painted here; that happens when the document is rendered.
std::unique_ptr<PagedDocument> RecipePdfDocument::build(const RecipePdfContent& content, const AppLocalizations& texts,
    const DocumentFonts& fonts)
{
    const qreal m = kMargin;
    auto document = std::make_unique<PagedDocument>(QPageSize(QPageSize::A4), QMarginsF(m, m, m, m));
    // The file's title property keeps the emoji that the title block below drops.
    document->setTitle(content.recipe.title);
    ColumnBlock& body = document->body();
    const Recipe& recipe = content.recipe;

    body.add<TextBlock>(stripEmoji(recipe.title), fonts.style(28, Qt::black, true), QStringLiteral("title")).asHeading();
    if (hasText(recipe.description)) {
        PrintTextStyle style = fonts.style(12, kGrey);
        style.justify = true;
        body.add<TextBlock>(stripEmoji(*recipe.description), style, QStringLiteral("description"));
        // Adds to the 16 points below, so a description is followed by 30.17 points and a missing
        // one by 16 in total after the title.
        body.addSpace(14.17);
    }

    body.addSpace(16);
    ChipRowBlock& meta = body.add<ChipRowBlock>(16, 4);
    if (hasText(recipe.servings))
        meta.add(metaChip(servingsChip(*recipe.servings, texts), fonts));
    // Tests whether a time is present, not whether it is above zero, so a stored 0 still gets its
    // chip.
    if (recipe.prepTimeMinutes)
        meta.add(metaChip(texts.durationPrep(texts.durationMinutes(*recipe.prepTimeMinutes)), fonts));
    if (recipe.cookTimeMinutes)
        meta.add(metaChip(texts.durationCook(texts.durationMinutes(*recipe.cookTimeMinutes)), fonts));
    body.addSpace(24);

    if (!content.ingredients.isEmpty()) {
        body.add<TextBlock>(texts.ingredientsTitle(), fonts.style(18, Qt::black, true), QStringLiteral("heading")).asHeading();
        for (const Ingredient& ingredient : content.ingredients) {
            body.add<MarkerRowBlock>(RowMarker::bullet(QStringLiteral("• "), fonts.style(12)), ingredientLine(ingredient),
                fonts.style(12), QStringLiteral("ingredient")).withPadding(2, 2);
        }
        body.addSpace(24);
    }

    if (!content.steps.isEmpty()) {
        body.add<TextBlock>(texts.instructionsTitle(), fonts.style(18, Qt::black, true), QStringLiteral("heading")).asHeading();
        for (qsizetype i = 0; i < content.steps.size(); ++i) {
            // The number is drawn inside the disc as its text; like the linked steps, it comes
            // from the position in the list.
            const RowMarker disc = RowMarker::disc(24, kDisc, QString::number(i + 1), fonts.style(10, Qt::white, true), 12);
            body.add<MarkerRowBlock>(disc, stripEmoji(content.steps[i].instruction), fonts.style(12), QStringLiteral("step"))
                .withPadding(0, 12);
        }
    }

    if (hasText(recipe.notes)) {
        body.addSpace(24);
        body.add<TextBlock>(texts.notesTitle(), fonts.style(18, Qt::black, true), QStringLiteral("heading")).asHeading();
        BoxBlock& box = body.add<BoxBlock>(BoxStyle{kChipFill, Qt::transparent, 0, 8, 12}, QStringLiteral("notes"));
        box.content().add<TextBlock>(stripEmoji(*recipe.notes), fonts.style(11), QStringLiteral("notes-text"));
    }

    // The rule, the heading and their gaps belong to the linked recipes and disappear with them.
    if (!content.linked.isEmpty()) {
        body.addSpace(32);
        body.add<RuleBlock>(2, kLinkedRule);
        body.addSpace(16);
        body.add<TextBlock>(QStringLiteral("Linked Recipes"), fonts.style(20, Qt::black, true), QStringLiteral("heading"))
            .asHeading();
        body.addSpace(16);
        for (const LinkedRecipeData& linked : content.linked)
            addLinkedRecipe(body, linked, texts, fonts);
    }

    body.addSpace(32);
    body.add<RuleBlock>(1, kClosingRule);
    body.addSpace(8);
    body.add<TextBlock>(texts.shareFromApp(), fonts.style(9, kAppLine), QStringLiteral("app-line"));
    return document;
}

// Letters outside A-Z, dots and slashes are dropped, not replaced, so the name cannot contain a
// folder part. Each space becomes its own underscore: "Mac & Cheese" loses the "&", keeps both
// spaces and gives "mac__cheese.pdf".
QString RecipePdfDocument::fileName(const QString& title)
{
    static const QRegularExpression kDropped(QStringLiteral("[^A-Za-z0-9_\\s-]"));
    QString name = title;
    name.remove(kDropped);
    name.replace(u' ', u'_');
    return name.toLower() + QStringLiteral(".pdf");
}

RecipePdfFile RecipePdfDocument::writeFile(PagedDocument& document, const QString& folder, const QString& title)
{
    // Also succeeds when the folder is there already.
    if (!QDir().mkpath(folder))
        return {{}, QStringLiteral("The folder %1 could not be made").arg(folder)};
    const QString path = QDir(folder).filePath(fileName(title));
    // QSaveFile writes to a temporary file and puts it in place on commit. Returning early, as
    // after a failed render, discards it and leaves an existing file of that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {{}, QStringLiteral("%1 could not be written: %2").arg(path, file.errorString())};
    const PagedRenderResult rendered = document.writePdf(file);
    if (!rendered.ok())
        return {{}, rendered.error};
    // Write errors that occurred along the way also surface here, so the path is returned only
    // after a successful commit.
    if (!file.commit())
        return {{}, QStringLiteral("%1 could not be written: %2").arg(path, file.errorString())};
    return {path, {}, rendered.pageCount};
}

RecipePdfBytes RecipePdfDocument::toBytes(PagedDocument& document)
{
    // The buffer writes through a pointer to this array, so the array is declared first and
    // outlives it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const PagedRenderResult rendered = document.writePdf(buffer);
    buffer.close();
    // Whatever was written before the failure is dropped; the caller gets the error and no bytes.
    if (!rendered.ok())
        return {{}, rendered.error};
    return {bytes, {}, rendered.pageCount};
}

PrintOutcome RecipePdfDocument::print(PagedDocument& document, PagePrinter& printer, const QString& title)
{
    const PrintRequest request{title, document.paper(), document.margins()};
    // The callback paints on the device the printer hands it and returns the render error, which
    // is empty on success. It refers to the caller's document instead of copying it.
    return printer.print(request, [&document](QPagedPaintDevice& device) { return document.render(device).error; });
}

QString RecipePdfDocument::shareSubject(const QString& title)
{
    return title + QStringLiteral(" - Recipe");
}

} // namespace quillmere
