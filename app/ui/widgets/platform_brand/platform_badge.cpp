/*
 * Draws a pill with a platform's logo and a caption, tinted with that platform's accent colour.
 * The constructor settles the caption and sizes, while the colours are worked out from the current
 * theme at each paint.
 */
#include "ui/widgets/platform_brand/platform_badge.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/platform_brand/platform_logo.h"

#include <QHBoxLayout>
#include <QPainter>

namespace quillmere {
namespace {

// Mixes per channel and returns an opaque colour: at opacity 0.12, a channel of 0.5 over 1.0 gives
// 0.06 + 0.88 = 0.94.
QColor blend(const QColor& over, double opacity, const QColor& under)
{
    return QColor::fromRgbF(float(over.redF() * opacity + under.redF() * (1 - opacity)),
        float(over.greenF() * opacity + under.greenF() * (1 - opacity)),
        float(over.blueF() * opacity + under.blueF() * (1 - opacity)));
}

QColor surfaceOf(const QWidget* widget)
{
    // Falls back to the app palette when there is no theme or its surface colour is unset.
    const auto theme = themeOf(widget);
    return theme && theme->colorScheme.surface.isValid() ? theme->colorScheme.surface : appColors(widget).surface;
}

} // namespace

PlatformBadge::PlatformBadge(RecipePlatform platform, const std::optional<QString>& label, bool compact,
    QWidget* parent)
    : QWidget(parent), m_platform(platform)
{
    const auto l10n = contextCatalogue(parent);
    // The default caption is used only when no label was given; an empty label is kept as empty.
    const QString text = label.value_or(platform == RecipePlatform::website ? l10n->importedFromTheWeb()
                                                                          : l10n->importedFromPlatform(platformInfo(platform).name));
    auto* row = new QHBoxLayout(this);
    // Ties the badge's size to the row's size hint, so it follows its contents and cannot be
    // stretched from outside.
    row->setSizeConstraint(QLayout::SetFixedSize);
    if (compact) {
        row->setContentsMargins(10, 7, 10, 7);
        row->setSpacing(8);
    } else {
        row->setContentsMargins(14, 10, 14, 10);
        row->setSpacing(10);
    }
    row->addWidget(new PlatformLogo(platform, compact ? 20 : 26, this));
    m_label = new ElidedLabel(text, TextLook(compact ? 12 : 14, 700), [this](const AppColors& colors) {
        const auto theme = themeOf(this);
        return theme && theme->colorScheme.onSurface.isValid() ? theme->colorScheme.onSurface : colors.ink;
    }, 1, this);
    row->addWidget(m_label);
    setAccessibleName(text);
}

QString PlatformBadge::text() const
{
    return m_label->text();
}

QColor PlatformBadge::fillColor() const
{
    return blend(platformInfo(m_platform).accent(), 0.12, surfaceOf(this));
}

QColor PlatformBadge::borderColor() const
{
    QColor border = platformInfo(m_platform).accent();
    // Unlike the fill, the border stays translucent, so it mixes with what lies beneath it when
    // painted.
    border.setAlphaF(0.35f);
    return border;
}

void PlatformBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height makes the ends full half circles at either size.
    const double radius = pill.height() / 2;
    painter.setPen(QPen(borderColor(), 1));
    painter.setBrush(fillColor());
    painter.drawRoundedRect(pill, radius, radius);
}

} // namespace quillmere

#include "moc_platform_badge.cpp"
