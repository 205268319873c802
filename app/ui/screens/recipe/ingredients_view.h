#pragma once

#include "database/recipe_with_children.h"
#include "services/recipe_view/unit_converter.h"
#include "ui/screens/recipe/recipe_view_face.h"
#include "ui/screens/recipe/recipe_rows_view.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QPainter;

namespace quillmere {

class AppContext;
class RecipeImage;

// What the recipe screen hands its ingredients view on every change: the recipe as
// RecipeDao::getRecipeWithChildren read it (the view puts linked lines first, as the screen
// shows them), the screen's scale and conversion choice, the face, whether the view is a column
// of the two-column layout (scrolled by the screen) or a tab page (16 of padding, at most 900
// wide and centred), and the recipe text size.
struct IngredientsViewInputs {
    RecipeWithChildren recipe;
    double scale = 1.0;
    UnitConversion conversion = UnitConversion::none;
    RecipeViewFace face = RecipeViewFace::wide;
    bool column = false;
    double fontScale = 1.0;
};

// The recipe screen's ingredient list: sections under their headings with ticks and folds kept
// in the context's holders per recipe id (so they survive reopening), each line scaled,
// converted and localised, allergen marks from the name and notes, sub-recipe link lines, the
// add-to-shopping button and a trailing section the screen supplies. Rows are painted, not
// made of widgets, so the first paint stays cheap and one selection runs across rows: a drag
// selects, Ctrl+A selects all, Ctrl+C and the context menu copy the lines as shown. Ticks,
// folds, the settings and the text are watched; the rest comes through setInputs. Owned by the
// recipe screen; GUI thread.
class IngredientsView final : public RecipeRowsView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IngredientsView)

public:
    IngredientsView(AppContext& context, IngredientsViewInputs inputs, QWidget* parent = nullptr);
    ~IngredientsView() override;

    void setInputs(IngredientsViewInputs inputs);
    const IngredientsViewInputs& inputs() const { return m_inputs; }
    void setScale(double scale);
    void setConversion(UnitConversion conversion);
    void setFace(RecipeViewFace face);
    void setFontScale(double scale);

    // Shown under the add-to-shopping button (the screen's nutrition section); the view owns it
    // from here on. Null takes the last one away.
    void setTrailingSection(QWidget* section);
    QWidget* trailingSection() const { return m_trailing; }
    // Turns the add-to-shopping button off with a reason in its tooltip, for an app without
    // shopping lists yet; on by default.
    void setAddToShoppingAvailable(bool available, const QString& reasonWhenNot = {});
    QWidget* addToShoppingButton() const { return m_addButton; }

    // Where a point falls, for tests and the context menu; -1 outside every ingredient.
    int ingredientIndexAt(const QPoint& point) const;
    // The tick circle, heading line and link line of the view's rows, in view coordinates;
    // empty when the row or line is not shown.
    QRect tickTarget(const QString& ingredientId) const;
    QRect headingTarget(const QString& headingId) const;
    QRect linkTarget(const QString& ingredientId, int linkIndex) const;
    // The allergen mark of a line; its tooltip names the allergens. Empty without a mark.
    QRect allergenMarkRect(const QString& ingredientId) const;
    // The emoji box of a line; empty when the line is not shown.
    QRect emojiRect(const QString& ingredientId) const;

signals:
    // A link line was tapped; location is "/recipe/<id>", for the router to push.
    void linkedRecipeRequested(const QString& recipeId, const QString& location);
    void addToShoppingListRequested();
    // A tick or fold of this recipe changed through this view.
    void ticksChanged();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layout;

    void rebuild();
    void relayout(int width) const override;
    void fitTrailing() const;
    void trailingChanged();
    int laidOutHeight() const override;
    bool isLaidOut() const override;
    void forgetLayout() const override;
    void placeChildren() override;
    void syncThumbnails();
    void paintAddButton(QPainter& painter, const QRect& box, bool highlighted);
    RecipeViewPointer::Target targetAt(const QPointF& point) const override;
    void activate(const RecipeViewPointer::Target& target) override;

    IngredientsViewInputs m_inputs;
    QPointer<QWidget> m_trailing;
    QWidget* m_addButton = nullptr;
    QList<RecipeImage*> m_thumbnails;
    enum class RowPart { emoji, allergen };
    QRect rowPart(const QString& ingredientId, RowPart part) const;

    mutable std::unique_ptr<Layout> m_layout;
};

} // namespace quillmere
