#pragma once

#include "ui/widgets/painted_button.h"

class QPainter;
class QRectF;
class QVariantAnimation;

namespace quillmere {

// The ground of the wizard's choices (mood tiles, category chips, source cards): a painted
// button that is chosen or not, moving between the two over 150 ms. Subclasses paint their
// content over the frame it paints. Owned by its page; GUI thread.
class CravingChoiceButton : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CravingChoiceButton)

public:
    static constexpr int kSelectMs = 150;

    explicit CravingChoiceButton(std::function<void()> action, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // 0 unchosen to 1 chosen, following the change.
    double selection() const { return m_selection; }
    QVariantAnimation* selectAnimation() const { return m_animation; }

protected:
    // A chosen control is drawn this much larger, about its centre.
    void scaleForSelection(QPainter& painter, double growth) const;
    // The rounded frame: surface or accent tint, a hairline or an accent border.
    void paintFrame(QPainter& painter, const QRectF& box, double radius) const;
    // A round accent badge with a check mark.
    void paintCheckBadge(QPainter& painter, const QRectF& box) const;

private:
    bool m_selected = false;
    double m_selection = 0;
    QVariantAnimation* m_animation = nullptr;
};

} // namespace quillmere
