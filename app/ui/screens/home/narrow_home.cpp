/*
 * Shows a header with title and recipe count over a stack of two pages, the recipe list and the
 * empty view. setCookbook stores the cookbook, and the watched query of recipes reports changes;
 * both end in refresh, which rebuilds the header and chooses the page. Until setCookbook has made
 * an empty view, refresh does nothing.
 */
#include "ui/screens/home/narrow_home.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "router/route_table.h"
#include "ui/screens/home/empty_cookbook_state.h"
#include "ui/screens/home/home_navigation.h"
#include "ui/widgets/page_header.h"

#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kRecipeIdRole = Qt::UserRole + 1;

} // namespace

NarrowHome::NarrowHome(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("narrowHome"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_body = new QStackedWidget(this);
    m_list = new QListWidget(m_body);
    m_list->setObjectName(QStringLiteral("homeRecipes"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_body->addWidget(m_list);
    m_column->addWidget(m_body, 1);
    // The id travels with each item, so the route does not depend on the row's position or title.
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        home_navigation::push(this, routeLocation(Route::Recipe, {item->data(kRecipeIdRole).toString()}));
    });
    watch(m_context.cookbooks().recipesInSelectedCookbook(), this, [this](const auto&) { refresh(); });
}

void NarrowHome::setCookbook(const std::optional<Cookbook>& cookbook, const QString& cookbookId)
{
    m_cookbook = cookbook;
    // The empty view is built for one id, so it is kept while the id stays the same and replaced
    // when it changes.
    if (cookbookId != m_cookbookId || !m_empty) {
        m_cookbookId = cookbookId;
        if (m_empty) {
            m_body->removeWidget(m_empty);
            // removeWidget only takes the page out of the stack; it still has to be deleted.
            m_empty->deleteLater();
        }
        m_empty = new EmptyCookbookState(cookbookId, m_body);
        m_body->addWidget(m_empty);
    }
    refresh();
}

bool NarrowHome::isEmptyShown() const
{
    return m_empty && m_body->currentWidget() == m_empty;
}

void NarrowHome::refresh()
{
    if (!m_empty)
        return;
    const auto l10n = contextCatalogue(this);
    const QList<Recipe>* list = m_context.cookbooks().recipesInSelectedCookbook().value().valueOrNull();
    // A query with no value counts as no recipes: the count is 0 and the empty view shows.
    const QList<Recipe> recipes = list ? *list : QList<Recipe>();
    PageHeader::Parts parts;
    parts.title = m_cookbook ? m_cookbook->name : l10n->appTitle();
    parts.subtitle = l10n->recipeCount(int(recipes.size()));
    auto* header = new PageHeader(std::move(parts), this);
    if (m_header) {
        m_column->replaceWidget(m_header, header);
        m_header->deleteLater();
    } else {
        m_column->insertWidget(0, header);
    }
    m_header = header;
    if (recipes.isEmpty()) {
        m_body->setCurrentWidget(m_empty);
        return;
    }
    // clear deletes the old items; each new one adds itself to the list through its parent
    // argument.
    m_list->clear();
    for (const Recipe& recipe : recipes) {
        auto* item = new QListWidgetItem(recipe.title, m_list);
        item->setData(kRecipeIdRole, recipe.id);
    }
    m_body->setCurrentWidget(m_list);
}

} // namespace quillmere
