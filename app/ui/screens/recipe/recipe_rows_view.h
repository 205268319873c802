#pragma once

#include "ui/screens/recipe/recipe_mark_motion.h"
#include "ui/screens/recipe/recipe_view_pointer.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace quillmere {

class AppContext;
class RecipeTextSurface;

// What the recipe screen's painted lists share: one text surface across the rows, so a drag
// selects, a double click selects a word, Ctrl+A selects all, and Ctrl+C and the context menu copy the lines as shown; a height
// that follows the width; and a new layout after a tick or fold, or a palette, font or style
// change. A subclass lays its rows out on the surface and says what a point hits. GUI thread.
class RecipeRowsView : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeRowsView)

public:
    ~RecipeRowsView() override;

    // Every text line as shown, top to bottom.
    QStringList shownLines() const;
    QString selectedText() const;
    void selectAll();
    void clearSelection();
    // Puts the selection on the clipboard; nothing without a selection.
    void copySelection() const;
    // Whether a tick or a section arrow is still turning towards its state.
    bool marksMoving() const { return m_marks.isMoving(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    RecipeRowsView(AppContext& context, QWidget* parent);

    // Lays the rows out for `width` (420 when not positive) unless they are laid out for it.
    virtual void relayout(int width) const = 0;
    virtual int laidOutHeight() const = 0;
    // Whether the rows are laid out for some width now.
    virtual bool isLaidOut() const = 0;
    // Makes the next relayout run in full whatever the width.
    virtual void forgetLayout() const = 0;
    virtual void placeChildren() = 0;
    virtual RecipeViewPointer::Target targetAt(const QPointF& point) const = 0;
    virtual void activate(const RecipeViewPointer::Target& target) = 0;

    void relayoutNow();
    // Called at the end of a paint: keeps repainting while a mark painted at m_marks moves.
    void followMarks();

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    AppContext& m_context;
    std::unique_ptr<RecipeTextSurface> m_text;
    RecipeMarkMotion m_marks;

private:
    std::unique_ptr<RecipeViewPointer> m_pointer;
    QTimer* m_markFrames = nullptr;
};

} // namespace quillmere
