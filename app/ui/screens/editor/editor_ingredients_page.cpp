/*
 * Lays out the ingredient list with its title row and add buttons, and sends the menu, the buttons
 * and the view's own toggle request to the same few methods. A new line is made in the model
 * first, which answers with its row, and the view then puts the focus there. Whether the list is
 * being sorted is known to the view alone; the page asks it and shows or hides its controls to
 * match.
 */
#include "ui/screens/editor/editor_ingredients_page.h"

#include "l10n/context_catalogue.h"
#include "ui/screens/editor/ingredient_lines_model.h"
#include "ui/screens/editor/ingredient_lines_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

EditorIngredientsPage::EditorIngredientsPage(IngredientLinesModel& model, bool linkingEnabled, QWidget* parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("editorIngredientsPage"));
    const auto l10n = contextCatalogue(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    m_title = new QLabel(l10n->ingredientsTitle());
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    titleRow->addWidget(m_title);
    m_addMenu = new QToolButton;
    m_addMenu->setObjectName(QStringLiteral("ingredientAddMenu"));
    m_addMenu->setIcon(QIcon(QStringLiteral(":/icons/add_circle_outlined.svg")));
    m_addMenu->setIconSize(QSize(22, 22));
    m_addMenu->setToolTip(l10n->addIngredient());
    m_addMenu->setAutoRaise(true);
    m_addMenu->setPopupMode(QToolButton::InstantPopup);
    // The button is made the menu's parent because setMenu() does not take ownership.
    auto* menu = new QMenu(m_addMenu);
    menu->addAction(l10n->addIngredient(), this, &EditorIngredientsPage::addIngredient)
        ->setObjectName(QStringLiteral("ingredient"));
    menu->addAction(l10n->ingredientAddHeader(), this, &EditorIngredientsPage::addHeading)
        ->setObjectName(QStringLiteral("header"));
    m_addMenu->setMenu(menu);
    titleRow->addWidget(m_addMenu);
    titleRow->addStretch(1);
    m_sort = new QPushButton(QIcon(QStringLiteral(":/icons/swap_horiz.svg")), l10n->sortOrder());
    m_sort->setObjectName(QStringLiteral("ingredientSortButton"));
    m_sort->setFlat(true);
    connect(m_sort, &QPushButton::clicked, this, &EditorIngredientsPage::toggleSortMode);
    titleRow->addWidget(m_sort);
    m_done = new QPushButton(QIcon(QStringLiteral(":/icons/check.svg")), l10n->actionDone());
    m_done->setObjectName(QStringLiteral("ingredientSortDone"));
    m_done->setFlat(true);
    connect(m_done, &QPushButton::clicked, this, &EditorIngredientsPage::toggleSortMode);
    titleRow->addWidget(m_done);
    column->addLayout(titleRow);

    m_view = new IngredientLinesView(m_model);
    m_view->setLinkingEnabled(linkingEnabled);
    // The view asks for the switch rather than making it, so that the page's buttons change
    // together with the list.
    connect(m_view, &IngredientLinesView::sortModeToggleRequested, this, &EditorIngredientsPage::toggleSortMode);
    connect(m_view, &IngredientLinesView::linkRecipeRequested, this, &EditorIngredientsPage::linkRecipeRequested);
    column->addWidget(m_view);

    m_addButtons = new QWidget;
    m_addButtons->setObjectName(QStringLiteral("ingredientAddButtons"));
    auto* buttons = new QHBoxLayout(m_addButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* addLine = new QPushButton(QIcon(QStringLiteral(":/icons/add.svg")), l10n->addIngredient());
    addLine->setObjectName(QStringLiteral("addIngredientButton"));
    auto* addHeader = new QPushButton(QIcon(QStringLiteral(":/icons/sort.svg")), l10n->ingredientAddHeader());
    addHeader->setObjectName(QStringLiteral("addHeaderButton"));
    for (QPushButton* button : {addLine, addHeader}) {
        button->setMinimumHeight(44);
        buttons->addWidget(button, 1);
    }
    connect(addLine, &QPushButton::clicked, this, &EditorIngredientsPage::addIngredient);
    connect(addHeader, &QPushButton::clicked, this, &EditorIngredientsPage::addHeading);
    column->addWidget(m_addButtons);
    // Has to come last: it touches the view and the controls made above, and a widget not yet
    // taken in by a layout would open as a window of its own when made visible.
    showMode();
}

// Focus moves at once, but addButtonsWanted() follows 100 ms later. The page is the timer's
// context object, so the call is dropped if the page is destroyed in between.
void EditorIngredientsPage::addIngredient()
{
    const int row = m_model.addIngredient();
    m_view->focusLine(row);
    // The list grows on the next layout; bring the buttons into view once it has.
    QTimer::singleShot(100, this, [this] { Q_EMIT addButtonsWanted(m_addButtons); });
}

void EditorIngredientsPage::addHeading()
{
    // Unlike a new ingredient, a heading does not ask for the add buttons to be brought into view.
    m_view->focusLine(m_model.addHeading());
}

void EditorIngredientsPage::toggleSortMode()
{
    // The view must switch before showMode() runs, as that reads the mode back from it.
    m_view->setSortMode(!m_view->isSortMode());
    showMode();
}

bool EditorIngredientsPage::isSortMode() const
{
    return m_view->isSortMode();
}

void EditorIngredientsPage::showMode()
{
    // Done and the adding controls exclude each other: no line can be added from this page's
    // buttons while sorting, and Sort Order gives way to Done.
    const bool sorting = m_view->isSortMode();
    m_addMenu->setVisible(!sorting);
    m_sort->setVisible(!sorting);
    m_done->setVisible(sorting);
    m_addButtons->setVisible(!sorting);
}

} // namespace quillmere

#include "moc_editor_ingredients_page.cpp"
