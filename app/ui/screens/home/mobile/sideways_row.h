#pragma once

#include <QScrollArea>

class QHBoxLayout;

namespace quillmere {

// One horizontally scrolling row of the mobile home (pills, carousel cards, shelf covers),
// inset by the page inset at both ends. A vertical wheel turn over it is passed on to the page,
// so only sideways gestures scroll the row. Owned by its section; GUI thread.
class SidewaysRow final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SidewaysRow)

public:
    SidewaysRow(int spacing, QWidget* parent = nullptr);

    // Replaces the items; the row takes them over.
    void setItems(const QList<QWidget*>& items);
    void setInset(int inset);
    const QList<QWidget*>& items() const { return m_items; }

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    QWidget* m_strip = nullptr;
    QHBoxLayout* m_layout = nullptr;
    QList<QWidget*> m_items;
};

} // namespace quillmere
