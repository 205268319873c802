#include "ui/widgets/touch_group.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quillmere {

TouchGroup::TouchGroup(const std::vector<QWidget*>& children, const QMargins& insets, QWidget* parent)
    : QWidget(parent)
    , m_children(children)
{
    if (m_children.empty()) {
        // Nothing, not even the insets.
        setFixedHeight(0);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        return;
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(insets);
    m_card = new QWidget(this);
    outer->addWidget(m_card);
    auto* stack = new QVBoxLayout(m_card);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(1); // the divider's line
    for (QWidget* child : m_children)
        stack->addWidget(child);
    m_border = new QWidget(m_card);
    m_border->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_card->installEventFilter(this);
    m_border->installEventFilter(this);
}

bool TouchGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_card && event->type() == QEvent::Resize) {
        QPainterPath path;
        path.addRoundedRect(QRectF(m_card->rect()), kRadius, kRadius);
        m_card->setMask(QRegion(path.toFillPolygon().toPolygon()));
        m_border->setGeometry(m_card->rect());
        m_border->raise();
    } else if (watched == m_card && event->type() == QEvent::Paint) {
        paintCard();
    } else if (watched == m_border && event->type() == QEvent::Paint) {
        paintBorder();
    }
    return QWidget::eventFilter(watched, event);
}

void TouchGroup::paintCard()
{
    const AppColors colors = appColors(this);
    QPainter painter(m_card);
    painter.fillRect(m_card->rect(), colors.canvas);
    const QColor divider = withOpacity(colors.ink, 0.09);
    for (std::size_t i = 0; i + 1 < m_children.size(); ++i) {
        const int y = m_children[i]->geometry().bottom() + 1;
        painter.fillRect(QRect(kDividerInset, y, m_card->width() - kDividerInset, 1), divider);
    }
}

void TouchGroup::paintBorder()
{
    QPainter painter(m_border);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ChromeTones::of(this).hairline, 1));
    painter.drawRoundedRect(QRectF(m_border->rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace quillmere

#include "moc_touch_group.cpp"
