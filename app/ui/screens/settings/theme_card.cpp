/*
 * Paints a theme as a clickable card whose whole look is computed in paintEvent from a few stored
 * values. The setters change those values and ask for a repaint; the click action goes to the
 * PaintedButton base. Selection is held twice: m_selected flips at once and decides about the
 * check, while m_selection glides between 0 and 1 and drives border and shadow. The scaled picture
 * is cached between paints and has to be dropped whenever the picture changes.
 */
#include "ui/screens/settings/theme_card.h"

#include "theme/app_color_theme.h"
#include "theme/bundled_assets.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace quillmere {

namespace {

constexpr int kThemeCardFrameMs = 200;

} // namespace

// The bundled banner is loaded only when no picture was passed. A null image that was passed
// counts as given, so the card shows its fallback without a load. m_selection starts at its final
// value, so a card created selected has its full border at once.
ThemeCard::ThemeCard(AppColorTheme theme, const QString& name, bool selected, std::function<void()> action, QWidget* parent,
    std::optional<QImage> picture)
    : PaintedButton(std::move(action), parent)
    , m_theme(theme)
    , m_name(name)
    , m_selected(selected)
    , m_picture(picture ? std::move(*picture) : BundledAssets::loadImage(appColorThemeBannerAsset(theme)))
    , m_selection(selected ? 1.0 : 0.0)
{
    setAccessibleName(name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kThemeCardFrameMs);
    m_animation->setEasingCurve(standardEasing());
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_selection = value.toDouble();
        update();
    });
}

void ThemeCard::setLook(Look look)
{
    m_look = look;
    update();
}

void ThemeCard::setCustomGradient(const QList<QColor>& colors)
{
    if (colors == m_customGradient)
        return;
    m_customGradient = colors;
    update();
}

void ThemeCard::setPicture(const QImage& picture)
{
    m_picture = picture;
    // paintEvent compares only sizes to decide whether the cache still fits. A new picture that
    // scales to the same size would otherwise keep showing the old pixels.
    m_scaled = {};
    update();
}

QList<QColor> ThemeCard::fallbackGradient() const
{
    const std::optional<ThemeData> current = themeOf(this);
    // Without a theme to read, the light palette is used.
    const bool dark = current && current->brightness == Brightness::dark;
    const ThemePalette palette = dark ? appColorThemeDarkPalette(m_theme) : appColorThemeLightPalette(m_theme);
    return {palette.primary, palette.secondary};
}

void ThemeCard::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_animation->stop();
    // Starts from the value reached so far, so a change in mid-flight does not jump: a card
    // deselected at 0.6 runs from 0.6 down to 0. The animation is stopped first so that the new
    // end points belong to a fresh run.
    m_animation->setStartValue(m_selection);
    m_animation->setEndValue(selected ? 1.0 : 0.0);
    m_animation->start();
    update();
}

int ThemeCard::heightForWidth(int width) const
{
    // Keeps the card at 3:2, as in the size hint: 180 wide gives 120 high.
    return int(width / 1.5);
}

QSize ThemeCard::sizeHint() const
{
    return {180, 120};
}

