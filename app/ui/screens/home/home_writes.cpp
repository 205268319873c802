/*
 * Starts database writes from plain functions by calling a coroutine and dropping its task, so
 * callers neither wait nor get a result. Failures are caught inside the coroutine, as nobody is
 * left to receive them. Choosing a cookbook is different: it runs straight through, without a
 * coroutine.
 */
#include "ui/screens/home/home_writes.h"

#include "database/recipe_dao.h"
#include "database/shopping_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/settings_notifier.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/error_report.h"
#include "utils/diagnostics.h"

#include <QPointer>
#include <QWidget>

namespace quillmere::home_writes {

namespace {

// The id is taken by value because the coroutine runs on after the caller's reference may be gone.
// The DAO is held by plain pointer and has to outlive the write.
QCoro::Task<> favorite(QPointer<QWidget> from, RecipeDao* recipes, QString recipeId, bool favorite)
{
    try {
        co_await recipes->toggleFavorite(std::move(recipeId), favorite);
    } catch (...) {
        error_report::toast(from, u"Home", u"Favourite failed", std::current_exception());
    }
}

QCoro::Task<> tick(QPointer<QWidget> from, ShoppingDao* shopping, QString itemId)
{
    try {
        // Passes a fixed true, so this path ticks items and does not untick them.
        co_await shopping->toggleItemChecked(std::move(itemId), true);
    } catch (...) {
        error_report::toast(from, u"Home", u"Ticking an item failed", std::current_exception());
    }
}

} // namespace

void setFavorite(QWidget* from, RecipeDao& recipes, const QString& recipeId, bool isFavorite)
{
    favorite(from, &recipes, recipeId, isFavorite);
}

void tickItem(QWidget* from, ShoppingDao& shopping, const QString& itemId)
{
    tick(from, &shopping, itemId);
}

void selectCookbook(AppContext& context, const QString& cookbookId)
{
    // The selection is set before the store is tried, so a failed store leaves it in place.
    context.cookbooks().selectedCookbookId().set(cookbookId);
    if (const PreferenceWriteResult stored = context.settings().setCurrentCookbook(cookbookId); !stored.ok)
        logLine(u"Home", QStringLiteral("Could not store the current cookbook: ") + stored.error);
}

} // namespace quillmere::home_writes
