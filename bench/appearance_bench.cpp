// The appearance page's first painted frame (its twelve theme pictures decoded and scaled to card
// size, the mode selector and the preview) at the page's widest column, and one colour picked in
// the custom theme editor while linked, up to both tabs' previews painted again.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "platform/memory_secure_store.h"
#include "providers/app_context.h"
#include "ui/screens/settings/appearance_screen.h"
#include "ui/screens/settings/custom_theme_preview_card.h"
#include "ui/screens/settings/custom_theme_screen.h"
#include "ui/screens/settings/custom_theme_tab_view.h"
#include "ui/screens/settings/theme_card.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

// Both benchmarks borrow one AppContext that lives as long as the process, so preferences and
// library carry over from one to the other. The first builds and destroys a whole page inside its
// timed pass; the second builds the editor once and times only the colour change and the two
// repaints. Both paint into an image instead of a window, then check what was painted, so a run
// that did less work is reported as an error and not as a good time.
constexpr int k_appearanceWidth = 852;
constexpr int k_appearanceHeight = 1500;

struct AppearanceContext {
    // Declared before context, so it is destroyed after it: the folder must still exist while the
    // AppContext with its files goes.
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;

    AppearanceContext()
    {
        context = std::make_unique<AppContext>(AppContext::Platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))), std::make_unique<MemorySecureStore>(),
            dir.filePath(QStringLiteral("quillmere.sqlite"))});
    }
};

AppearanceContext& appearanceContext()
{
    // Built at the first call, inside a benchmark, when main already has its QApplication.
    static AppearanceContext made;
    return made;
}

void BM_AppearanceFirstPaint(benchmark::State& state)
{
    AppContext& context = *appearanceContext().context;
    QImage canvas(k_appearanceWidth, k_appearanceHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QWidget host;
        host.resize(k_appearanceWidth, k_appearanceHeight);
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        auto* page = new AppearanceScreen(context, &host);
        column->addWidget(page);
        // The host is never shown, so the layout is activated by hand to give the page its size
        // before painting.
        host.ensurePolished();
        column->activate();
        canvas.fill(Qt::transparent);
        host.render(&canvas);
        for (const ThemeCard* card : page->cards()) {
            // The custom theme's card may lack a picture; for any other card a missing one means
            // decoding was not measured.
            if (card->theme() != AppColorTheme::custom && !card->showsPicture())
                state.SkipWithError("a theme picture did not load");
        }
    }
}
BENCHMARK(BM_AppearanceFirstPaint)->Unit(benchmark::kMillisecond);

void BM_CustomThemePick(benchmark::State& state)
{
    AppContext& context = *appearanceContext().context;
    QWidget host;
    host.resize(820, 1200);
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    auto* editor = new CustomThemeScreen(context, &host);
    column->addWidget(editor);
    column->activate();
    CustomThemePreviewCard* first = editor->tab(0)->preview();
    CustomThemePreviewCard* second = editor->tab(1)->preview();
    QImage canvas(first->size(), QImage::Format_ARGB32_Premultiplied);
    bool odd = false;
    for (auto _ : state) {
        // Flipped before use: pass 1 picks 0xFF1B5E20, pass 2 0xFF6750A4, so no pass repeats the
        // colour of the one before.
        odd = !odd;
        editor->setColor(false, CustomThemeEditorState::Role::primary, odd ? 0xFF1B5E20 : 0xFF6750A4);
        for (CustomThemePreviewCard* preview : {first, second}) {
            canvas.fill(Qt::transparent);
            preview->render(&canvas);
        }
        // The edit passes false and this reads the palette for true, so it holds only when the
        // link carried the colour across.
        if (!editor->state().linked() || second->shownPalette() != editor->state().palette(true))
            state.SkipWithError("the second preview did not follow");
    }
}
BENCHMARK(BM_CustomThemePick)->Unit(benchmark::kMillisecond);

} // namespace
