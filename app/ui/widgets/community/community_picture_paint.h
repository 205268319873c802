#pragma once

#include "services/images/decoded_picture_lru.h"

#include <QColor>
#include <QRectF>

#include <optional>

class QPainter;
class QPainterPath;
class QWidget;

namespace quillmere {

// The paint routines of a community picture, shared by the picture widgets and the painted
// cards (which draw many cards without a widget each): the picture with cover fit, the
// loading box with its ring, the two placeholders, and the glass of the chips drawn from the
// picture's blurred copy. Stateless; GUI thread.
class CommunityPicturePaint final {
public:
    enum class State { loading, shown, placeholder };

    // The theme colours these routines use, read once per paint.
    struct Tones {
        QColor highest;     // surface container, highest
        QColor high;        // surface container, high
        QColor onSurface;
        QColor primary;
        QColor primaryContainer;
        QColor outline;

        static Tones of(const QWidget* widget);
    };

    // The part of `image` that cover fit shows in `box`.
    static QRectF coverSource(const QSizeF& image, const QRectF& box);
    // `iconPlaceholder`: the grey box with the faint restaurant icon; else the shipped
    // placeholder picture, or the gradient with a white icon when that picture is missing.
    // `spinAngle` turns the ring while loading.
    static void paint(QPainter& painter, const QWidget* styleSource, const QRectF& box, State state,
        const DecodedPicture* picture, bool iconPlaceholder, std::optional<double> givenHeight, const Tones& tones,
        int spinAngle = 0);
    static void paintGradientFallback(QPainter& painter, const QWidget* styleSource, const QRectF& box,
        std::optional<double> givenHeight, const Tones& tones);
    // The frosted fill of a chip: the blurred picture behind `shape` (when there is one), then
    // the dark fill 0xA80B0B0C. `pictureBox` is where the picture is drawn.
    static void paintGlass(QPainter& painter, const QPainterPath& shape, const DecodedPicture* picture, const QRectF& pictureBox);
    // The shipped placeholder picture, loaded once; null when it cannot be read.
    static const QImage& placeholderImage();
};

} // namespace quillmere
