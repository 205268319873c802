#pragma once

#include "database/recipe_with_children.h"
#include "ui/screens/recipe/recipe_view_face.h"
#include "ui/screens/recipe/recipe_rows_view.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace quillmere {

class AppContext;

// What the recipe screen hands its instructions view: the recipe as RecipeDao::
// getRecipeWithChildren read it (its steps, its notes, and the names of its ingredient lines that
// step quantities are scaled by), the screen's scale, the face, the column flag (see
// IngredientsViewInputs) and the recipe text size.
struct InstructionsViewInputs {
    RecipeWithChildren recipe;
    double scale = 1.0;
    RecipeViewFace face = RecipeViewFace::wide;
    bool column = false;
    double fontScale = 1.0;
};

// The recipe screen's steps: sections under their headings, numbered from 1 in each section,
// quantities in the text scaled, ticks and folds in the context's holders per recipe id, each
// step's photo (a server key through RecipeImage, a file or web picture that opens the
// full-screen viewer on a tap; a missing file leaves no gap) and the recipe's notes box. Rows are
// painted, and one selection runs across steps and notes: a drag selects, Ctrl+A selects all,
// Ctrl+C and the context menu copy the lines as shown. Owned by the recipe screen; GUI thread.
class InstructionsView final : public RecipeRowsView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstructionsView)

public:
    InstructionsView(AppContext& context, InstructionsViewInputs inputs, QWidget* parent = nullptr);
    ~InstructionsView() override;

    void setInputs(InstructionsViewInputs inputs);
    const InstructionsViewInputs& inputs() const { return m_inputs; }
    void setScale(double scale);
    void setFace(RecipeViewFace face);
    void setFontScale(double scale);

    // The badge of a step and the line of a heading, in view coordinates; empty when not shown.
    QRect badgeTarget(const QString& stepId) const;
    QRect headingTarget(const QString& headingId) const;
    // The photo of a step; empty when the step shows none.
    QRect photoRect(const QString& stepId) const;

signals:
    // A local or web step photo was tapped; the view opens the full-screen viewer itself with
    // the tag "step_image_<reference>" and tells the screen.
    void stepPhotoRequested(const QString& tag, const QString& reference);
    void ticksChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layout;

    void rebuild();
    void relayout(int width) const override;
    int laidOutHeight() const override;
    bool isLaidOut() const override;
    void forgetLayout() const override;
    void syncPhotos();
    void placeChildren() override;
    RecipeViewPointer::Target targetAt(const QPointF& point) const override;
    void activate(const RecipeViewPointer::Target& target) override;

    InstructionsViewInputs m_inputs;
    QList<QWidget*> m_photos; // one per step, null for a step without a photo
    QStringList m_photoReferences;
    mutable std::unique_ptr<Layout> m_layout;
};

} // namespace quillmere
