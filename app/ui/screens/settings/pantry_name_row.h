#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace quillmere {

// One name of the pantry list: a kitchen icon, the name and a small close button, all painted.
// The close button, or dragging the row towards the start past a third of its width (over a
// red band with a bin), removes the name through the action. Owned by the pantry page; UI thread.
class PantryNameRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PantryNameRow)

public:
    static constexpr int kHeight = 48;

    PantryNameRow(const QString& name, std::function<void()> remove, QWidget* parent = nullptr);

    const QString& name() const { return m_name; }
    QRect closeButtonRect() const;
    int dragOffset() const { return m_offset; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_name;
    std::function<void()> m_remove;
    int m_pressX = 0;
    int m_offset = 0;
    bool m_pressed = false;
};

} // namespace quillmere
