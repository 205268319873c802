#include "ui/widgets/recipe_share_sheet/share_option.h"

#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace quillmere {

namespace {

constexpr int kLabelLines = 2;
const TextLook kLabelLook(12, 500);

} // namespace

ShareOption::ShareOption(const QString& icon, const QString& label, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon)
{
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

QFont ShareOption::labelFont() const
{
    return controlFont(this, kLabelLook);
}

int ShareOption::labelHeight() const
{
    return QFontMetrics(labelFont()).lineSpacing() * kLabelLines;
}

QSize ShareOption::sizeHint() const
{
    return {kLabelWidth + 6, kCircle + kLabelGap + labelHeight() + 2};
}

void ShareOption::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ShareOption::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ShareOption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::optional<ThemeData> theme = themeOf(this);
    const AppColors colors = appColors(this);
    QColor fill = theme ? theme->colorScheme.primaryContainer : colors.surfaceHigh;
    const QColor onFill = theme ? theme->colorScheme.onPrimaryContainer : colors.accent;
    if (m_hovered || isDown() || hasFocus())
        fill = shiftLightness(fill, theme ? theme->brightness : Brightness::light, 0.06);
    const QRectF circle((width() - kCircle) / 2.0, 0, kCircle, kCircle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    const QPixmap glyph = AppIcons::pixmap(m_icon, kIcon, onFill, devicePixelRatioF());
    painter.drawPixmap(QPointF(circle.center().x() - kIcon / 2.0, circle.center().y() - kIcon / 2.0), glyph);

    painter.setFont(labelFont());
    painter.setPen(colors.ink);
    const QRect label((width() - kLabelWidth) / 2, kCircle + kLabelGap, kLabelWidth, labelHeight());
    const QFontMetrics metrics(labelFont());
    // Two lines at most: what does not fit on the second ends in an ellipsis.
    QString first = text();
    QString second;
    if (metrics.horizontalAdvance(first) > kLabelWidth) {
        const QStringList words = text().split(QLatin1Char(' '));
        first.clear();
        int i = 0;
        for (; i < words.size(); ++i) {
            const QString next = first.isEmpty() ? words[i] : first + QLatin1Char(' ') + words[i];
            if (!first.isEmpty() && metrics.horizontalAdvance(next) > kLabelWidth)
                break;
            first = next;
        }
        second = metrics.elidedText(words.mid(i).join(QLatin1Char(' ')), Qt::ElideRight, kLabelWidth);
        first = metrics.elidedText(first, Qt::ElideRight, kLabelWidth);
    }
    const int line = metrics.lineSpacing();
    painter.drawText(QRect(label.left(), label.top(), label.width(), line), Qt::AlignHCenter | Qt::AlignTop, first);
    if (!second.isEmpty())
        painter.drawText(QRect(label.left(), label.top() + line, label.width(), line), Qt::AlignHCenter | Qt::AlignTop, second);
}

} // namespace quillmere

#include "moc_share_option.cpp"
