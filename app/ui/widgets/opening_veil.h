#pragma once

#include "ui/widgets/opening_motion.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace quillmere {

class ScrimOverlay;

// Paints an overlay's opening frames over it: the window as it was, the overlay's layer and a
// picture of the card scaled and faded. Widgets cannot be scaled, so the real card stays in
// place underneath, keeping the focus and the keys; clicks pass through to it. The card is drawn
// afresh each frame, so typing during the opening shows. Deletes itself when the motion ends.
// Child of the overlay; UI thread.
class OpeningVeil final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OpeningVeil)

public:
    OpeningVeil(ScrimOverlay& overlay, QWidget& card, QPixmap window, const OpeningMotion& motion);

    // Eased progress from 0 to 1.
    double progress() const { return m_progress; }
    // Where the card is drawn at this progress, in overlay coordinates.
    QRectF cardRect() const;
    // Jumps to the last frame and removes the veil.
    void finish();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScrimOverlay& m_overlay;
    QPointer<QWidget> m_card;
    QPixmap m_window;
    OpeningMotion m_motion;
    QVariantAnimation* m_animation = nullptr;
    double m_progress = 0;
};

} // namespace quillmere
