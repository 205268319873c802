// Paints the app icon (images/icon.png and the splash's images/icon_splash.png), the theme
// banners (images/themes/theme_<name>.png), the starter recipes' pictures
// (images/default_recipes/) and the recipe and cookbook placeholder pictures from the palettes of the colour themes: a soft gradient in the theme's
// colours with a simple motif for each theme. Everything is drawn here; nothing is taken from
// elsewhere. Usage: quillmere_art_gen <images folder>
#include "data/default_recipe_images.h"
#include "data/default_recipes.h"
#include "theme/app_color_theme.h"
#include "theme/color_math.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>

#include <cstdio>

using namespace quillmere;

namespace {

// Banners are 16:9. Shapes scale with the box, but pen widths, star radii and the wave step are
// plain pixels, so a new size also changes how heavy those look beside the rest.
constexpr int kBannerWidth = 480;
constexpr int kBannerHeight = 270;
constexpr int kPlaceholderSide = 400;

QColor alpha(const QColor& color, double opacity)
{
    return color::withOpacity(color, opacity);
}

// Lays the gradient and three glows that the other shapes are painted on. The glow centres use
// only the width and height, so the box has to start at (0, 0), as it does for each caller here.
// The painter is left with no pen and a gradient brush, so whatever draws next must set its own
// brush.
void backdrop(QPainter& p, const QRectF& box, const ThemePalette& pal)
{
    QLinearGradient wash(box.topLeft(), box.bottomRight());
    wash.setColorAt(0.0, pal.background);
    wash.setColorAt(1.0, color::mix(pal.background, pal.primaryContainer, 0.85));
    p.fillRect(box, wash);
    // The tint fades from 35% opacity at the centre to nothing at the radius, so the disc shows no
    // rim.
    const auto glow = [&](QPointF centre, double radius, const QColor& tint) {
        QRadialGradient g(centre, radius);
        g.setColorAt(0.0, alpha(tint, 0.35));
        g.setColorAt(1.0, alpha(tint, 0.0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(centre, radius, radius);
    };
    // On a 480 by 270 banner this one is centred at (408, 27) with radius 243. The parts that fall
    // outside the image are simply cut off.
    glow({box.width() * 0.85, box.height() * 0.1}, box.height() * 0.9, pal.primary);
    glow({box.width() * 0.08, box.height() * 0.95}, box.height() * 0.7, pal.secondary);
    glow({box.width() * 0.5, box.height() * 0.55}, box.height() * 0.35, pal.accent);
}

// Builds a leaf shape pointing straight up from the origin (y grows downwards, hence the negative
// length), then turns it clockwise and moves it to the base. The width is how far the control
// points reach, not the final size: each side bulges to about 0.61 of it, so a width of 100 gives
// a petal some 122 across.
QPainterPath petal(QPointF base, double length, double width, double angleDegrees)
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(width, -length * 0.3, width * 0.6, -length * 0.9, 0, -length);
    path.cubicTo(-width * 0.6, -length * 0.9, -width, -length * 0.3, 0, 0);
    // The order matters: a QTransform applies the last call to the points first, so the petal
    // turns about its own base and only then moves. Swapped, it would swing around the image's
    // corner.
    QTransform t;
    t.translate(base.x(), base.y());
    t.rotate(angleDegrees);
    return t.map(path);
}

// Spreads the petals evenly around the centre, all rooted there: 5 petals stand 72 degrees apart,
// the first pointing up. The heart is drawn last so that it covers the point where they meet.
void flower(QPainter& p, QPointF centre, double size, int petals, const QColor& petalColor, const QColor& heart)
{
    p.setPen(Qt::NoPen);
    p.setBrush(petalColor);
    for (int i = 0; i < petals; ++i)
        p.drawPath(petal(centre, size, size * 0.45, i * 360.0 / petals));
    p.setBrush(heart);
    p.drawEllipse(centre, size * 0.18, size * 0.18);
}

// Draws the theme's emblem over a finished backdrop. Positions are fractions of the box's size, so
// the box must start at (0, 0) here too. The switch has no default: a theme without a case gets
// the backdrop alone.
void motif(QPainter& p, AppColorTheme theme, const QRectF& box, const ThemePalette& pal)
{
    const double w = box.width();
    const double h = box.height();
    const QPointF c(w * 0.5, h * 0.52);
    p.setRenderHint(QPainter::Antialiasing);
    switch (theme) {
    case AppColorTheme::quillmere: { // a quill over a line of ink
        p.setPen(QPen(alpha(pal.titleText, 0.5), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(w * 0.22, h * 0.8), QPointF(w * 0.78, h * 0.8));
        p.setPen(Qt::NoPen);
        p.setBrush(pal.primary);
        p.drawPath(petal(QPointF(w * 0.42, h * 0.78), h * 0.62, h * 0.16, 35));
        p.setPen(QPen(pal.onPrimary, 2));
        // The rib starts at the petal's base and must follow its lean: 0.36h across and 0.5h up is
        // about 36 degrees and 0.62h long, against the petal's 35 degrees and 0.62h. Change both
        // together.
        p.drawLine(QPointF(w * 0.42, h * 0.78), QPointF(w * 0.42 + h * 0.36, h * 0.78 - h * 0.5));
        break;
    }
    case AppColorTheme::custom: { // a painter's palette of dots
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(pal.surface, 0.9));
        p.drawEllipse(c, h * 0.34, h * 0.26);
        const QColor dots[] = {pal.primary, pal.secondary, pal.accent, pal.primaryContainer.darker(130)};
        // The dots sit 0.13h apart and zigzag: even ones 0.06h above the centre, odd ones 0.04h
        // below it. The loop's limit must match the length of the array.
        for (int i = 0; i < 4; ++i) {
            p.setBrush(dots[i]);
            p.drawEllipse(QPointF(c.x() - h * 0.2 + i * h * 0.13, c.y() - h * 0.06 + (i % 2) * h * 0.1), h * 0.05, h * 0.05);
        }
        break;
    }
    case AppColorTheme::forest: { // three pines
        p.setPen(Qt::NoPen);
        const double sizes[] = {0.5, 0.68, 0.42};
        const double xs[] = {0.36, 0.5, 0.64};
        // All three stand on the same ground line and overlap at the foot, so the array order is
        // also the stacking order: the middle pine covers part of the left one, and the right pine
        // covers part of the middle one.
        for (int i = 0; i < 3; ++i) {
            const double s = h * sizes[i];
            const double x = w * xs[i];
            const double base = h * 0.82;
            QPainterPath tree;
            tree.moveTo(x, base - s);
            tree.lineTo(x + s * 0.32, base);
            tree.lineTo(x - s * 0.32, base);
            tree.closeSubpath();
            p.setBrush(i == 1 ? pal.primary : color::mix(pal.primary, pal.secondary, 0.4));
            p.drawPath(tree);
        }
        break;
    }
    case AppColorTheme::ocean: { // rolling waves
        for (int band = 0; band < 3; ++band) {
            QPainterPath wave;
            const double y = h * (0.55 + band * 0.12);
            wave.moveTo(0, y);
            // One wave is about 239 pixels long (38 times 2 pi), so a banner shows two. The band
            // number shifts each wave by one radian so that the crests do not line up. The last
            // point lands on the right edge because 480 divides by the step of 4.
            for (double x = 0; x <= w; x += 4)
                wave.lineTo(x, y + std::sin(x / 38.0 + band) * h * 0.035);
            wave.lineTo(w, h);
            wave.lineTo(0, h);
            wave.closeSubpath();
            p.setPen(Qt::NoPen);
            // Opacity rises from 0.45 through 0.65 to 0.85, so the lower bands, painted later,
            // read as nearer.
            p.setBrush(alpha(band == 2 ? pal.primary : pal.secondary, 0.45 + band * 0.2));
            p.drawPath(wave);
        }
        break;
    }
    case AppColorTheme::sunset: { // a sun on the horizon
        p.setPen(Qt::NoPen);
        p.setBrush(pal.accent);
        p.drawEllipse(QPointF(c.x(), h * 0.72), h * 0.26, h * 0.26);
        p.setPen(QPen(alpha(pal.secondary, 0.8), 4, Qt::SolidLine, Qt::RoundCap));
        // With y growing downwards, angles between 180 and 360 degrees point above the horizon.
        // The rays run from 200 to 338 degrees, the fourth standing almost upright at 269.
        for (int i = 0; i < 7; ++i) {
            const double a = qDegreesToRadians(200.0 + i * 23.0);
            const QPointF from(c.x() + std::cos(a) * h * 0.33, h * 0.72 + std::sin(a) * h * 0.33);
            const QPointF to(c.x() + std::cos(a) * h * 0.42, h * 0.72 + std::sin(a) * h * 0.42);
            p.drawLine(from, to);
        }
        // The sun's centre lies on this rectangle's top edge. Filling it after the sun hides the
        // lower half, which makes the horizon.
        p.fillRect(QRectF(0, h * 0.72, w, h * 0.28), pal.primary);
        break;
    }
    case AppColorTheme::midnight: { // a crescent moon and stars
        QPainterPath moon;
        moon.addEllipse(c, h * 0.22, h * 0.22);
        QPainterPath bite;
        bite.addEllipse(c + QPointF(h * 0.1, -h * 0.06), h * 0.2, h * 0.2);
        p.setPen(Qt::NoPen);
        p.setBrush(pal.accent);
        // Cutting out a slightly smaller circle shifted up and to the right leaves a crescent
        // whose thick side faces down and to the left.
        p.drawPath(moon.subtracted(bite));
        p.setBrush(pal.titleText);
        const QPointF stars[] = {{0.2, 0.2}, {0.3, 0.62}, {0.72, 0.25}, {0.8, 0.7}, {0.62, 0.12}, {0.12, 0.5}};
        for (const QPointF& s : stars)
            p.drawEllipse(QPointF(w * s.x(), h * s.y()), 2.5, 2.5);
        break;
    }
    case AppColorTheme::rose:
        flower(p, c, h * 0.3, 6, pal.primary, pal.accent);
        break;
    case AppColorTheme::frost: { // a snowflake
        p.setPen(QPen(pal.primary, 5, Qt::SolidLine, Qt::RoundCap));
        const double r = h * 0.3;
        // Each arm carries two twigs at 60% of its length, turned 40 degrees to either side. The
        // first arm points right at 0 degrees, so its twigs point to -40 and 40.
        for (int i = 0; i < 6; ++i) {
            const double a = qDegreesToRadians(i * 60.0);
            const QPointF tip(c.x() + std::cos(a) * r, c.y() + std::sin(a) * r);
            p.drawLine(c, tip);
            const QPointF mid(c.x() + std::cos(a) * r * 0.6, c.y() + std::sin(a) * r * 0.6);
            for (const double side : {-1.0, 1.0}) {
                const double b = a + side * qDegreesToRadians(40.0);
                p.drawLine(mid, QPointF(mid.x() + std::cos(b) * r * 0.28, mid.y() + std::sin(b) * r * 0.28));
            }
        }
        break;
    }
    case AppColorTheme::ember: { // a flame
        p.setPen(Qt::NoPen);
        p.setBrush(pal.primary);
        // Both flames stand on the same base point, and the smaller one is painted second so that
        // it shows as the core.
        p.drawPath(petal(QPointF(c.x(), h * 0.86), h * 0.66, h * 0.26, 0));
        p.setBrush(pal.accent);
        p.drawPath(petal(QPointF(c.x(), h * 0.86), h * 0.38, h * 0.14, 0));
        break;
    }
    case AppColorTheme::spring:
        flower(p, c + QPointF(-h * 0.22, 0), h * 0.22, 5, pal.primary, pal.accent);
        flower(p, c + QPointF(h * 0.28, h * 0.1), h * 0.15, 5, pal.secondary, pal.accent);
        break;
    case AppColorTheme::alchemist: { // a round flask with bubbles
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(pal.primary, 0.9));
        p.drawEllipse(QPointF(c.x(), h * 0.64), h * 0.22, h * 0.22);
        p.drawRoundedRect(QRectF(c.x() - h * 0.06, h * 0.2, h * 0.12, h * 0.3), 4, 4);
        p.setBrush(pal.accent);
        // Qt counts chord angles in sixteenths of a degree, anticlockwise from three o'clock. 200
        // degrees plus a span of 140 is the bottom of the circle, closed by a level line at about
        // 0.71h: the liquid's surface. Its radius of 0.2h inside the flask's 0.22h leaves a rim of
        // glass.
        p.drawChord(QRectF(c.x() - h * 0.2, h * 0.44, h * 0.4, h * 0.4), 200 * 16, 140 * 16);
        p.setBrush(alpha(pal.accent, 0.8));
        p.drawEllipse(QPointF(c.x() + h * 0.1, h * 0.14), h * 0.03, h * 0.03);
        p.drawEllipse(QPointF(c.x() - h * 0.05, h * 0.08), h * 0.02, h * 0.02);
        break;
    }
    case AppColorTheme::matcha: { // a tea bowl with steam
        p.setPen(Qt::NoPen);
        p.setBrush(pal.primary);
        // The span of 180 degrees from 180 is the lower half of the circle. Its flat edge lies at
        // 0.6h, where the ellipse below, equally wide, forms the tea's surface. Move the two
        // together.
        p.drawChord(QRectF(c.x() - h * 0.3, h * 0.3, h * 0.6, h * 0.6), 180 * 16, 180 * 16);
        p.setBrush(pal.accent);
        p.drawEllipse(QPointF(c.x(), h * 0.6), h * 0.3, h * 0.05);
        p.setPen(QPen(alpha(pal.secondary, 0.7), 4, Qt::SolidLine, Qt::RoundCap));
        // drawPath also fills open curves, so a leftover accent brush would turn the wisps of
        // steam into solid shapes.
        p.setBrush(Qt::NoBrush);
        for (const double dx : {-0.1, 0.0, 0.1}) {
            QPainterPath steam;
            steam.moveTo(c.x() + h * dx, h * 0.5);
            steam.cubicTo(c.x() + h * (dx - 0.05), h * 0.4, c.x() + h * (dx + 0.05), h * 0.32, c.x() + h * dx, h * 0.22);
            p.drawPath(steam);
        }
        break;
    }
    }
}

// The theme picks both the light palette and the motif. The new image holds undefined pixels, so
// backdrop() has to paint the whole box before motif() draws on it.
QImage banner(AppColorTheme theme)
{
    QImage image(kBannerWidth, kBannerHeight, QImage::Format_ARGB32_Premultiplied);
    const ThemePalette pal = appColorThemeLightPalette(theme);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, kBannerWidth, kBannerHeight);
    backdrop(p, box, pal);
    motif(p, theme, box, pal);
    return image;
}

