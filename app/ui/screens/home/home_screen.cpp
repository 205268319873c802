#include "ui/screens/home/home_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "ui/screens/home/empty_cookbook_state.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/page_header.h"

#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kRecipeIdRole = Qt::UserRole + 1;

QLabel* centredLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText); // error texts come from the database layer
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

HomeScreen::HomeScreen(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("homeScreen"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_body = new QStackedWidget(this);
    m_loading = centredLabel(m_body);
    m_error = centredLabel(m_body);
    m_error->setObjectName(QStringLiteral("homeError"));
    m_list = new QListWidget(m_body);
    m_list->setObjectName(QStringLiteral("homeRecipes"));
    m_list->setFrameShape(QFrame::NoFrame);
    for (QWidget* page : {static_cast<QWidget*>(m_loading), static_cast<QWidget*>(m_error), static_cast<QWidget*>(m_list)})
        m_body->addWidget(page);
    m_column->addWidget(m_body, 1);
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
            navigator->router->push(routeLocation(Route::Recipe, {item->data(kRecipeIdRole).toString()}));
    });

    CookbookProviders& cookbooks = m_context.cookbooks();
    const auto onChange = [this](const auto&) { refresh(); };
    watch(cookbooks.selectedCookbook(), this, onChange);
    watch(cookbooks.recipesInSelectedCookbook(), this, onChange);
    refresh();
}

QString HomeScreen::title() const
{
    const auto* header = qobject_cast<PageHeader*>(m_header);
    return header ? header->titleLabel()->text() : QString();
}

void HomeScreen::refresh()
{
    const auto l10n = contextCatalogue(this);
    CookbookProviders& cookbooks = m_context.cookbooks();
    const auto& cookbook = cookbooks.selectedCookbook().value();
    const auto& recipes = cookbooks.recipesInSelectedCookbook().value();
    const QString failure = cookbook.hasError() ? cookbook.errorText() : recipes.hasError() ? recipes.errorText() : QString();
    if (!failure.isEmpty()) {
        m_error->setText(l10n->errorGeneric() + QStringLiteral(": ") + failure);
        showPart(Shown::Error, m_error);
        return;
    }
    const std::optional<Cookbook>* selected = cookbook.valueOrNull();
    const QList<Recipe>* list = recipes.valueOrNull();
    if (!selected || !list) {
        showPart(Shown::Loading, m_loading);
        return;
    }

    const QString id = *selected ? (*selected)->id : QStringLiteral("starter");
    PageHeader::Parts parts;
    parts.title = *selected ? (*selected)->name : l10n->appTitle();
    parts.subtitle = l10n->recipeCount(int(list->size()));
    auto* header = new PageHeader(std::move(parts), this);
    if (m_header) {
        m_column->replaceWidget(m_header, header);
        m_header->deleteLater();
    } else {
        m_column->insertWidget(0, header);
    }
    m_header = header;

    if (list->isEmpty()) {
        if (!m_empty || m_empty->cookbookId() != id) {
            if (m_empty) {
                m_body->removeWidget(m_empty);
                m_empty->deleteLater();
            }
            m_empty = new EmptyCookbookState(id, m_body);
            m_body->addWidget(m_empty);
        }
        showPart(Shown::Empty, m_empty);
        return;
    }
    m_list->clear();
    for (const Recipe& recipe : *list) {
        auto* item = new QListWidgetItem(recipe.title, m_list);
        item->setData(kRecipeIdRole, recipe.id);
    }
    showPart(Shown::Recipes, m_list);
}

void HomeScreen::showPart(Shown shown, QWidget* page)
{
    m_shown = shown;
    m_body->setCurrentWidget(page);
    if (m_header)
        m_header->setVisible(shown == Shown::Empty || shown == Shown::Recipes);
}

} // namespace quillmere
