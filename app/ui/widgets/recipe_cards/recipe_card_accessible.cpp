/*
 * Presents a painted grid to assistive tools as a list with one child per model row. Qt's factory
 * builds the grid's interface, which makes card interfaces on demand and registers them with
 * QAccessible. A card stores only its recipe id and looks its row up for each answer, so
 * reordering the list needs no update here.
 */
#include "ui/widgets/recipe_cards/recipe_card_accessible.h"

#include "ui/widgets/recipe_cards/recipe_card_grid.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"

#include <QWidget>
#include <QWindow>

namespace quillmere {

namespace {

QAccessibleInterface* gridFactory(const QString&, QObject* object)
{
    // Null for any other object lets Qt go on to its other factories.
    if (auto* grid = qobject_cast<RecipeCardGrid*>(object))
        return new RecipeCardGridAccessible(grid);
    return nullptr;
}

} // namespace

RecipeCardGridAccessible::RecipeCardGridAccessible(RecipeCardGrid* grid)
    : QAccessibleWidget(grid, QAccessible::List)
{
}

// Registered interfaces belong to QAccessible's registry, so the cards are deleted through it by
// id and not with delete.
RecipeCardGridAccessible::~RecipeCardGridAccessible()
{
    for (const QAccessible::Id id : std::as_const(m_cards))
        QAccessible::deleteAccessibleInterface(id);
}

void RecipeCardGridAccessible::install()
{
    // The static's initialiser runs once, so later calls do not add the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

RecipeCardGrid* RecipeCardGridAccessible::grid() const
{
    return static_cast<RecipeCardGrid*>(widget());
}

int RecipeCardGridAccessible::childCount() const
{
    const RecipeListModel* model = grid()->recipeModel();
    return model ? model->rowCount() : 0;
}

QAccessibleInterface* RecipeCardGridAccessible::child(int index) const
{
    const RecipeListModel* model = grid()->recipeModel();
    const RecipeSummary* recipe = model ? model->recipeAt(index) : nullptr;
    if (!recipe)
        return nullptr;
    // The map is keyed by recipe, not by row, so a card that moves keeps its interface. An entry
    // stays after its recipe leaves the list; the card then reports itself invalid, and serves
    // again if the recipe returns.
    if (const auto known = m_cards.constFind(recipe->id); known != m_cards.cend())
        return QAccessible::accessibleInterface(*known);
    auto* card = new RecipeCardAccessible(grid(), recipe->id);
    m_cards.insert(recipe->id, QAccessible::registerAccessibleInterface(card));
    return card;
}

int RecipeCardGridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* card = dynamic_cast<const RecipeCardAccessible*>(child);
    const RecipeListModel* model = grid()->recipeModel();
    return card && model ? model->rowOf(card->recipeId()) : -1;
}

QAccessibleInterface* RecipeCardGridAccessible::childAt(int x, int y) const
{
    // Tools ask in screen coordinates, while indexAt expects those of the viewport. A point
    // between cards has no valid index and gives null.
    const QPoint local = grid()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = grid()->indexAt(local);
    return index.isValid() ? child(index.row()) : nullptr;
}

RecipeCardAccessible::RecipeCardAccessible(RecipeCardGrid* grid, QString recipeId)
    : m_grid(grid), m_recipeId(std::move(recipeId))
{
}

// Gives -1 when the grid is destroyed, has no model or no longer lists the recipe. A row of zero
// or more therefore proves that grid and model exist, which text, rect and state rely on before
// using them.
int RecipeCardAccessible::row() const
{
    const RecipeListModel* model = m_grid ? m_grid->recipeModel() : nullptr;
    return model ? model->rowOf(m_recipeId) : -1;
}

bool RecipeCardAccessible::isValid() const
{
    return row() >= 0;
}

QWindow* RecipeCardAccessible::window() const
{
    // windowHandle belongs to the top-level widget and is null until that has a native window.
    return m_grid ? m_grid->window()->windowHandle() : nullptr;
}

QAccessibleInterface* RecipeCardAccessible::parent() const
{
    return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
}

QString RecipeCardAccessible::text(QAccessible::Text kind) const
{
    const int at = row();
    // Only the name is answered; a description, value or other kind comes back empty.
    if (kind != QAccessible::Name || at < 0)
        return {};
    return m_grid->recipeModel()->index(at).data(Qt::AccessibleTextRole).toString();
}

QRect RecipeCardAccessible::rect() const
{
    const int at = row();
    if (at < 0)
        return {};
    const QRect box = m_grid->visualRect(m_grid->recipeModel()->index(at));
    // visualRect is relative to the viewport, so only the corner needs mapping to the screen; the
    // size stays.
    return QRect(m_grid->viewport()->mapToGlobal(box.topLeft()), box.size());
}

QAccessible::State RecipeCardAccessible::state() const
{
    QAccessible::State state;
    const int at = row();
    if (at < 0) {
        state.invalid = true;
        return state;
    }
    const QModelIndex index = m_grid->recipeModel()->index(at);
    // Outside selection mode a card is reported as neither selectable nor checkable, and a
    // selected flag left in the model is not passed on.
    const bool selecting = index.data(RecipeListModel::SelectionModeRole).toBool();
    state.focusable = true;
    state.selectable = selecting;
    state.checkable = selecting;
    state.selected = selecting && index.data(RecipeListModel::SelectedRole).toBool();
    state.checked = state.selected;
    // A card scrolled out of the viewport stays a valid child and is only marked invisible and
    // offscreen.
    state.invisible = !m_grid->viewport()->rect().intersects(m_grid->visualRect(index));
    state.offscreen = state.invisible;
    return state;
}

} // namespace quillmere
