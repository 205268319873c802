#pragma once

#include <QListView>
#include <QPointer>

namespace quillmere {

class IngredientLineDelegate;
class IngredientLineEdit;
class IngredientLinesModel;

// The list of the editor's ingredient lines over their model: painted rows with one live field
// on the current line, which keeps its focus and cursor while lines are added, removed, moved
// or pasted around it. Outside sort mode it is as tall as its rows (the page scrolls); in sort
// mode the same model is shown as dense tiles to drag, in a box 60 % of the window high held to
// 280..620. It paints no background (it sits on the page). While every row is alike (no
// heading, no linked recipe, not sort mode) the rows are laid out without asking the delegate for
// each and painted by the list itself, stacked from the first row's box; they are laid out again
// whenever they stop or start being alike. Owned by the ingredients page; UI thread.
class IngredientLinesView final : public QListView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IngredientLinesView)

public:
    static constexpr int kSortBoxMin = 280;
    static constexpr int kSortBoxMax = 620;

    IngredientLinesView(IngredientLinesModel& model, QWidget* parent = nullptr);

    void setSortMode(bool on);
    bool isSortMode() const { return m_sortMode; }
    // "Link Recipe" is offered only for a recipe that is already stored.
    void setLinkingEnabled(bool enabled) { m_linkingEnabled = enabled; }
    // While the link screen cannot open, the entry is shown disabled with this reason.
    void setLinkingUnavailableReason(const QString& reason) { m_linkingReason = reason; }
    // Makes the row current and puts the cursor at the end of its field.
    void focusLine(int row);
    // The live field, on the current line; null in sort mode or with no current line.
    IngredientLineEdit* liveEditor() const;
    // The row's menu, built but not shown (the tests read its entries).
    QMenu* makeMenu(int row);
    // The height of the sort box for a window of that height.
    static int sortBoxHeight(int windowHeight);

signals:
    void linkRecipeRequested(const QString& lineId, const QString& text);
    void sortModeToggleRequested();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void openLiveEditor();
    void fitHeight();
    void pasteLines(int row, const QString& wholeText);
    void paintAlikeRows(const QRect& area, QStyleOptionViewItem& option);

    IngredientLinesModel& m_model;
    IngredientLineDelegate* m_delegate = nullptr;
    QPersistentModelIndex m_editing;
    QPointer<QWidget> m_watchedWindow;
    bool m_sortMode = false;
    bool m_linkingEnabled = false;
    QString m_linkingReason;
};

} // namespace quillmere
