/*
 * Gives the library's pages their common layout helpers and the step that records a view before
 * opening a recipe.
 */
#include "ui/screens/library/library_page_parts.h"

#include "database/recipe_dao.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "theme/app_colors.h"
#include "ui/widgets/progress_ring.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace quillmere {

double pageWindowWidth(const QWidget* page, std::optional<double> widthOverride)
{
    const QWidget* win = page->window();
    return widthOverride.value_or(win ? win->width() : page->width());
}

QWidget* centredPage(QWidget* content, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    layout->addWidget(content, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

QWidget* loadingPage(QWidget* parent)
{
    return centredPage(new ProgressRing(32, [](const AppColors& c) { return c.accent; }), parent);
}

// view is the caller's own pointer and is moved on to next, so the caller must not set it itself.
// It may be null on the first call.
void replaceLayoutView(QLayout* layout, QWidget*& view, QWidget* next)
{
    if (view) {
        layout->replaceWidget(view, next);
        view->hide();
        view->deleteLater();
    } else {
        layout->addWidget(next);
    }
    view = next;
}

// dao is held by reference across the await and must outlive the write. If the write throws, the
// recipe isn't opened.
QCoro::Task<void> markViewedThenOpen(QPointer<QWidget> page, RecipeDao& dao, QString id)
{
    co_await dao.updateLastViewed(id);
    if (!page)
        co_return;
    if (const auto nav = Navigator::of(page); nav && nav->router)
        nav->router->push(routeLocation(Route::Recipe, {id}));
}

} // namespace quillmere
