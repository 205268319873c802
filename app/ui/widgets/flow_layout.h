#pragma once

#include <QLayout>
#include <QList>

namespace quillmere {

// Lays its widgets out left to right and starts a new run when the next one does not fit, so
// rows of chips or swatches wrap with the width they are given. Each item keeps its size hint,
// cut to the width when it is wider. Owned by its widget; GUI thread.
class FlowLayout final : public QLayout {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FlowLayout)

public:
    FlowLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

    // Removes and deletes every widget it holds.
    void clear();

private:
    // Places the items in rect (or only measures when apply is false); the height they take.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    int m_horizontal = 0;
    int m_vertical = 0;
};

} // namespace quillmere
