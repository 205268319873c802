/*
 * Covers its parent's content with a translucent veil and offers one button that runs the unlink
 * callback. The text label and the button are child widgets placed by a layout, while the veil and
 * the link mark are painted in paintEvent(). Colours that paintEvent() uses are looked up at each
 * paint; those of the button are baked in by restyle(), which therefore runs again on each theme
 * change.
 */
#include "ui/screens/settings/custom_theme_linked_overlay.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/elided_label.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

CustomThemeLinkedOverlay::CustomThemeLinkedOverlay(std::function<void()> unlink, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("customThemeLinkedOverlay"));
    // Clicks, wheel turns and hovers stop here instead of reaching the tab beneath.
    setAttribute(Qt::WA_NoMousePropagation);
    const auto l10n = contextCatalogue(parent);

    // Paints nothing itself: it reserves a 64 by 64 place in the layout, and paintEvent() draws
    // the circle and the icon at its geometry.
    m_mark = new QWidget(this);
    m_mark->setFixedSize(64, 64);
    // Stays empty until setSystemModeLabel() supplies the mode that the sentence names.
    m_text = new ElidedLabel({}, TextLook(15, 500), [](const AppColors& c) { return c.inkSecondary; }, 3, this);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A fixed width lets the text wrap onto its lines instead of keeping the width of one.
    m_text->setFixedWidth(320);
    m_unlink = new QPushButton(l10n->customThemeUnlockButton(), this);
    m_unlink->setObjectName(QStringLiteral("customThemeUnlink"));
    m_unlink->setCursor(Qt::PointingHandCursor);
    connect(m_unlink, &QPushButton::clicked, this, [unlink = std::move(unlink)] {
        // Calling an empty std::function would throw, so a missing callback makes the button do
        // nothing.
        if (unlink)
            unlink();
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addStretch(1);
    column->addWidget(m_mark, 0, Qt::AlignHCenter);
    column->addWidget(m_text, 0, Qt::AlignHCenter);
    column->addWidget(m_unlink, 0, Qt::AlignHCenter);
    column->addStretch(1);
    restyle();
}

void CustomThemeLinkedOverlay::setSystemModeLabel(const QString& mode)
{
    m_text->setText(contextCatalogue(this)->customThemeLinkedOverlay(mode));
}

QString CustomThemeLinkedOverlay::text() const
{
    return m_text->text();
}

void CustomThemeLinkedOverlay::restyle()
{
    // A tonal button: the secondary container under its own ink.
    const std::optional<ThemeData> theme = themeOf(this);
    // Without a theme to read, the button falls back to the raised surface colour and the normal
    // ink.
    const QColor fill = theme ? theme->colorScheme.secondaryContainer : appColors(this).surfaceHigh;
    const QColor ink = theme ? theme->colorScheme.onSecondaryContainer : appColors(this).ink;
    // HexArgb writes #AARRGGBB, so a translucent colour keeps its alpha in the style sheet.
    m_unlink->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; padding: 10px 20px; }")
                                .arg(fill.name(QColor::HexArgb), ink.name(QColor::HexArgb)));
    // The icon is made in the ink colour, which the style sheet does not change, so it has to be
    // made anew with it.
    m_unlink->setIcon(AppIcons::icon(QStringLiteral(":/icons/link_off.svg"), ink));
}

bool CustomThemeLinkedOverlay::event(QEvent* event)
{
    // The 48 are the layout's two side margins of 24. A width of 360 gives the text 312, one of
    // 800 stops at 320, and one of 150 is held at 120.
    if (event->type() == QEvent::Resize)
        m_text->setFixedWidth(std::clamp(width() - 48, 120, 320));
    if (event->type() == ThemeApplier::themeChangeEventType())
        restyle();
    return QWidget::event(event);
}

void CustomThemeLinkedOverlay::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The veil goes down first, so that the circle and the icon are drawn at their own strength on
    // top of it.
    painter.fillRect(rect(), color::withOpacity(colors.surface, 0.8));
    const QRectF circle = QRectF(m_mark->geometry());
    painter.setPen(Qt::NoPen);
    painter.setBrush(color::withOpacity(colors.accent, 0.14));
    painter.drawEllipse(circle);
    paintIcon(painter, this, circle, QStringLiteral(":/icons/link.svg"), 30, colors.accent);
}

} // namespace quillmere

#include "moc_custom_theme_linked_overlay.cpp"
