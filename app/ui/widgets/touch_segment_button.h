#pragma once

#include "ui/widgets/painted_button.h"

class QVariantAnimation;

namespace quillmere {

// One segment of a TouchSegmented: icon and label, raised on a filled, bordered face while
// selected; the face fades in and out. Announced as a button marked checked when selected.
// Owned by its TouchSegmented; GUI thread.
class TouchSegmentButton final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TouchSegmentButton)

public:
    static constexpr int kHeight = 36;
    static constexpr int kFadeMs = 120;

    TouchSegmentButton(const QString& icon, const QString& label, bool selected,
        std::function<void()> action, QWidget* parent = nullptr);

    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected);
    QColor labelColor() const;
    QColor iconColor() const;
    // The face of the selected look, for the fade.
    QColor faceColor() const;
    QVariantAnimation* fadeAnimation() const { return m_fade; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {} // the owner decides
    void themeChanged() override { updateGeometry(); }

private:
    QString m_icon;
    QString m_label;
    double m_raised = 0; // 0 plain .. 1 selected face
    QVariantAnimation* m_fade = nullptr;
};

} // namespace quillmere
