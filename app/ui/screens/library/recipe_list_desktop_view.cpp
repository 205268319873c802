/*
 * Lays out the desktop recipe list in one of two forms, chosen at construction: a page header over
 * the list, or a split with rows on the left and the open recipe beside them. Both forms build a
 * toolbar and a body on the screen's controller and send picks, favorites and menus back to the
 * screen. refresh() passes changes on to these parts, or rebuilds the whole form when something
 * fixed at construction has changed. The controller's active recipe decides what the detail side
 * shows.
 */
#include "ui/screens/library/recipe_list_desktop_view.h"

#include "l10n/app_localizations.h"
#include "providers/app_context.h"
#include "ui/layouts/master_detail_layout.h"
#include "ui/screens/library/recipe_list_body.h"
#include "ui/screens/library/recipe_list_screen.h"
#include "ui/screens/library/recipe_list_toolbar.h"
#include "ui/screens/recipe/recipe_screen.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/keycap.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

const TextLook k_paneTitle{16.0, 600};

} // namespace

RecipeListDesktopView::RecipeListDesktopView(RecipeListScreen& screen, bool paneOpen, QWidget* parent)
    : QWidget(parent), m_screen(screen), m_paneOpen(paneOpen)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Both values are set before building, since the builders read them and refresh() later
    // compares against them.
    m_canAdd = screen.controller().canAdd();
    m_subtitle = screen.cookbookName();
    layout->addWidget(paneOpen ? buildPane() : buildPlain());
}

QAbstractButton* RecipeListDesktopView::makeNewRecipeControl(QWidget* parent)
{
    const auto l10n = AppLocalizations::of(&m_screen);
    const QString label = l10n->shortcutNewRecipe();
    auto* button = new QPushButton(QIcon(QStringLiteral(":/icons/add.svg")), QString(), parent);
    button->setObjectName(QStringLiteral("newRecipe"));
    // From 900 px of content the button carries its label; at 899 it is a round icon, and the
    // label moves to the tooltip together with the shortcut.
    if (m_screen.contentWidth() >= 900) {
        button->setText(label);
        button->setProperty("filled", true);
    } else {
        button->setFixedSize(36, 36);
        button->setProperty("round", true);
        button->setToolTip(withShortcut(label, shortcutLabel(&m_screen, QStringLiteral("N"))));
    }
    connect(button, &QPushButton::clicked, &m_screen, &RecipeListScreen::showAddRecipeDialog);
    return button;
}

QWidget* RecipeListDesktopView::buildPlain()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The toolbar and button are made without a parent and handed over in the header's parts, so
    // they have to exist before the header is constructed.
    m_toolbar = new RecipeListToolbar(m_screen, false);
    PageHeader::Parts parts;
    parts.title = m_screen.title();
    parts.subtitle = m_subtitle;
    parts.actions.push_back(m_toolbar);
    if (m_canAdd) {
        m_newRecipe = makeNewRecipeControl(nullptr);
        parts.actions.push_back(m_newRecipe);
    }
    m_header = new PageHeader(parts, page);
    column->addWidget(m_header);

    RecipeListBody::Options options;
    options.gridPadding = EdgePadding{28, 8, 28, 96};
    options.gridKey = QStringLiteral("recipe_grid_desktop");
    options.rowsMaxWidth = 880;
    options.rowsMinSide = 20;
    options.rowsKey = QStringLiteral("recipe_list_desktop");
    options.onAddRecipe = [this] { m_screen.showAddRecipeDialog(); };
    RecipeListBody::Handlers handlers;
    handlers.onPick = [this](const QString& id) { m_screen.pick(id); };
    handlers.onFavorite = [this](const QString& id) { m_screen.toggleFavorite(id); };
    handlers.contextMenu = [this](const RecipeSummary& recipe) { return m_screen.contextItems(recipe); };
    // Controller, thumbnails and offsets come from the screen and not from this view, so a rebuilt
    // body works on the same ones.
    m_body = new RecipeListBody(m_screen.context(), m_screen.controller(), m_screen.thumbnails(), m_screen.offsets(),
        options, handlers, page);
    column->addWidget(m_body, 1);
    return page;
}

