/*
 * Plays the opening animation on three clocks and hands the page over to home when the main one
 * ends. The constructor reports the splash to the link handler, starts the master clock and arms
 * two timers for glow and shimmer; a new value from a clock asks for a repaint. paintEvent() turns
 * the clocks' values into a SplashTimeline and paints a column of fixed design size, scaled to
 * fit, through paintIcon(), paintTitle() and paintOrnament(). finish() and the destructor share
 * m_finished, so the handler is told once that the splash is over.
 */
#include "ui/screens/splash/splash_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "router/app_router.h"
#include "router/route_table.h"
#include "theme/bundled_assets.h"
#include "ui/screens/splash/splash_timeline.h"
#include "ui/shell/deep_link_handler.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>

namespace quillmere {

namespace {

// Heights of the column's parts before scaling. columnNaturalSize() adds them up and paintEvent()
// steps down by them, so a part added in one must be added in the other or the column is no longer
// centred.
constexpr double kIconBlock = 300;
constexpr double kGapAfterIcon = 36;
constexpr double kGapAfterTitle = 14;
constexpr double kOrnamentHeight = 16;
constexpr double kGapAfterOrnament = 14;

const QColor kParchment = QColor::fromRgba(0xFFEEBE8D);
const QColor kGold = QColor::fromRgba(0xFFFFD700);
const QColor kAmber = QColor::fromRgba(0xFFE8A850);
const QColor kTitleBrown = QColor::fromRgba(0xFF5D3A1A);
const QColor kGoldBrown = QColor::fromRgba(0xFF8B6914);
const QColor kTaglineBrown = QColor::fromRgba(0xFF7A5030);

// Multiplies the alpha the colour already has instead of replacing it, so fades stack: 0.5 faded
// by 0.5 gives 0.25.
QColor faded(QColor color, double opacity)
{
    color.setAlphaF(float(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return color;
}

QFont titleFont()
{
    QFont font(QStringLiteral("Uncial Antiqua"));
    font.setPixelSize(44);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    return font;
}

QFont taglineFont()
{
    QFont font(QStringLiteral("Cormorant Garamond"));
    font.setPixelSize(17);
    font.setItalic(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    return font;
}

double titleLineHeight()
{
    // 44 is the pixel size in titleFont() and must change with it; a line comes to 48.4.
    return 44 * 1.1;
}

// A soft glow around a circle, as a ring of gradient beyond its edge.
void paintGlow(QPainter& p, QPointF centre, double radius, const QColor& color, double blur, double spread)
{
    // With radius 140, spread 15 and blur 60 the gradient reaches 215 out, and its full colour
    // lies at (155 - 30) / 215 = 0.58, that is 125 from the centre.
    const double outer = radius + spread + blur;
    QRadialGradient gradient(centre, outer);
    const double edge = (radius + spread - blur * 0.5) / outer;
    gradient.setColorAt(0.0, faded(color, 0.0));
    // A tiny circle has its edge near the centre: radius 1.25, blur 4 and spread 1 give 0.04, so
    // this stop would be negative, which QGradient rejects.
    gradient.setColorAt(std::max(0.0, edge - 0.05), faded(color, 0.0));
    gradient.setColorAt(std::clamp(edge, 0.0, 1.0), color);
    gradient.setColorAt(1.0, faded(color, 0.0));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(centre, outer, outer);
}

void paintSparkleIcon(QPainter& p, QPointF centre, double size, const QColor& color)
{
    const double r = size / 2;
    QPainterPath star;
    star.moveTo(centre.x(), centre.y() - r);
    // The control point of each side is the centre, which pulls the side inwards and leaves four
    // sharp points.
    star.quadTo(centre, QPointF(centre.x() + r, centre.y()));
    star.quadTo(centre, QPointF(centre.x(), centre.y() + r));
    star.quadTo(centre, QPointF(centre.x() - r, centre.y()));
    star.quadTo(centre, QPointF(centre.x(), centre.y() - r));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(star);
}

} // namespace

SplashScreen::SplashScreen(DeepLinkHandler& links, AppRouter& router, QWidget* parent)
    : QWidget(parent), m_links(links), m_router(router)
{
    setObjectName(QStringLiteral("splashScreen"));
    // Qt no longer clears the widget before a paint, so paintEvent() has to cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_icon = BundledAssets::loadImage(QStringLiteral("assets/images/icon_splash.png"));
    m_links.setSplashShowing(true);

    const auto repaint = [this] { update(); };
    m_master = new QVariantAnimation(this);
    m_master->setStartValue(0.0);
    m_master->setEndValue(1.0);
    m_master->setDuration(SplashTimeline::kDurationMs);
    connect(m_master, &QVariantAnimation::valueChanged, this, repaint);
    // The end of this clock is the one way to finish(); the other two clocks just cause repaints.
    connect(m_master, &QVariantAnimation::finished, this, &SplashScreen::finish);

    m_glow = new QVariantAnimation(this);
    // There and back is one loop: 0 -> 1 -> 0.
    m_glow->setStartValue(0.0);
    m_glow->setKeyValueAt(0.5, 1.0);
    m_glow->setEndValue(0.0);
    // One loop takes 4000 ms. It repeats without end and stops when the page, its parent, is
    // deleted.
    m_glow->setDuration(2 * SplashTimeline::kGlowLegMs);
    m_glow->setLoopCount(-1);
    connect(m_glow, &QVariantAnimation::valueChanged, this, repaint);

    m_shimmer = new QVariantAnimation(this);
    m_shimmer->setStartValue(0.0);
    m_shimmer->setEndValue(1.0);
    // Started 1100 ms in, the sweep would run to 2900, past the master clock's 2800, so the page
    // leaves shortly before it is done; exitFade() is down to 0 by then.
    m_shimmer->setDuration(SplashTimeline::kShimmerMs);
    connect(m_shimmer, &QVariantAnimation::valueChanged, this, repaint);

    m_master->start();
    // Timers owned by the page: a splash that is gone starts nothing.
    QTimer::singleShot(SplashTimeline::kGlowStartMs, this, &SplashScreen::startGlow);
    QTimer::singleShot(SplashTimeline::kShimmerStartMs, this, &SplashScreen::startShimmer);
}

SplashScreen::~SplashScreen()
{
    // Gone before the end: the held link is left unopened.
    if (!m_finished)
        m_links.setSplashShowing(false);
}

void SplashScreen::startGlow()
{
    m_glow->start();
}

void SplashScreen::startShimmer()
{
    m_shimmer->start();
}

void SplashScreen::finish()
{
    if (m_finished)
        return;
    // Set before the router is called: the destructor that go() brings about must not report the
    // end again.
    m_finished = true;
    const std::optional<QString> held = m_links.takeHeldRoute();
    m_links.setSplashShowing(false);
    // The router is the application's; this page is deleted by the go below.
    AppRouter* router = &m_router;
    // No member may be touched from here on; router and held are locals for that reason.
    router->go(routeLocation(Route::Home));
    if (held) {
        QPointer<AppRouter> guard(router);
        // Runs on a later turn of the event loop, after go() has returned, so the link lands on
        // top of home. The router is the timer's context, because a timer tied to this page would
        // be dropped with it.
        QTimer::singleShot(0, router, [guard, route = *held] {
            if (guard)
                guard->push(route);
        });
    }
}

// Size at scale 1. The width is the widest of the icon and the three texts; the height is 300 + 36
// + 96.8 + 14 + 16 + 14 = 476.8 plus the tagline's line. Texts are looked up and measured on each
// call, so no stored size can go stale.
QSize SplashScreen::columnNaturalSize() const
{
    const auto l10n = contextCatalogue(this);
    const QFontMetricsF title(titleFont());
    const QFontMetricsF tagline(taglineFont());
    const double width = std::max({kIconBlock, title.horizontalAdvance(l10n->splashRecipe()),
        title.horizontalAdvance(l10n->splashQuillmere()), tagline.horizontalAdvance(l10n->splashTagline())});
    const double height = kIconBlock + kGapAfterIcon + 2 * titleLineHeight() + kGapAfterTitle + kOrnamentHeight
        + kGapAfterOrnament + tagline.height();
    return QSizeF(width, height).toSize();
}

double SplashScreen::columnScale() const
{
    const QSize natural = columnNaturalSize();
    if (natural.isEmpty())
        return 1.0;
    // The tighter direction wins: a natural height of 500 on a page 400 high gives 0.8 if the
    // width allows as much.
    return std::min({1.0, double(width()) / natural.width(), double(height()) / natural.height()});
}

void SplashScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), kParchment);

