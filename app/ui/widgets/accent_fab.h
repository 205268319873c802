#pragma once

#include "ui/widgets/painted_button.h"

class QVariantAnimation;

namespace quillmere {

// The floating add button of the narrow layouts: an accent pill with an icon and, when
// extended, its label. Extending and collapsing animate its width. Owned by the page that
// floats it; GUI thread.
class AccentFab final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccentFab)

public:
    static constexpr int kHeight = 56;
    static constexpr int kResizeMs = 260;

    AccentFab(const QString& icon, const QString& label, bool extended, std::function<void()> action,
        QWidget* parent = nullptr);

    bool isExtended() const { return m_extended; }
    // Extends or collapses, animating from the width shown now.
    void setExtended(bool extended);
    // The width of the collapsed or extended form.
    int targetWidth(bool extended) const;
    QVariantAnimation* resizeAnimation() const { return m_animation; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void themeChanged() override;

private:
    void applyShadow();

    QString m_icon;
    QString m_label;
    bool m_extended = false;
    int m_width = 0;
    QVariantAnimation* m_animation = nullptr;
};

} // namespace quillmere