// A plate with a fork and a knife, or an open book, on the default theme's warm colours.
QImage placeholder(bool recipe)
{
    QImage image(kPlaceholderSide, kPlaceholderSide, QImage::Format_ARGB32_Premultiplied);
    const ThemePalette pal = appColorThemeLightPalette(AppColorTheme::quillmere);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = kPlaceholderSide;
    backdrop(p, QRectF(0, 0, s, s), pal);
    const QPointF c(s / 2, s / 2);
    p.setPen(Qt::NoPen);
    if (recipe) {
        p.setBrush(alpha(pal.surface, 0.95));
        p.drawEllipse(c, s * 0.26, s * 0.26);
        p.setBrush(pal.primaryContainer);
        p.drawEllipse(c, s * 0.18, s * 0.18);
        p.setBrush(pal.primary);
        p.drawRoundedRect(QRectF(s * 0.16, s * 0.3, s * 0.035, s * 0.42), 5, 5);
        // The tines overlap the top of the handle by 16 pixels, so the fork reads as one piece.
        // They start at x 58, 68 and 78, centred on a handle that runs from 64 to 78.
        for (int i = 0; i < 3; ++i)
            p.drawRoundedRect(QRectF(s * 0.145 + i * s * 0.025, s * 0.24, s * 0.012, s * 0.1), 3, 3);
        p.drawRoundedRect(QRectF(s * 0.8, s * 0.26, s * 0.04, s * 0.46), 8, 8);
    } else {
        // Both pages come from the same numbers; the sign mirrors the x offsets about the centre
        // line.
        for (const double side : {-1.0, 1.0}) {
            QPainterPath page;
            page.moveTo(c.x(), s * 0.34);
            page.cubicTo(c.x() + side * s * 0.1, s * 0.3, c.x() + side * s * 0.22, s * 0.3, c.x() + side * s * 0.3, s * 0.32);
            page.lineTo(c.x() + side * s * 0.3, s * 0.68);
            page.cubicTo(c.x() + side * s * 0.22, s * 0.66, c.x() + side * s * 0.1, s * 0.66, c.x(), s * 0.7);
            page.closeSubpath();
            p.setBrush(alpha(pal.surface, 0.95));
            p.drawPath(page);
            p.setPen(QPen(alpha(pal.secondary, 0.6), 3, Qt::SolidLine, Qt::RoundCap));
            for (int line = 0; line < 4; ++line) {
                const double y = s * (0.4 + line * 0.06);
                p.drawLine(QPointF(c.x() + side * s * 0.06, y), QPointF(c.x() + side * s * 0.24, y));
            }
            // Without this the pen for the text lines would outline the second page and the spine.
            p.setPen(Qt::NoPen);
        }
        p.setBrush(pal.primary);
        p.drawRoundedRect(QRectF(c.x() - 2, s * 0.33, 4, s * 0.37), 2, 2);
    }
    return image;
}

