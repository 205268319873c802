/*
 * Draws a tile with an icon in a disc above a label, tinted from one accent colour, and runs a
 * callback when activated. The constructor measures the label and fixes the size once; sizeHint
 * and paintEvent then work from that size. labelFont serves both measuring and painting, so the
 * reserved width matches the drawn text. Mouse and keyboard both go through tap().
 */
#include "ui/screens/import/import_option_tile.h"

#include "theme/app_colors.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kCircle = 46;
constexpr int kTileIcon = 24;
constexpr int kHeight = 96;
constexpr int kLabelInset = 6;

} // namespace

ImportOptionTile::ImportOptionTile(QString icon, QString label, QColor accent, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_icon(std::move(icon)), m_label(std::move(label)), m_accent(std::move(accent)),
      m_onTap(std::move(onTap))
{
    // A longer label than the English one widens the tile rather than being cut short.
    const int labelWidth = QFontMetrics(labelFont()).horizontalAdvance(m_label) + 2 * kLabelInset + 4;
    // A 70 px label needs 86, so the tile stays at 92; a 120 px label makes it 136, which leaves
    // 124 px for the text. The parameter has been moved from, so the measuring uses m_label.
    setFixedSize(std::max(kWidth, labelWidth), kHeight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(m_label);
}

QSize ImportOptionTile::sizeHint() const
{
    // The constructor's fixed size is the hint, so a layout gets the widened width too.
    return size();
}

QFont ImportOptionTile::labelFont() const
{
    QFont font = this->font();
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    return font;
}

void ImportOptionTile::tap()
{
    // An empty std::function would throw when called, so a tile without a callback does nothing.
    if (m_onTap)
        m_onTap();
}

void ImportOptionTile::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_accent;
    fill.setAlphaF(0.10);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    p.fillPath(card, fill);
    // Drawn before a brush is set; afterwards drawPath would fill the card as well as outline it.
    if (hasFocus()) {
        p.setPen(QPen(m_accent, 1.5));
        p.drawPath(card);
    }
    QColor circle = m_accent;
    // Laid over the 10% card tint, the stronger 18% makes the disc stand out in the same hue.
    circle.setAlphaF(0.18);
    // In a 92 px tile the disc spans 23 to 69 across and 12 to 58 down.
    const QRectF disc((width() - kCircle) / 2.0, 12, kCircle, kCircle);
    p.setPen(Qt::NoPen);
    p.setBrush(circle);
    p.drawEllipse(disc);
    const QPixmap glyph = AppIcons::pixmap(m_icon, kTileIcon, m_accent, devicePixelRatioF());
    p.drawPixmap(QPointF(disc.center().x() - kTileIcon / 2.0, disc.center().y() - kTileIcon / 2.0), glyph);
    p.setFont(labelFont());
    p.setPen(colors.ink);
    // The text box runs from 66 to 86, which leaves 10 px below it in the 96 px height.
    const QRect textRect(kLabelInset, int(disc.bottom()) + 8, width() - 2 * kLabelInset, 20);
    p.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter,
        p.fontMetrics().elidedText(m_label, Qt::ElideRight, textRect.width()));
}

void ImportOptionTile::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the tile before release does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void ImportOptionTile::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        tap();
    else
        QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_import_option_tile.cpp"
