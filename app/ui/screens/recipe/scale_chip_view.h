#pragma once

#include "ui/widgets/painted_button.h"

class QVariantAnimation;

namespace quillmere {

// One chip of the scale sheet: a pill that moves over 200 ms between its selected look (filled
// in the accent, bold label) and its plain look (surface with a faint outline). The sheet sets
// the selection; a click runs the chip's action. Owned by the sheet; GUI thread.
class ScaleChipView final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScaleChipView)

public:
    static constexpr int kAnimationMs = 200;

    ScaleChipView(const QString& label, bool selected, std::function<void()> action, QWidget* parent = nullptr);

    const QString& label() const { return m_label; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // 0 plain to 1 selected; between while animating.
    double selection() const { return m_selection; }
    QColor fillColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont(bool bold) const;

    QString m_label;
    bool m_selected = false;
    double m_selection = 0.0;
    QVariantAnimation* m_animation = nullptr;
};

} // namespace quillmere
