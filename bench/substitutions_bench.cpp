// The substitutions page over its whole table (45 entries): from the page's making to its first
// painted frame, and one keystroke in the search field ("b", the whole table to 23 entries)
// through the search to the repainted page.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "l10n/localization_scope.h"
#include "ui/screens/substitutions/ingredient_substitutions_screen.h"
#include "ui/screens/substitutions/substitution_list_model.h"
#include "ui/widgets/touch_search_field.h"

using namespace quillmere;

namespace {

// The window sits by value and frees the screen through Qt's parent link, so the raw pointer holds
// only while this struct lives.
struct SubstitutionsWindow {
    QWidget window;
    IngredientSubstitutionsScreen* screen = nullptr;

    SubstitutionsWindow()
    {
        new LocalizationScope(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        screen = new IngredientSubstitutionsScreen({}, &window);
        layout->addWidget(screen);
        window.resize(700, 900);
        window.show();
    }
};

// Sends a full press and release straight to the field. sendEvent returns once the event is
// handled, so both events can live on the stack and the caller may read the result at once.
void typeKey(QWidget* field, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(field, &release);
}

void BM_SubstitutionsFirstPaint(benchmark::State& state)
{
    // The size matches the window's 700 by 900, and one image serves all iterations, so its
    // allocation stays out of the timing.
    QImage frame(700, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        SubstitutionsWindow shown;
        shown.window.render(&frame);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SubstitutionsFirstPaint)->Unit(benchmark::kMillisecond);

void BM_SubstitutionsKeystroke(benchmark::State& state)
{
    SubstitutionsWindow shown;
    QImage frame(700, 900, QImage::Format_ARGB32_Premultiplied);
    // Painted once before the loop, so no keystroke pays for the first layout and paint.
    shown.window.render(&frame);
    TouchSearchField* field = shown.screen->searchField();
    field->setFocus();
    for (auto _ : state) {
        typeKey(field, Qt::Key_B, QStringLiteral("b"));
        shown.window.render(&frame);
        state.PauseTiming();
        // Guards the figure: if the key missed the field, the loop would time a repaint of the
        // unfiltered table.
        if (shown.screen->model()->rowCount() != 23)
            state.SkipWithError("the keystroke did not search");
        // Off the clock, empties the field again so the next "b" starts from the whole table.
        typeKey(field, Qt::Key_Backspace, {});
        shown.window.render(&frame);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SubstitutionsKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
