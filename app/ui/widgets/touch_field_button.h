#pragma once

#include "ui/widgets/painted_button.h"

namespace quillmere {

// The square button beside a touch search box (filters, sort): an icon, tinted in the accent
// while its panel or filter is active, with a count badge from 1 on. Owned by its parent;
// GUI thread.
class TouchFieldButton final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TouchFieldButton)

public:
    static constexpr int kSide = 46;

    TouchFieldButton(const QString& icon, const QString& tooltip, std::function<void()> action,
        bool active = false, int badgeCount = 0, QWidget* parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);
    int badgeCount() const { return m_badgeCount; }
    void setBadgeCount(int count);
    // The badge text, or empty when no badge shows.
    QString badgeText() const;
    QColor iconColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    bool m_active = false;
    int m_badgeCount = 0;
};

} // namespace quillmere