// A quill over a line of ink on a warm rounded tile. Transparent outside the tile, so the icon
// can sit on any chrome; views that show it smaller clip it to their own radius.
QImage appIcon()
{
    constexpr int kSide = 512;
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and nothing is painted outside the clip, so the corners
    // need this fill.
    image.fill(Qt::transparent);
    const ThemePalette pal = appColorThemeLightPalette(AppColorTheme::quillmere);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = kSide;
    QPainterPath tile;
    tile.addRoundedRect(QRectF(0, 0, s, s), s * 0.22, s * 0.22);
    // The clip stays on for everything that follows, which lets the plain rectangular fills below
    // take the tile's rounded corners.
    p.setClipPath(tile);
    QLinearGradient wash(QPointF(0, 0), QPointF(s, s));
    wash.setColorAt(0.0, color::mix(pal.primary, pal.accent, 0.25));
    wash.setColorAt(1.0, pal.primary.darker(135));
    p.fillRect(QRectF(0, 0, s, s), wash);
    QRadialGradient glow(QPointF(s * 0.3, s * 0.25), s * 0.6);
    glow.setColorAt(0.0, alpha(pal.onPrimary, 0.22));
    glow.setColorAt(1.0, alpha(pal.onPrimary, 0.0));
    p.fillRect(QRectF(0, 0, s, s), glow);
    p.setPen(QPen(alpha(pal.onPrimary, 0.85), s * 0.035, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.2, s * 0.8), QPointF(s * 0.8, s * 0.8));
    p.setPen(Qt::NoPen);
    p.setBrush(pal.onPrimary);
    const QPointF nib(s * 0.32, s * 0.74);
    p.drawPath(petal(nib, s * 0.66, s * 0.17, 38));
    p.setPen(QPen(pal.primary.darker(120), s * 0.018, Qt::SolidLine, Qt::RoundCap));
    // As in motif(), the rib has to follow the petal: 0.36 across and 0.46 up is 38 degrees, the
    // petal's own angle. It is about 0.58 long against the petal's 0.66, so it stops short of the
    // tip.
    p.drawLine(nib, QPointF(nib.x() + s * 0.36, nib.y() - s * 0.46));
    return image;
}