    const SplashTimeline t(m_master->currentValue().toDouble(), m_glow->currentValue().toDouble(),
        m_shimmer->currentValue().toDouble());
    const QSizeF natural = columnNaturalSize();
    const double scale = columnScale();
    // Read from the bottom up: the column's centre moves to the origin, is scaled there and then
    // moves to the middle of the page. The painting below can thus use unscaled column coordinates
    // from (0, 0).
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(scale, scale);
    p.translate(-natural.width() / 2.0, -natural.height() / 2.0);
    p.setOpacity(t.exitFade());

    const double centreX = natural.width() / 2.0;
    const QRectF block(centreX - kIconBlock / 2, 0, kIconBlock, kIconBlock);
    p.save();
    // setOpacity() replaces the current value, so the two are multiplied to keep the exit fade:
    // 0.5 on the way out with the icon at 1 stays 0.5.
    p.setOpacity(p.opacity() * t.iconFade());
    p.translate(block.center());
    p.scale(t.iconScale(), t.iconScale());
    p.translate(-block.center());
    paintIcon(p, block);
    p.restore();

    double y = kIconBlock + kGapAfterIcon;
    p.save();
    p.setOpacity(p.opacity() * t.titleFade());
    // The slide moves just the drawn title. y goes on by the fixed heights, so the ornament below
    // stays in place.
    paintTitle(p, centreX, y + t.titleSlide());
    p.restore();
    y += 2 * titleLineHeight() + kGapAfterTitle;