QWidget* RecipeListDesktopView::buildPane()
{
    const auto l10n = AppLocalizations::of(&m_screen);
    // Made without a parent, because it is handed to the split once its contents are complete.
    auto* master = new QWidget();
    auto* column = new QVBoxLayout(master);
    column->setContentsMargins(12, 12, 4, 0);
    column->setSpacing(8);
    auto* head = new QHBoxLayout();
    head->addWidget(new ElidedLabel(m_screen.title(), k_paneTitle, [](const AppColors& c) { return c.ink; }), 1);
    // Closing just clears the active recipe. The controller then reports the change, and swapping
    // this view for the plain form is left to the screen.
    auto* close = new ToolbarIconButton(QStringLiteral(":/icons/apps.svg"), l10n->viewSizeMedium(),
        [this] { m_screen.controller().setActive(std::nullopt); }, {.shortcutLabel = l10n->keyEsc()}, master);
    m_closePane = close;
    head->addWidget(close);
    if (m_canAdd) {
        auto* add = new ToolbarIconButton(QStringLiteral(":/icons/add.svg"), l10n->shortcutNewRecipe(),
            [this] { m_screen.showAddRecipeDialog(); },
            {.shortcutLabel = shortcutLabel(&m_screen, QStringLiteral("N"))}, master);
        m_newRecipe = add;
        head->addWidget(add);
    }
    column->addLayout(head);
    m_toolbar = new RecipeListToolbar(m_screen, true, master);
    column->addWidget(m_toolbar);

    RecipeListBody::Options options;
    options.rowsOnly = true;
    options.rowsMinSide = 0;
    options.rowsKey = QStringLiteral("recipe_list_pane");
    options.gridKey = QStringLiteral("recipe_grid_desktop");
    options.onAddRecipe = [this] { m_screen.showAddRecipeDialog(); };
    RecipeListBody::Handlers handlers;
    handlers.onPick = [this](const QString& id) { m_screen.pick(id); };
    handlers.onFavorite = [this](const QString& id) { m_screen.toggleFavorite(id); };
    handlers.contextMenu = [this](const RecipeSummary& recipe) { return m_screen.contextItems(recipe); };
    m_body = new RecipeListBody(m_screen.context(), m_screen.controller(), m_screen.thumbnails(), m_screen.offsets(),
        options, handlers, master);
    column->addWidget(m_body, 1);

    m_split = new MasterDetailLayout(m_screen.context().preferences(), QStringLiteral("recipes"), master, this,
        MasterDetailWidths{340, 260, 560, 440});
    // Must come after m_split is set, as showDetail() returns at once without a split.
    showDetail();
    return m_split;
}

RecipeScreen* RecipeListDesktopView::detail() const
{
    return m_detail;
}

void RecipeListDesktopView::showDetail()
{
    const std::optional<QString>& active = m_screen.controller().active();
    // Keeps the present detail while it shows the active recipe, so a refresh for some other
    // reason doesn't throw away its state. m_detail is a QPointer and turns null if the widget is
    // destroyed elsewhere, in which case a new one is made.
    if (!m_split || !active || (m_detail && m_detail->recipeId() == *active))
        return;
    RecipeScreen::Options options;
    options.embedded = true;
    // The callback captures the screen and not this view, so it does not depend on the view that
    // made it.
    RecipeListScreen* screen = &m_screen;
    options.onClose = [screen] { screen->controller().setActive(std::nullopt); };
    m_detail = new RecipeScreen(m_screen.context(), *active, options);
    m_split->setDetail(m_detail);
}

void RecipeListDesktopView::refresh()
{
    const bool canAdd = m_screen.controller().canAdd();
    const QString subtitle = m_screen.cookbookName();
    // The cookbook name counts only in the plain form, since the pane's header doesn't show it.
    if (canAdd != m_canAdd || (!m_paneOpen && subtitle != m_subtitle)) {
        // The header's parts are fixed when made: a new add right or name makes it again.
        m_canAdd = canAdd;
        m_subtitle = subtitle;
        auto* old = layout()->itemAt(0)->widget();
        // Cleared before building: with the old detail still set, showDetail() would find the same
        // recipe id and leave the new split empty.
        m_detail = nullptr;
        m_split = nullptr;
        // The builders set this only with the add right, so without the reset newRecipeControl()
        // would go on returning the old button after the right is lost.
        m_newRecipe = nullptr;
        m_closePane = nullptr;
        QWidget* next = m_paneOpen ? buildPane() : buildPlain();
        layout()->replaceWidget(old, next);
        // Deletion waits for the event loop, so a widget inside the old form whose signal led here
        // is not destroyed during its own handler.
        old->deleteLater();
        if (m_screen.isVisible())
            m_body->setFocus();
        // The new parts were just built from the current state and need no refresh.
        return;
    }
    if (m_toolbar)
        m_toolbar->refresh();
    if (m_body)
        m_body->refresh();
    showDetail();
}

} // namespace quillmere

#include "moc_recipe_list_desktop_view.cpp"
