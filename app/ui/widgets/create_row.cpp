/*
 * Paints a button row with a plus sign on a rounded square beside one or two lines of text.
 * Clicks, the pressed state and keyboard handling come from QAbstractButton, and this code adds
 * only the look and the size. The size hint and the painting use the same two font helpers, so the
 * height reserved matches the text block that is drawn.
 */
#include "ui/widgets/create_row.h"

#include "theme/color_math.h"
#include "theme/theme_context.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace quillmere {

namespace {

constexpr int kPadX = 8;
constexpr int kLabelGap = 12;

// Used for measuring and for painting alike. A change made in only one of those places would put
// the text block out of step with the row's height.
QFont lineFont(const QWidget* widget)
{
    QFont font = widget->font();
    font.setPixelSize(14);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont subtitleFont(const QWidget* widget)
{
    QFont font = widget->font();
    font.setPixelSize(12);
    return font;
}

} // namespace

CreateRow::CreateRow(Look look, QString subtitle, QWidget* parent)
    : QAbstractButton(parent), m_look(look), m_subtitle(std::move(subtitle))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // The row takes whatever width it is offered, while its height stays at the size hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CreateRow::setLine(const QString& line)
{
    m_line = line;
    setAccessibleName(line);
    // A repaint is enough, because the hint depends on the font's height and not on the line's
    // text.
    update();
}

QSize CreateRow::sizeHint() const
{
    const int texts = QFontMetrics(lineFont(this)).height()
        + (m_subtitle.isEmpty() ? 0 : QFontMetrics(subtitleFont(this)).height());
    // The taller of square and text decides, plus 8 above and 8 below: a square of 32 beside texts
    // 40 high gives 56.
    return {200, std::max(m_look.squareSize, texts) + 16};
}

void CreateRow::paintEvent(QPaintEvent*)
{
    const auto theme = themeOf(this);
    const AppColors colors = appColors(this);
    // With no theme found, the accent stands in for the scheme's colours, thinned to a fifth for
    // the square so that the plus stays visible on it.
    const QColor container = theme ? theme->colorScheme.primaryContainer : color::withOpacity(colors.accent, 0.2);
    const QColor onContainer = theme ? theme->colorScheme.onPrimaryContainer : colors.accent;
    const QColor primary = theme ? theme->colorScheme.primary : colors.accent;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown() || hasFocus()) {
        QPainterPath hover;
        hover.addRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 8, 8);
        // Hover and keyboard focus share one faint wash of ink, and pressing doubles its strength.
        painter.fillPath(hover, color::withOpacity(colors.ink, isDown() ? 0.1 : 0.05));
    }
    const int side = m_look.squareSize;
    const QRectF square(kPadX, (height() - side) / 2.0, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(container);
    painter.drawRoundedRect(square, 8, 8);
    QPen plus(onContainer, 2.0, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(plus);
    const QPointF centre = square.center();
    // Each arm is 22% of the side, about 7 pixels for a square of 32, measured from the centre.
    const double arm = side * 0.22;
    painter.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
    painter.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));

    const int left = kPadX + side + kLabelGap;
    // With a square of 32 the text starts at 8 + 32 + 12 = 52, so a row 300 wide leaves 240 for
    // it. The bound keeps a very narrow row from getting a negative width.
    const QRect texts(left, 0, std::max(0, width() - left - kPadX), height());
    const QFont first = lineFont(this);
    const QFontMetrics firstMetrics(first);
    const QFont second = subtitleFont(this);
    const QFontMetrics secondMetrics(second);
    const int block = firstMetrics.height() + (m_subtitle.isEmpty() ? 0 : secondMetrics.height());
    // Both lines are centred as one block, so a row without a subtitle has its single line in the
    // middle.
    int y = (height() - block) / 2;
    painter.setFont(first);
    painter.setPen(m_look.primaryLine ? primary : colors.ink);
    painter.drawText(QRect(texts.left(), y, texts.width(), firstMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        firstMetrics.elidedText(m_line, Qt::ElideRight, texts.width()));
    if (!m_subtitle.isEmpty()) {
        y += firstMetrics.height();
        painter.setFont(second);
        painter.setPen(colors.inkMuted);
        painter.drawText(QRect(texts.left(), y, texts.width(), secondMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, secondMetrics.elidedText(m_subtitle, Qt::ElideRight, texts.width()));
    }
}

} // namespace quillmere

#include "moc_create_row.cpp"
