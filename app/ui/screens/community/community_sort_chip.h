#pragma once

#include "ui/widgets/painted_button.h"

#include <QColor>

class QVariantAnimation;

namespace quillmere {

// A sort choice of the wide layout's filter row: a pill (radius 20) filled in the primary colour
// with bold text when selected, a neutral fill with a faint outline otherwise; its colours move
// over 180 ms. A tap reports even when it is the selected one. Owned by its parent; GUI thread.
class CommunitySortChip final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunitySortChip)

public:
    static constexpr int kFadeMs = 180;

    CommunitySortChip(const QString& label, bool selected, std::function<void()> action, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    const QString& label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    QFont labelFont() const;

    QString m_label;
    bool m_selected = false;
    QVariantAnimation* m_fade = nullptr;
};

} // namespace quillmere
