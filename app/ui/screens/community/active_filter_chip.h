#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace quillmere {

// One active filter under the rail: a small pill (radius 16, a half tint of the primary
// container) with an optional icon (12), the label (11, medium, primary) and a close mark (12)
// whose tap removes the filter. Owned by its parent; GUI thread.
class ActiveFilterChip final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ActiveFilterChip)

public:
    ActiveFilterChip(const QString& label, const QString& icon, std::function<void()> onRemove, QWidget* parent = nullptr);

    const QString& label() const { return m_label; }
    QRectF closeRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFont labelFont() const;

    QString m_label;
    QString m_icon;
    std::function<void()> m_onRemove;
};

} // namespace quillmere
