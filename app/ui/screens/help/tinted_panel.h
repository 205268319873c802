#pragma once

#include "theme/app_colors.h"

#include <QWidget>

#include <functional>

namespace quillmere {

// A rounded panel filled with a soft top-to-bottom gradient of one colour, read from the theme at
// every paint so it follows theme changes; the help pages' banners, header panels, tip boxes and
// pills. Lays out nothing itself: the caller gives it a layout. Owned by its parent; GUI thread.
class TintedPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TintedPanel)

public:
    using Ink = std::function<QColor(const AppColors&)>;
    struct Look {
        double topOpacity = 0.12;
        double bottomOpacity = 0.04;
        double radius = 16;
        double borderOpacity = 0; // 0: no border
    };

    TintedPanel(Ink tint, Look look, QWidget* parent = nullptr);

    QColor tintColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Ink m_tint;
    Look m_look;
};

} // namespace quillmere