// A dish seen from above on one theme's colours: a plate, a bowl and a scatter of food in the
// palette's tones, placed from the recipe id so each starter keeps its own picture.
QImage starterPicture(const DefaultRecipeData& recipe, AppColorTheme theme)
{
    constexpr int kWidth = 540;
    constexpr int kHeight = 400;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const ThemePalette pal = appColorThemeLightPalette(theme);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    backdrop(p, QRectF(0, 0, kWidth, kHeight), pal);
    const QPointF c(kWidth / 2.0, kHeight / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(pal.titleText, 0.12));
    // This shadow goes down before the plate, which has the same radius, so only the offset sliver
    // shows.
    p.drawEllipse(c + QPointF(6, 10), 150, 150);
    p.setBrush(alpha(pal.surface, 0.97));
    p.drawEllipse(c, 150, 150);
    p.setBrush(color::mix(pal.surface, pal.primaryContainer, 0.35));
    p.drawEllipse(c, 112, 112);
    // The id seeds the generator, and each random value below comes from this one sequence.
    // Adding, removing or reordering a draw therefore changes the rest of every starter picture.
    QRandomGenerator random(qHash(QString::fromUtf8(recipe.id)));
    const QList<QColor> tones{pal.primary, pal.secondary, pal.accent, pal.primary.darker(130), pal.secondary.lighter(120)};
    for (int i = 0; i < 46; ++i) {
        const double angle = random.generateDouble() * 2 * M_PI;
        // The square root spreads the pieces evenly over the disc; a plain random radius would
        // crowd them in the middle. A draw of 0.25 gives 46, half the reach, and that inner circle
        // is a quarter of the area. With a reach of 92 and pieces under 23 long, the food stays
        // inside the bowl's radius of 112.
        const double reach = std::sqrt(random.generateDouble()) * 92;
        const QPointF at = c + QPointF(std::cos(angle) * reach, std::sin(angle) * reach);
        const double size = 7 + random.generateDouble() * 16;
        p.setBrush(alpha(tones.at(int(random.bounded(int(tones.size())))), 0.85));
        // The saved state keeps each piece's move and turn from adding to the next one's.
        p.save();
        p.translate(at);
        p.rotate(random.generateDouble() * 180);
        p.drawRoundedRect(QRectF(-size / 2, -size / 3, size, size * 0.66), size * 0.3, size * 0.3);
        p.restore();
    }
    p.setBrush(pal.onPrimary);
    for (int i = 0; i < 9; ++i) {
        // The grains fall in a square of side 150 around the centre. Its corners are about 106
        // away, still inside the bowl.
        const QPointF at = c + QPointF(random.generateDouble() * 150 - 75, random.generateDouble() * 150 - 75);
        p.drawEllipse(at, 2.5, 2.5);
    }
    p.setPen(QPen(pal.primary.darker(120), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() + 175, c.y() - 110), QPointF(c.x() + 175, c.y() + 120));
    return image;
}