void ThemeCard::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Set before the save below, so it dims everything painted, including what follows the
    // restore.
    if (!isEnabled())
        painter.setOpacity(0.45);
    const QRectF outer = QRectF(rect()).adjusted(2, 2, -2, -2);
    // The shadow: the primary colour under the chosen card, a faint black under the others.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color::mix(QColor(0, 0, 0, 20), withOpacity(colors.accent, 0.3), m_selection));
    painter.drawRoundedRect(outer.translated(0, 2), 14, 14);

    // The border grows from 0 to 3 pixels, and the inner radius shrinks by the same amount so both
    // curves keep one centre. Halfway, the border is 1.5 and the inner radius 12.5.
    const double border = 3 * m_selection;
    const QRectF inner = outer.adjusted(border, border, -border, -border);
    const double radius = 14 - border;
    if (border > 0) {
        // The border is a filled shape, not a stroke; the content painted over the inner rectangle
        // leaves the ring visible.
        painter.setBrush(colors.accent);
        painter.drawRoundedRect(outer, 14, 14);
    }
    QPainterPath clip;
    clip.addRoundedRect(inner, radius, radius);
    // The clip keeps picture, band and text inside the rounded corners. It is lifted before the
    // corner check and the focus ring, which are drawn on the full card.
    painter.save();
    painter.setClipPath(clip);
    const auto diagonal = [&](const QList<QColor>& stops) {
        QLinearGradient gradient(inner.topLeft(), inner.bottomRight());
        // Spreads the colours evenly: three land at 0, 0.5 and 1. A single colour is placed at 0,
        // since the division would otherwise be zero by zero.
        for (qsizetype i = 0; i < stops.size(); ++i)
            gradient.setColorAt(stops.size() == 1 ? 0 : double(i) / double(stops.size() - 1), stops[i]);
        painter.fillRect(inner, gradient);
    };
    // Custom colours win over a picture, and the fallback is used only when there is neither.
    if (!m_customGradient.isEmpty()) {
        diagonal(m_customGradient);
        paintIcon(painter, this, QRectF(inner.center().x() - 20, inner.center().y() - 30, 40, 40),
            QStringLiteral(":/icons/palette_outlined.svg"), 36, QColor(255, 255, 255, 179));
    } else if (m_picture.isNull()) {
        if (m_look.paletteGradient)
            diagonal(fallbackGradient());
        else
            painter.fillRect(inner, withOpacity(appColorThemeLightPalette(m_theme).primary, 0.3));
    } else {
        // Covers the inner area and lets the clip cut the excess. An unselected 180 x 120 card has
        // an inner area of 176 x 116, so a 300 x 200 picture becomes 176 x 117.3 and loses about
        // 0.7 at top and bottom.
        const QSizeF scaled = QSizeF(m_picture.size()).scaled(inner.size(), Qt::KeepAspectRatioByExpanding);
        // The cache is in device pixels so the picture stays sharp on scaled screens; at ratio 2
        // the example above is kept as 352 x 235. While the border is moving the inner area
        // changes, so the picture may be scaled again during those frames.
        const QSize pixels = (scaled * devicePixelRatioF()).toSize();
        if (m_scaled.size() != pixels)
            m_scaled = m_picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(QRectF(inner.center().x() - scaled.width() / 2, inner.center().y() - scaled.height() / 2,
                              scaled.width(), scaled.height()),
            m_scaled);
    }
    // On low cards the band shrinks to 45% of the height: 60 high gives 27, while 116 high reaches
    // the limit of 40.
    const double bandHeight = std::min(40.0, inner.height() * 0.45);
    const QRectF band(inner.left(), inner.bottom() - bandHeight, inner.width(), bandHeight);
    QLinearGradient fade(band.topLeft(), band.bottomLeft());
    fade.setColorAt(0, Qt::transparent);
    fade.setColorAt(1, QColor(0, 0, 0, 166));
    painter.fillRect(band, fade);

    const QRectF line(band.left() + 10, band.bottom() - 24, band.width() - 20, 20);
    painter.setFont(controlFont(this, TextLook(14, 400)));
    painter.setPen(Qt::white);
    const QString emoji = appColorThemeEmoji(m_theme);
    const double emojiWidth = QFontMetricsF(painter.font()).horizontalAdvance(emoji) + 6;
    painter.drawText(QRectF(line.left(), line.top(), emojiWidth, line.height()), Qt::AlignLeft | Qt::AlignVCenter, emoji);
    // The check in the band takes 22 from the name's width, 18 for the icon and 4 for the gap, so
    // a long name is elided before it reaches the icon.
    const bool checkInBand = m_selected && !m_look.cornerCheck;
    const double checkWidth = checkInBand ? 22 : 0;
    const QFont nameFont = controlFont(this, TextLook(12, 600));
    const QRectF nameBox(line.left() + emojiWidth, line.top(), line.width() - emojiWidth - checkWidth, line.height());
    const QString shown = QFontMetricsF(nameFont).elidedText(m_name, Qt::ElideRight, nameBox.width());
    painter.setFont(nameFont);
    // A dark copy one pixel lower goes first, so the white name keeps an edge against a bright
    // picture.
    painter.setPen(QColor(0, 0, 0, 140));
    painter.drawText(nameBox.translated(0, 1), Qt::AlignLeft | Qt::AlignVCenter, shown);
    painter.setPen(Qt::white);
    painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (checkInBand)
        paintIcon(painter, this, QRectF(line.right() - 18, line.top() + 1, 18, 18), QStringLiteral(":/icons/check_circle.svg"), 18,
            Qt::white);
    painter.restore();
    if (m_selected && m_look.cornerCheck) {
        const QRectF disc(inner.right() - 30, inner.top() + 8, 22, 22);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(disc);
        paintIcon(painter, this, disc, QStringLiteral(":/icons/check_circle.svg"), 22, colors.accent);
    }
    if (hasFocus())
        paintFocusRing(painter, this, outer, 14);
}

} // namespace quillmere

#include "moc_theme_card.cpp"
