#pragma once

#include "ui/widgets/opening_motion.h"
#include "ui/widgets/panel_shadow.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace quillmere {

class OpeningVeil;

// The window-wide layer under the palette and the cheat sheet: a picture of the window taken
// once when it opens, blurred, under the theme's scrim at 32%. The blur is done once on the
// picture, so nothing below is re-rendered while the overlay is up. A press outside the card
// (any child) reports backdropPressed. Covers its parent and follows its size. Owned by its
// parent; UI thread.
class ScrimOverlay final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScrimOverlay)

public:
    ScrimOverlay(QWidget* parent, double blurSigma);

    const QPixmap& backdrop() const { return m_backdrop; }
    // Casts a soft shadow under the card (a child) wherever it is placed.
    void setShadowedCard(QWidget* card, double cornerRadius);

    // Brings the card in with `motion` (a veil paints the frames over the real card); once.
    void playOpening(const OpeningMotion& motion);
    // Ends an opening under way at its last frame. Tests call it before they read pixels: until
    // then the veil paints over the card.
    void finishOpening();
    OpeningVeil* openingVeil() const;

    // The blurred picture under the scrim, and with `withShadow` the card's shadow where it is.
    void paintLayer(QPainter& painter, bool withShadow) const;
    // The card's shadow around `card` (overlay coordinates).
    void paintCardShadow(QPainter& painter, const QRectF& card) const;

    // A Gaussian-like blur (three box passes) of an image; sigma in device pixels.
    static QImage blurred(const QImage& image, double sigma);

signals:
    void backdropPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_backdrop;
    // The window as it was, kept only until an opening takes it.
    QPixmap m_window;
    QPointer<OpeningVeil> m_veil;
    QPointer<QWidget> m_card;
    std::optional<PanelShadow> m_shadow;
};

} // namespace quillmere
