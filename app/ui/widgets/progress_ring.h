#pragma once

#include "theme/app_colors.h"

#include <QWidget>

#include <functional>

class QTimer;

namespace quillmere {

// The small spinning ring that stands in for a control or a picture while its work runs: an
// open arc in one of the theme's colours, turning while it is shown. Lets the pointer through.
// Owned by its parent; GUI thread.
class ProgressRing final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgressRing)

public:
    using Ink = std::function<QColor(const AppColors&)>;

    ProgressRing(int size, Ink ink, QWidget* parent = nullptr);

    bool isSpinning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Ink m_ink;
    QTimer* m_timer = nullptr;
    int m_angle = 0;
};

} // namespace quillmere
