// The settings screen inside the whole shell, offscreen: opening "/settings" from home up to the
// first painted frame (at 1280 px, the two-pane page, and at 390 px, the touch list), one typed
// character of a search up to the repainted list, and one step of the text size slider up to the
// repainted window, the whole app rescaled by the theme applier as at run time.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QSlider>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "l10n/app_locale.h"
#include "l10n/localization_scope.h"
#include "platform/memory_secure_store.h"
#include "providers/app_context.h"
#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/navigator_scope.h"
#include "router/page_factory.h"
#include "router/route_table.h"
#include "router/router_view.h"
#include "theme/bundled_assets.h"
#include "theme/theme_applier.h"
#include "theme/theme_settings.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/settings/settings_screen.h"
#include "ui/screens/settings/text_scale_sheet.h"
#include "ui/shell/app_shell.h"
#include "ui/widgets/adaptive_sheet.h"
#include "utils/clock.h"

using namespace quillmere;

namespace {

void drainEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// One window with the shell and every built screen, over a fresh library.
struct SettingsWindow {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    ThemeApplier applier{*qApp};
    AppRouter router{QStringLiteral("/")};
    NavigationGuard guard;
    PageFactory pages;
    std::unique_ptr<QWidget> window;
    QImage canvas;

    explicit SettingsWindow(int width, int height = 860)
    {
        static const bool fonts = !BundledAssets::loadFonts().isEmpty();
        benchmark::DoNotOptimize(fonts);
        context = std::make_unique<AppContext>(AppContext::Platform{std::make_unique<SystemClock>(),
            std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
            std::make_unique<MemorySecureStore>(), dir.filePath(QStringLiteral("quillmere.sqlite"))});
        // The applier follows the settings as the running app's does, text scale included.
        QObject::connect(&context->settings().state(), &ChangeNotifier::changed, &applier, [this] {
            ThemeSettings theme;
            theme.appTheme = context->settings().value().appTheme;
            theme.themeMode = context->settings().value().themeMode;
            theme.textScaleFactor = context->settings().value().textScaleFactor;
            applier.setSettings(theme);
        });
        registerScreens(pages, *context);
        window = std::make_unique<QWidget>();
        auto* scope = new LocalizationScope(window.get());
        scope->setLocale(AppLocale(QStringLiteral("en")));
        Navigator::attach(window.get(), router, guard, &pages);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new RouterView(router, pages, window.get());
        layout->addWidget(new AppShell(*context, router, guard, view, window.get()));
        window->resize(width, height);
        window->show();
        canvas = QImage(window->size(), QImage::Format_ARGB32_Premultiplied);
        drainEvents();
    }

    void paint()
    {
        window->render(&canvas);
    }

    SettingsScreen* screen() const { return window->findChild<SettingsScreen*>(); }
};

void BM_SettingsOpen(benchmark::State& state)
{
    SettingsWindow w(int(state.range(0)));
    for (auto _ : state) {
        w.router.push(routeLocation(Route::Settings));
        drainEvents();
        w.paint();
        state.PauseTiming();
        if (!w.screen())
            state.SkipWithError("the settings screen did not open");
        w.router.back();
        drainEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SettingsOpen)->Arg(1280)->Arg(390)->Unit(benchmark::kMillisecond);

void BM_SettingsKeystroke(benchmark::State& state)
{
    SettingsWindow w(int(state.range(0)));
    w.router.push(routeLocation(Route::Settings));
    drainEvents();
    SettingsScreen* screen = w.screen();
    bool typed = false;
    for (auto _ : state) {
        // One character typed, then taken back: each is one edit of the field.
        typed = !typed;
        screen->setSearchText(typed ? QStringLiteral("t") : QString());
        drainEvents();
        w.paint();
    }
}
BENCHMARK(BM_SettingsKeystroke)->Arg(1280)->Arg(390)->Unit(benchmark::kMillisecond);

void BM_TextScaleStep(benchmark::State& state)
{
    SettingsWindow w(1280);
    w.router.push(routeLocation(Route::Settings));
    drainEvents();
    QWidget* row = w.screen()->row(SettingsEntryId::TextSize);
    static_cast<QAbstractButton*>(row)->click();
    drainEvents();
    auto* sheet = w.window->findChild<TextScaleSheet*>();
    if (!sheet) {
        state.SkipWithError("the text size sheet did not open");
        return;
    }
    int tenths = 10;
    for (auto _ : state) {
        tenths = tenths == 10 ? 11 : 10;
        sheet->slider()->setValue(tenths);
        drainEvents();
        w.paint();
    }
}
BENCHMARK(BM_TextScaleStep)->Unit(benchmark::kMillisecond);

} // namespace