// Creates the folders above the file first, so subfolders such as themes need not exist yet. A
// failed write is reported on stderr and returned, and the caller carries on.
bool save(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    return false;
}

} // namespace

// Returns 2 for a wrong call, 1 if at least one picture could not be written and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <images folder>\n", argv[0]);
        return 2;
    }
    // Must come before the QGuiApplication, which picks its platform when constructed. The
    // offscreen one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = save(appIcon(), out.filePath(QStringLiteral("icon.png")));
    // &= always evaluates its right side, so one failed file does not keep the later ones from
    // being written.
    ok &= save(appIcon(), out.filePath(QStringLiteral("icon_splash.png")));
    const QList<AppColorTheme> themes = allAppColorThemes();
    int index = 0;
    for (const DefaultRecipeData& recipe : defaultRecipes()) {
        // section() from index 2 drops the first two parts of the path: a/b/c/d.png becomes
        // c/d.png, which is then placed under the output folder.
        const QString asset = defaultRecipeImageAsset(QString::fromUtf8(recipe.id)).value_or(QString());
        // The recipes take the themes in turn and start over when these run out, so reordering
        // either list recolours the pictures. The theme list must not be empty, since its size is
        // the divisor.
        ok &= save(starterPicture(recipe, themes.at(index++ % themes.size())),
            out.filePath(asset.section(QLatin1Char('/'), 2)));
    }
    for (const AppColorTheme theme : allAppColorThemes())
        ok &= save(banner(theme), out.filePath(QStringLiteral("themes/theme_%1.png").arg(appColorThemeName(theme))));
    ok &= save(placeholder(true), out.filePath(QStringLiteral("recipe_placeholder_normal.png")));
    ok &= save(placeholder(false), out.filePath(QStringLiteral("cookbook_placeholder_normal.png")));
    return ok ? 0 : 1;
}
