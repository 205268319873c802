/*
 * Shows a sample of the active theme: a title strip, two real buttons, chips and named swatches.
 * The buttons are child widgets placed in resizeEvent, and paintEvent draws the rest around them,
 * so both share the fixed vertical offsets below. Colours are read from the theme at each paint,
 * and a theme change only has to trigger a repaint.
 */
#include "ui/screens/settings/theme_preview_card.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace quillmere {

namespace {

// The offsets and this height belong together. Buttons take 64 to 104, chips 118 to 148 and
// swatches 162 to 202, with names down to 224, which leaves 12 below. Moving one row means
// checking the others.
constexpr int kThemePreviewHeight = 236;
constexpr double kThemePreviewPadding = 16;
constexpr double kButtonsTop = 64;
constexpr double kChipsTop = 118;
constexpr double kSwatchesTop = 162;

ColorScheme schemeOf(const QWidget* widget)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    // With no theme to read, a default-constructed scheme stands in.
    return theme ? theme->colorScheme : ColorScheme{};
}

} // namespace

ThemePreviewCard::ThemePreviewCard(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("themePreviewCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const auto l10n = contextCatalogue(parent);
    // Texts of the buttons are fetched once here, unlike the painted texts, which are fetched at
    // each paint. The buttons are samples: no action is connected to them.
    m_primary = new QPushButton(l10n->previewPrimary(), this);
    m_secondary = new QPushButton(l10n->previewSecondary(), this);
    m_secondary->setProperty("variant", QStringLiteral("outlined"));
    for (QPushButton* button : {m_primary, m_secondary})
        button->setCursor(Qt::PointingHandCursor);
}

QList<QColor> ThemePreviewCard::swatchColors() const
{
    const ColorScheme s = schemeOf(this);
    // The order must match the names in paintEvent, which also expects exactly four entries. A
    // scheme without a valid tertiary colour repeats the secondary one.
    return {s.primary, s.secondary, s.tertiary.isValid() ? s.tertiary : s.secondary, s.error};
}

QSize ThemePreviewCard::sizeHint() const
{
    return {360, kThemePreviewHeight};
}

QSize ThemePreviewCard::minimumSizeHint() const
{
    return {240, kThemePreviewHeight};
}

bool ThemePreviewCard::event(QEvent* event)
{
    // The painted parts hold no colours, so a repaint is enough. The event still goes on to
    // QWidget for its normal handling.
    if (event->type() == ThemeApplier::themeChangeEventType())
        update();
    return QWidget::event(event);
}

void ThemePreviewCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Two equal buttons with 12 between them: at a width of 360 each is (360 - 32 - 12) / 2 = 158,
    // the second starts at 186 and ends at 344, 16 from the edge.
    const double width = (this->width() - 2 * kThemePreviewPadding - 12) / 2;
    m_primary->setGeometry(QRectF(kThemePreviewPadding, kButtonsTop, width, 40).toRect());
    m_secondary->setGeometry(QRectF(kThemePreviewPadding + width + 12, kButtonsTop, width, 40).toRect());
}

void ThemePreviewCard::paintEvent(QPaintEvent*)
{
    const ColorScheme s = schemeOf(this);
    const AppColors colors = appColors(this);
    const auto l10n = contextCatalogue(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel border on a pixel row, so it stays crisp with
    // antialiasing.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(s.surfaceContainerLow.isValid() ? s.surfaceContainerLow : colors.surface);
    painter.drawRoundedRect(card, 16, 16);

    // The title strip.
    QPainterPath top;
    top.addRoundedRect(card, 16, 16);
    painter.save();
    // Clipping to the card's shape rounds the strip's upper corners while its lower edge stays
    // straight.
    painter.setClipPath(top);
    painter.fillRect(QRectF(card.left(), card.top(), card.width(), 48), s.surface);
    painter.restore();
    paintIcon(painter, this, QRectF(kThemePreviewPadding, 12, 24, 24), QStringLiteral(":/icons/menu_book.svg"), 22, s.primary);
    painter.setFont(controlFont(this, TextLook(16, 700)));
    painter.setPen(s.onSurface);
    painter.drawText(QRectF(kThemePreviewPadding + 32, 0, card.width() - 64, 48), Qt::AlignLeft | Qt::AlignVCenter, l10n->appTitle());

    // Three chips, each an icon and its name on a container colour.
    struct Chip {
        QString icon;
        QString text;
        QColor fill;
        QColor ink;
    };
    const Chip chips[] = {
        {QStringLiteral(":/icons/local_fire_department.svg"), l10n->tagVegan(), s.primaryContainer, s.onPrimaryContainer},
        {QStringLiteral(":/icons/timer.svg"), l10n->tagQuick(), s.secondaryContainer, s.onSecondaryContainer},
        {QStringLiteral(":/icons/favorite.svg"), l10n->favoritesTitle(), s.tertiaryContainer, s.onTertiaryContainer},
    };
    const QFont chipFont = controlFont(this, TextLook(12, 600));
    double x = kThemePreviewPadding;
    for (const Chip& chip : chips) {
        // The 44 is 30 before the text (10 margin, 16 icon, 4 gap) and 10 after it, with 4 to
        // spare so the text is not cut by rounding.
        const double width = QFontMetricsF(chipFont).horizontalAdvance(chip.text) + 44;
        // The row ends at the first chip that would pass the right padding, and later ones are not
        // tried even if shorter. At a width of 360 the limit is 359.5 - 16 = 343.5.
        if (x + width > card.right() - kThemePreviewPadding)
            break;
        const QRectF box(x, kChipsTop, width, 30);
        painter.setPen(Qt::NoPen);
        painter.setBrush(chip.fill);
        painter.drawRoundedRect(box, 15, 15);
        paintIcon(painter, this, QRectF(box.left() + 10, box.top() + 7, 16, 16), chip.icon, 16, chip.ink);
        painter.setFont(chipFont);
        painter.setPen(chip.ink);
        painter.drawText(box.adjusted(30, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter, chip.text);
        x += width + 8;
    }

    // Four swatches sharing the width, each named under it.
    const QList<QColor> swatches = swatchColors();
    const QString names[] = {l10n->previewPrimary(), l10n->previewSecondary(), l10n->previewTertiary(), l10n->previewError()};
    const double gap = 10;
    // Four swatches and three gaps fill the padded width: at 360 the card rectangle is 359 wide,
    // so each swatch gets (359 - 32 - 30) / 4 = 74.25 and the last ends at 343.
    const double width = (card.width() - 2 * kThemePreviewPadding - 3 * gap) / 4;
    const QFont nameFont = controlFont(this, TextLook(11, 500));
    for (int i = 0; i < 4; ++i) {
        const QRectF swatch(kThemePreviewPadding + i * (width + gap), kSwatchesTop, width, 40);
        painter.setPen(Qt::NoPen);
        painter.setBrush(swatches[i]);
        painter.drawRoundedRect(swatch, 10, 10);
        painter.setFont(nameFont);
        painter.setPen(colors.inkSecondary);
        // The name is elided to the swatch's own width, so a long translation does not run into
        // its neighbour.
        painter.drawText(QRectF(swatch.left(), swatch.bottom() + 4, swatch.width(), 18), Qt::AlignCenter,
            QFontMetricsF(nameFont).elidedText(names[i], Qt::ElideRight, swatch.width()));
    }
}

} // namespace quillmere

#include "moc_theme_preview_card.cpp"
