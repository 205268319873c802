#pragma once

#include "theme/app_colors.h"
#include "ui/widgets/painted_button.h"

#include <functional>

namespace quillmere {

class ElidedLabel;

// A tile of the wide help page: a tinted square holding the icon in the card's colour, the
// title above the subtitle, and a chevron. The whole tile is the tap target. Owned by the help
// page; GUI thread.
class SupportCard final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SupportCard)

public:
    using Ink = std::function<QColor(const AppColors&)>;

    SupportCard(const QString& icon, Ink color, const QString& title, const QString& subtitle,
        std::function<void()> action, QWidget* parent = nullptr);

    ElidedLabel* titleLabel() const { return m_title; }
    ElidedLabel* subtitleLabel() const { return m_subtitle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    Ink m_color;
    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_subtitle = nullptr;
};

} // namespace quillmere
