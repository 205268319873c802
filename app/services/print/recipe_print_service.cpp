/*
 * Prints a recipe as the recipe screen shows it, with the chosen scale, ingredient layout and
 * label texts. printRecipe drives the whole path: it awaits the picture, builds the document from
 * request and picture, then gives the printer a callback that renders the pages. Building is
 * separate from printing, and one overload takes the fonts directly, so a document can be made
 * without a printer or the font provider. The helpers above the class append to a header or body
 * in reading order, so the order of the calls in buildDocument is the order on paper.
 */
#include "services/print/recipe_print_service.h"

#include "data/category_data.h"
#include "data/course_data.h"
#include "platform/pdf_font_provider.h"
#include "services/images/image_decoder.h"
#include "services/ingredients/ingredient_scaler.h"
#include "services/print/box_block.h"
#include "services/print/chip_row_block.h"
#include "services/print/marker_row_block.h"
#include "services/print/picture_block.h"
#include "services/print/rule_block.h"
#include "services/print/strip_emoji.h"
#include "services/print/text_block.h"

#include <QFileInfo>
#include <QLocale>

namespace quillmere {

namespace {

const QColor kDescription(0x61, 0x61, 0x61);
const QColor kBadge(0xBB, 0xDE, 0xFB);
const QColor kBullet(0x75, 0x75, 0x75);
const QColor kCircle(0x21, 0x96, 0xF3);
const QColor kNotesFill(0xFF, 0xF8, 0xE1);
const QColor kNotesBorder(0xFF, 0xE0, 0x82);
const QColor kTag(0xEE, 0xEE, 0xEE);
const QColor kFooter(0x9E, 0x9E, 0x9E);
const QColor kDivider(0xE0, 0xE0, 0xE0);

// Upper limit for the width of an ingredient row, in points; the quantity column below applies to
// the columnar layout alone.
constexpr qreal kIngredientWidth = 240;
constexpr qreal kQuantityColumn = 55;

// The English text stands in only for a missing key; a key stored with an empty value gives an
// empty label.
QString label(const QHash<QString, QString>& labels, const char* key, const char* english)
{
    return labels.value(QLatin1String(key), QLatin1String(english));
}

// Fills the block that is repeated on every page, so each line added here takes height from the
// body on all of them.
void addHeader(ColumnBlock& header, const Recipe& recipe, const DocumentFonts& fonts)
{
    header.add<TextBlock>(stripEmoji(recipe.title), fonts.style(24, Qt::black, true), QStringLiteral("title"));
    const std::optional<Course> course = recipe.courseId ? CourseData::getById(*recipe.courseId) : std::nullopt;
    const std::optional<CategoryData::Category> category =
        recipe.categoryId ? CategoryData::getById(*recipe.categoryId) : std::nullopt;
    // An id that is absent or finds no entry gives no tag. With neither course nor category, the
    // row and the gap above it are left out as well.
    if (course || category) {
        header.addSpace(4);
        ChipRowBlock& tags = header.add<ChipRowBlock>(8, 4);
        for (const QString& name : {course ? course->name : QString(), category ? category->name : QString()}) {
            if (!name.isEmpty())
                tags.add(Chip{name, fonts.style(9), kTag, 12, 8, 2, QStringLiteral("tag")});
        }
    }
    header.addSpace(8);
    header.add<RuleBlock>(1, kDivider);
    header.addSpace(8);
}

ChipRowBlock& addMetaRow(ColumnBlock& body, const RecipePrintRequest& request, const DocumentFonts& fonts)
{
    const Recipe& recipe = request.recipe;
    ChipRowBlock& row = body.add<ChipRowBlock>(16, 4);
    const auto item = [&](const QString& text) { row.add(Chip{text, fonts.style(10), Qt::transparent, 0, 0, 0, QStringLiteral("meta")}); };
    // An absent time counts as 0 in the sum. Prep 15 and cook 45 give the items "1 hr", "Prep: 15
    // min" and "Cook: 45 min", with the servings after the total; when both are absent or 0, the
    // total is left out.
    const qint64 total = recipe.prepTimeMinutes.value_or(0) + recipe.cookTimeMinutes.value_or(0);
    if (total > 0)
        item(RecipePrintService::formatTime(total));
    if (recipe.servings)
        item(QStringLiteral("Serves ") + *recipe.servings);
    // The number is filled into the literal before the label is joined on, so a "%1" inside a
    // label stays as it is.
    if (recipe.prepTimeMinutes)
        item(label(request.labels, "prep", "Prep") + QStringLiteral(": %1 min").arg(*recipe.prepTimeMinutes));
    if (recipe.cookTimeMinutes)
        item(label(request.labels, "cook", "Cook") + QStringLiteral(": %1 min").arg(*recipe.cookTimeMinutes));
    return row;
}

void addIngredients(ColumnBlock& body, const RecipePrintRequest& request, const DocumentFonts& fonts)
{
    // The heading is a chip row instead of a text block so that the scale badge can stand beside
    // it on the same line.
    ChipRowBlock& heading = body.add<ChipRowBlock>(8, 4);
    heading.asHeading();
    heading.add(Chip{label(request.labels, "ingredients", "Ingredients"), fonts.style(16, Qt::black, true),
        Qt::transparent, 0, 0, 0, QStringLiteral("heading")});
    // An exact comparison is enough to recognise the default of 1.0, which is assigned and not
    // calculated; any other factor shows the badge.
    if (request.scale != 1.0) {
        heading.add(Chip{RecipePrintService::scaleBadge(request.scale), fonts.style(10, Qt::black, true), kBadge, 8, 6, 2,
            QStringLiteral("badge")});
    }
    body.addSpace(8);
    for (qsizetype i = 0; i < request.ingredients.size(); ++i) {
        const Ingredient& ingredient = request.ingredients[i];
        // The gap goes between rows, so the first one follows the heading's 8 points directly.
        if (i > 0)
            body.addSpace(4);
        // The amount and unit as every screen writes them: the label without its name.
        const QString quantity =
            scaledIngredientLabel(ingredient.amount, ingredient.unit, QString(), request.scale).trimmed();
        RowMarker bullet = RowMarker::disc(4, kBullet, {}, fonts.style(10), 8);
        bullet.offsetY = 5;
        bullet.role = QStringLiteral("bullet");
        // The columnar layout gives each quantity the same 55 points, so the names line up below
        // each other; otherwise no width is set aside and the name follows its quantity.
        const RowLead lead = request.columnar ? RowLead{quantity, fonts.style(10, Qt::black, true), kQuantityColumn, 4}
                                              : RowLead{quantity, fonts.style(10, Qt::black, true), 0, 6};
        body.add<MarkerRowBlock>(bullet, stripEmoji(ingredient.name), fonts.style(10), QStringLiteral("ingredient"))
            .withLead(lead)
            .withMaxWidth(kIngredientWidth);
    }
}

// The heading is added even when there are no steps. Numbers come from the position in the list,
// starting at 1.
void addInstructions(ColumnBlock& body, const RecipePrintRequest& request, const DocumentFonts& fonts)
{
    body.add<TextBlock>(label(request.labels, "instructions", "Instructions"), fonts.style(16, Qt::black, true),
        QStringLiteral("heading")).asHeading();
    body.addSpace(8);
    for (qsizetype i = 0; i < request.steps.size(); ++i) {
        const RowMarker circle = RowMarker::disc(20, kCircle, QString::number(i + 1), fonts.style(10, Qt::white, true), 12);
        body.add<MarkerRowBlock>(circle, stripEmoji(request.steps[i].instruction), fonts.style(11), QStringLiteral("step"))
            .withPadding(0, 12);
    }
}

} // namespace

RecipePrintService::RecipePrintService(PdfFontProvider& fonts) : m_fonts(fonts) {}

// The request is taken by value so that it survives the wait for the picture; the printer is only
// referenced and must live until the task ends.
QCoro::Task<PrintOutcome> RecipePrintService::printRecipe(PagePrinter& printer, RecipePrintRequest request)
{
    auto pictureTask = loadPicture(request.recipe);
    const QImage picture = co_await pictureTask;
    const std::unique_ptr<PagedDocument> document = buildDocument(request, picture);
    const PrintRequest job{jobName(request.recipe), document->paper(), document->margins()};
    // The document is owned by this coroutine and the callback only refers to it, so it has to be
    // used while print is running.
    co_return printer.print(job, [&document](QPagedPaintDevice& device) { return document->render(device).error; });
}

QCoro::Task<QImage> RecipePrintService::loadPicture(Recipe recipe)
{
    // Server paths and built-in picture names are not files of this computer.
    const QString path = recipe.imagePath.value_or(QString());
    // A relative path, a folder or a file that no longer exists ends here with a null image, which
    // buildDocument takes as no picture.
    if (path.isEmpty() || !QFileInfo(path).isAbsolute() || !QFileInfo(path).isFile())
        co_return QImage();
    auto decoding = ImageDecoder::decodeFile(path, 0);
    const DecodedImage decoded = co_await decoding;
    // A failed decode also becomes a null image, so a broken picture does not stop the printout.
    co_return decoded.ok() ? decoded.image : QImage();
}

std::unique_ptr<PagedDocument> RecipePrintService::buildDocument(const RecipePrintRequest& request, const QImage& picture)
{
    // The font family is asked for on each build, not kept from the constructor.
    return buildDocument(request, picture, DocumentFonts(m_fonts.family()));
}

std::unique_ptr<PagedDocument> RecipePrintService::buildDocument(const RecipePrintRequest& request,
    const QImage& picture, const DocumentFonts& fonts)
{
    const qreal m = kMargin;
    auto document = std::make_unique<PagedDocument>(QPageSize(QPageSize::Letter), QMarginsF(m, m, m, m));
    addHeader(document->header(), request.recipe, fonts);
    const QString footer = label(request.labels, "footer", "Printed from Quillmere");
    const QString page = label(request.labels, "page", "Page");
    const QString of = label(request.labels, "of", "of");
    // The texts are captured by value because the document keeps this function and calls it after
    // buildDocument has returned.
    document->setFooter([footer, page, of](int number, int count) {
        // All five values go into one arg call, which fills the places in a single pass, so a "%2"
        // within a label is not replaced. Page 2 of 3 with the default texts reads "Printed from
        // Quillmere • Page 2 of 3".
        return QStringLiteral("%1 • %2 %3 %4 %5").arg(footer, page, QString::number(number), of, QString::number(count));
    }, fonts.style(8, kFooter), 8);

    ColumnBlock& body = document->body();
    if (!picture.isNull()) {
        body.add<PictureBlock>(picture, 200, 8);
        body.addSpace(16);
    }
    addMetaRow(body, request, fonts);
    body.addSpace(8);
    // Emptiness is tested after the emoji are removed, so a description made only of emoji adds
    // neither a block nor a gap. The notes below work the same way.
    const QString description = stripEmoji(request.recipe.description.value_or(QString()));
    if (!description.isEmpty()) {
        body.add<TextBlock>(description, fonts.style(11, kDescription, false, true), QStringLiteral("description"));
        body.addSpace(16);
    }
    addIngredients(body, request, fonts);
    body.addSpace(20);
    addInstructions(body, request, fonts);
    const QString notes = stripEmoji(request.recipe.notes.value_or(QString()));
    if (!notes.isEmpty()) {
        body.addSpace(20);
        BoxBlock& box = body.add<BoxBlock>(BoxStyle{kNotesFill, kNotesBorder, 1, 8, 12}, QStringLiteral("notes"));
        box.content().add<TextBlock>(label(request.labels, "notes", "Notes"), fonts.style(12, Qt::black, true),
            QStringLiteral("heading")).asHeading();
        box.content().addSpace(4);
        box.content().add<TextBlock>(notes, fonts.style(10), QStringLiteral("notes-text"));
    }
    return document;
}

// Whole hours drop the minutes: 120 gives "2 hr", while 125 gives 125 / 60 = 2 and 125 % 60 = 5,
// so "2 hr 5 min".
QString RecipePrintService::formatTime(qint64 minutes)
{
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    if (minutes % 60 == 0)
        return QStringLiteral("%1 hr").arg(minutes / 60);
    return QStringLiteral("%1 hr %2 min").arg(minutes / 60).arg(minutes % 60);
}

QString RecipePrintService::scaleBadge(double scale)
{
    // The shortest form that reads back as the same number: 2.0 comes out as "2" and gets ".0"
    // below, 0.5 already has its point, and 0.00001 comes out as "1e-05", where a ".0" after the
    // exponent would be wrong.
    QString number = QString::number(scale, 'g', QLocale::FloatingPointShortest);
    if (!number.contains(u'.') && !number.contains(u'e'))
        number += QStringLiteral(".0");
    return number + u'x';
}

// The title goes in unchanged, with its emoji and punctuation, since this names a print job and
// not a file on disk.
QString RecipePrintService::jobName(const Recipe& recipe)
{
    return recipe.title + QStringLiteral(".pdf");
}

} // namespace quillmere
