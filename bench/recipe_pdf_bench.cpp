// The share sheet's recipe PDF over real recipes, beside a floor that only lays out and paints
// the same texts as plain lines: the paged layout's own cost is the gap between the two.
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "platform/pdf_font_provider.h"
#include "services/print/recipe_pdf_document.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

namespace {

using namespace quillmere;

// An upper bound: with fewer readable records the list is simply shorter, which the "recipes"
// counter shows.
constexpr int kPdfRecipes = 50;

// The first 50 expected records of the fixture pages, in path order, as recipes.
const QList<RecipePdfContent>& fixtureRecipes()
{
    // Filled on the first call and kept for the process, so both benchmarks work on the same
    // recipes. Each asks for the list before its timed loop, which keeps the file reading and JSON
    // parsing out of the figures.
    static const QList<RecipePdfContent> recipes = [] {
        QDirIterator it(QStringLiteral(QUILLMERE_FIXTURES_DIR "/web-pages"), {QStringLiteral("*.json")}, QDir::Files,
            QDirIterator::Subdirectories);
        QStringList paths;
        while (it.hasNext())
            paths.append(it.next());
        // The iterator promises no order, and only the first 50 are kept, so without the sort the
        // chosen recipes could differ between machines.
        paths.sort();
        QList<RecipePdfContent> loaded;
        for (const QString& path : paths) {
            if (loaded.size() == kPdfRecipes)
                break;
            // A file that can't be opened takes no place in the 50; a later path fills it.
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
            RecipePdfContent content;
            content.recipe.id = QStringLiteral("r%1").arg(loaded.size());
            content.recipe.title = record.value(QStringLiteral("title")).toString();
            content.recipe.description = record.value(QStringLiteral("description")).toString();
            content.recipe.servings = record.value(QStringLiteral("yields")).toString();
            // The key is tested first because toInt() gives 0 for a missing value; a recipe
            // without a time keeps the field unset instead of claiming 0 minutes.
            if (record.contains(QStringLiteral("prep_time")))
                content.recipe.prepTimeMinutes = record.value(QStringLiteral("prep_time")).toInt();
            if (record.contains(QStringLiteral("cook_time")))
                content.recipe.cookTimeMinutes = record.value(QStringLiteral("cook_time")).toInt();
            for (const QJsonValue line : record.value(QStringLiteral("ingredients")).toArray()) {
                Ingredient row;
                row.name = line.toString();
                content.ingredients.append(row);
            }
            for (const QJsonValue line : record.value(QStringLiteral("instructions_list")).toArray()) {
                Step row;
                row.instruction = line.toString();
                content.steps.append(row);
            }
            loaded.append(content);
        }
        return loaded;
    }();
    return recipes;
}

// One provider serves both benchmarks, so the "font_loads" counters read a count kept for the
// whole process, not for one benchmark.
PdfFontProvider& fontProvider()
{
    static PdfFontProvider provider;
    return provider;
}

// An iteration turns each recipe into a PDF of its own, not all of them into one book. Building
// the document and writing its bytes are both timed; looking up the texts is not.
void BM_CookbookPdf50(benchmark::State& state)
{
    const auto texts = lookupAppLocalizations(AppLocale::fromName(QStringLiteral("en")));
    const QList<RecipePdfContent>& recipes = fixtureRecipes();
    qint64 pages = 0;
    for (auto _ : state) {
        for (const RecipePdfContent& content : recipes) {
            auto document = RecipePdfDocument::build(content, *texts, DocumentFonts(fontProvider().family()));
            const RecipePdfBytes bytes = RecipePdfDocument::toBytes(*document);
            if (!bytes.ok())
                state.SkipWithError(bytes.error.toStdString().c_str());
            pages += bytes.pageCount;
            benchmark::DoNotOptimize(bytes.bytes.data());
        }
    }
    // Pages are summed over all iterations, and kIsRate divides that sum by the measured time.
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
    state.counters["font_loads"] = fontProvider().loadCount();
    state.counters["recipes"] = double(recipes.size());
}
BENCHMARK(BM_CookbookPdf50)->Unit(benchmark::kMillisecond);

// The same texts, each a plain QTextLayout paragraph painted line by line on A4 with the same
// fonts and margins, a new page when the next line does not fit.
void BM_BarePdfTextFloor(benchmark::State& state)
{
    const QList<RecipePdfContent>& recipes = fixtureRecipes();
    const DocumentFonts fonts(fontProvider().family());
    const QFont title = fonts.font(28, true);
    const QFont text = fonts.font(12);
    qint64 pages = 0;
    for (auto _ : state) {
        for (const RecipePdfContent& content : recipes) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            // At 72 dots per inch one device unit is one point, so the painter's coordinates agree
            // with the paint rectangle, which is asked for in points below.
            writer.setResolution(72);
            const qreal m = RecipePdfDocument::kMargin;
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(m, m, m, m), QPageLayout::Point));
            // Only the width and height are used: the painter's origin already sits at the top
            // left corner inside the margins, so y starts at 0.
            const QRectF area = writer.pageLayout().paintRect(QPageLayout::Point);
            QPainter painter(&writer);
            QStringList paragraphs{content.recipe.title, content.recipe.description.value_or(QString())};
            for (const Ingredient& row : content.ingredients)
                paragraphs.append(row.name);
            for (const Step& row : content.steps)
                paragraphs.append(row.instruction);
            paragraphs.append(QStringLiteral("Shared from Quillmere"));
            qreal y = 0;
            // The first page exists as soon as the painter begins, without a newPage() call, so it
            // is counted here.
            ++pages;
            for (qsizetype i = 0; i < paragraphs.size(); ++i) {
                QTextLayout layout(paragraphs[i], i == 0 ? title : text, &writer);
                QTextOption option;
                option.setUseDesignMetrics(true);
                option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                layout.setTextOption(option);
                layout.beginLayout();
                // Each line needs its width before the next is created, since the width decides
                // where the following line's text starts. An invalid line means the text is used
                // up.
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                    line.setLineWidth(area.width());
                layout.endLayout();
                for (int l = 0; l < layout.lineCount(); ++l) {
                    QTextLine line = layout.lineAt(l);
                    // With an area 700 points high, a line of 15 at y = 690 would end at 705, so
                    // it opens a new page and is drawn at 0. The test is made per line, so a
                    // paragraph may run across pages.
                    if (y + line.height() > area.height()) {
                        writer.newPage();
                        ++pages;
                        y = 0;
                    }
                    // draw() adds the line's own position to the point it is given; taking
                    // line.y() off leaves the line exactly at y on the page.
                    line.draw(&painter, QPointF(0, y - line.y()));
                    y += line.height();
                }
            }
            // Ending the painter completes the PDF in the buffer, so it has to come before the
            // bytes are used.
            painter.end();
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
    state.counters["font_loads"] = fontProvider().loadCount();
}
BENCHMARK(BM_BarePdfTextFloor)->Unit(benchmark::kMillisecond);

} // namespace
