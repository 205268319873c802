#pragma once

#include "data/app_enums.h"

#include <QWidget>

#include <array>
#include <functional>

class QVariantAnimation;

namespace quillmere {

// The appearance page's theme mode control: a card of three options of equal width (system,
// light, dark), each its icon over its label; the chosen one is filled with the primary container,
// the fill moving over 200 ms. A click gives its mode to the page, also when it is the chosen one.
// Owned by the page; UI thread.
class ThemeModeSelector final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThemeModeSelector)

public:
    ThemeModeSelector(ThemeMode current, std::function<void(ThemeMode)> choose, QWidget* parent = nullptr);

    ThemeMode mode() const { return m_mode; }
    void setMode(ThemeMode mode);
    QRectF optionRect(ThemeMode mode) const;
    // How far each option is filled, 0 to 1, in the order system, light, dark.
    double fill(ThemeMode mode) const;
    QVariantAnimation* animation() const { return m_animation; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void(ThemeMode)> m_choose;
    ThemeMode m_mode;
    ThemeMode m_previous;
    // 0 at the previous option, 1 at the current one.
    double m_progress = 1;
    QVariantAnimation* m_animation = nullptr;
};

} // namespace quillmere
