/*
 * Paints a rounded pill holding an icon and a bold label, both chosen from a status and text fixed
 * at construction. sizeHint reserves the room and paintEvent spends it, using the same font and
 * padding constants, so the two must change together. The colours are looked up at paint time, so
 * nothing is cached between paints.
 */
#include "ui/screens/import/duplicate_badge.h"

#include "ui/screens/import/preview_palette.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>

namespace quillmere {
namespace {

constexpr int kIcon = 14;
constexpr int kPadX = 8;
constexpr int kGap = 4;

QFont badgeFont(const QWidget* widget)
{
    return controlFont(widget, TextLook(11, 700));
}

} // namespace

DuplicateBadge::DuplicateBadge(DuplicateStatus status, const QString& text, QWidget* parent)
    : QWidget(parent), m_status(status), m_text(text)
{
    setAccessibleName(text);
    // The layout may neither stretch nor squeeze the pill, which matters because the label is
    // drawn without eliding.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString DuplicateBadge::icon() const
{
    switch (m_status) {
    case DuplicateStatus::exactExisting:
        return QStringLiteral(":/icons/error_outlined.svg");
    case DuplicateStatus::nearExisting:
        return QStringLiteral(":/icons/copy_all.svg");
    case DuplicateStatus::nearInternal:
        return QStringLiteral(":/icons/compare_arrows.svg");
    case DuplicateStatus::none:
        break;
    }
    return {};
}

QSize DuplicateBadge::sizeHint() const
{
    // A label 60 px wide gives 8 + 14 + 4 + 60 + 8 = 94 px, and paintEvent takes the same 34 px
    // off again to leave 60 for the text.
    const QFontMetrics metrics(badgeFont(this));
    return {kPadX * 2 + kIcon + kGap + metrics.horizontalAdvance(m_text), std::max(kIcon, metrics.height()) + 8};
}

void DuplicateBadge::paintEvent(QPaintEvent*)
{
    const ColorScheme scheme = previewScheme(this);
    QColor fill, ink;
    switch (m_status) {
    case DuplicateStatus::exactExisting:
        fill = scheme.error;
        fill.setAlphaF(0.16f);
        ink = scheme.error;
        break;
    case DuplicateStatus::nearExisting:
        fill = scheme.tertiaryContainer;
        ink = scheme.onTertiaryContainer;
        break;
    // nearInternal lands here, and so would none, for which icon() returns an empty path.
    default:
        fill = scheme.secondaryContainer;
        ink = scheme.onSecondaryContainer;
        break;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
    const QRectF iconBox(kPadX, (height() - kIcon) / 2.0, kIcon, kIcon);
    paintIcon(painter, this, iconBox, icon(), kIcon, ink);
    painter.setFont(badgeFont(this));
    painter.setPen(ink);
    painter.drawText(QRectF(kPadX + kIcon + kGap, 0, width() - kPadX * 2 - kIcon - kGap, height()),
        Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

} // namespace quillmere

#include "moc_duplicate_badge.cpp"
