#pragma once

#include <QWidget>

#include <functional>

namespace quillmere {

// The last row of a day's meal list: a plus and "Add Meal", accent-tinted while the pointer is
// over it. Without an action it is drawn muted, ignores clicks and says why in its tooltip.
// Owned by its day list; GUI thread.
class AddMealRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddMealRow)

public:
    static constexpr int kHeight = 34;

    // No action: the row waits for the add-meal sheet; `reason` is its tooltip.
    AddMealRow(const QString& label, std::function<void()> action, const QString& reason, QWidget* parent = nullptr);

    bool isHovered() const { return m_hovered; }
    bool isActive() const { return bool(m_action); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_label;
    std::function<void()> m_action;
    bool m_hovered = false;
};

} // namespace quillmere