    const auto l10n = contextCatalogue(this);
    p.save();
    p.setOpacity(p.opacity() * t.subtitleFade());
    paintOrnament(p, centreX, y);
    y += kOrnamentHeight + kGapAfterOrnament;
    p.setFont(taglineFont());
    p.setPen(faded(kTaglineBrown, 0.8));
    const QFontMetricsF metrics(taglineFont());
    p.drawText(QRectF(0, y, natural.width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop, l10n->splashTagline());
    p.restore();
}

void SplashScreen::paintIcon(QPainter& p, const QRectF& block) const
{
    const SplashTimeline t(m_master->currentValue().toDouble(), m_glow->currentValue().toDouble(),
        m_shimmer->currentValue().toDouble());
    const QPointF centre = block.center();
    const double glow = t.glowPulse();
    // Both glows come before the clip is set, since they reach beyond the picture, which ends 130
    // from the centre.
    paintGlow(p, centre, 140, faded(kAmber, 0.25 * glow), 60, 15);
    paintGlow(p, centre, 140, faded(kGold, 0.35 * glow), 35, 8);

    const QRectF picture(centre.x() - 130, centre.y() - 130, 260, 260);
    QPainterPath clip;
    clip.addRoundedRect(picture, 40, 40);
    p.save();
    p.setClipPath(clip, Qt::IntersectClip);
    if (!m_icon.isNull()) {
        // A 1024 x 512 image becomes 260 x 130, centred in the square.
        const QSizeF fitted = QSizeF(m_icon.size()).scaled(picture.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(centre.x() - fitted.width() / 2, centre.y() - fitted.height() / 2, fitted.width(), fitted.height()), m_icon);
    }
    // False until the shimmer starts; afterwards the time stays above 0, so the white layer
    // remains even when the sweep is over.
    if (m_shimmer->state() == QAbstractAnimation::Running || m_shimmer->currentTime() > 0) {
        // White at 10 % with the moving band drawn over it, only where that layer is.
        p.fillRect(picture, QColor(255, 255, 255, 26));
        const double pos = t.shimmerPosition();
        QLinearGradient band(picture.topLeft(), picture.bottomRight());
        // The position runs from -1 to 2, but stops must lie in 0 to 1. At -1 the three stops fall
        // on 0, where the last one set, a transparent one, counts and the band is not seen. At 0.5
        // they lie at 0.2, 0.5 and 0.8.
        band.setColorAt(std::clamp(pos - 0.3, 0.0, 1.0), QColor(255, 255, 255, 0));
        band.setColorAt(std::clamp(pos, 0.0, 1.0), QColor(255, 255, 255, 89));
        band.setColorAt(std::clamp(pos + 0.3, 0.0, 1.0), QColor(255, 255, 255, 0));
        p.fillRect(picture, band);
    }
    p.restore();

    // Drawn once the clip is gone, because the ring lies 120 to 140 from the centre, partly
    // outside the picture.
    for (const SplashSparkle& sparkle : t.sparkles()) {
        const QPointF at = block.topLeft() + sparkle.centre;
        p.save();
        p.setOpacity(p.opacity() * sparkle.opacity);
        paintGlow(p, at, sparkle.diameter / 2, faded(kGold, 0.5), 4, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(kGold);
        p.drawEllipse(at, sparkle.diameter / 2, sparkle.diameter / 2);
        p.restore();
    }
}

void SplashScreen::paintTitle(QPainter& p, double centreX, double top) const
{
    const auto l10n = contextCatalogue(this);
    p.setFont(titleFont());
    const double lineHeight = titleLineHeight();
    const QStringList lines{l10n->splashRecipe(), l10n->splashQuillmere()};
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF line(centreX - 400, top + i * lineHeight, 800, lineHeight);
        p.setPen(faded(kTitleBrown, 0.25));
        p.drawText(line.translated(1, 2), Qt::AlignCenter, lines.at(i));
        p.setPen(kTitleBrown);
        p.drawText(line, Qt::AlignCenter, lines.at(i));
    }
}

void SplashScreen::paintOrnament(QPainter& p, double centreX, double top) const
{
    const double mid = top + kOrnamentHeight / 2;
    const double half = 8 + 10; // the sparkle's half and its margin
    for (const double side : {-1.0, 1.0}) {
        // For centreX 200 the left line runs from 132 to 182 and the right one from 218 to 268,
        // each 18 clear of the centre.
        const double inner = centreX + side * half;
        const double outer = inner + side * 50;
        // Running from the outer end to the inner one on both sides, the gradient mirrors itself.
        // The rectangle needs its left edge, hence the min below.
        QLinearGradient line(QPointF(outer, mid), QPointF(inner, mid));
        line.setColorAt(0.0, faded(kGoldBrown, 0.0));
        line.setColorAt(1.0, faded(kGoldBrown, 0.6));
        p.fillRect(QRectF(std::min(inner, outer), mid - 0.75, 50, 1.5), line);
    }
    paintSparkleIcon(p, QPointF(centreX, mid), 16, faded(kGoldBrown, 0.7));
}

} // namespace quillmere

#include "moc_splash_screen.cpp"
