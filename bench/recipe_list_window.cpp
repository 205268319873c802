/*
 * Prepares what the list benchmarks run against: a private copy of a library file under its own
 * app context, and a shown window holding the list screen. The window's constructor returns once
 * the grid reports painted ids, so timing the construction times the first frame. Both waits turn
 * the calling thread's event loop through one helper.
 */
#include "recipe_list_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QVBoxLayout>

#include "library_file.h"
#include "l10n/app_locale.h"
#include "l10n/localization_scope.h"
#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "theme/app_theme.h"
#include "theme/theme_context.h"
#include "ui/screens/library/recipe_list_body.h"
#include "ui/screens/library/recipe_list_screen.h"
#include "utils/clock.h"

namespace quillmere::bench {

RecipeListLibrary::RecipeListLibrary(int recipes)
{
    const QString path = dir.filePath(QStringLiteral("quillmere.sqlite"));
    QFile::copy(libraryFile({.recipes = recipes, .ingredients = 10, .steps = 8, .rich = true, .pictures = 300}), path);
    context = std::make_unique<AppContext>(AppContext::Platform{std::make_unique<SystemClock>(),
        std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("preferences.ini"))),
        std::make_unique<MemorySecureStore>(), path});
}

// Sleeps between events rather than polling: a polling loop would take a core from the
// database worker it waits for, and fill instruction counts with its own turns.
void spinUntil(const std::function<bool()>& until)
{
    // The condition is tested before the first sleep, so one that already holds returns at once.
    // Whatever makes it true must also wake the loop, or the next test never comes.
    while (!until())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

RecipeListWindow::RecipeListWindow(AppContext& context)
    : window(std::make_unique<QWidget>())
{
    attachTheme(window.get(), AppTheme::lightTheme(AppColorTheme::quillmere));
    auto* scope = new LocalizationScope(window.get());
    scope->setLocale(AppLocale(QStringLiteral("en")));
    window->resize(1280, 860);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // Made without a parent; adding it to the layout hands it to the window, so the pointer is
    // good only while the window lives.
    screen = new RecipeListScreen(context, {QStringLiteral("starter"), {}, {}, QStringLiteral("Recipes")});
    layout->addWidget(screen);
    window->show();
    spinUntil([this] {
        RecipeListBody* body = screen->body();
        return body && body->currentPage() == body->grid() && !body->grid()->paintedIds().isEmpty();
    });
}

void RecipeListWindow::waitForWholeList() const
{
    spinUntil([this] { return !screen->controller().isFirstPage(); });
}

} // namespace quillmere::bench

