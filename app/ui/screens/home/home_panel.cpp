/*
 * Frames a body widget under a header row and paints the box and the icon behind them. The icon is
 * not a widget: the layout leaves a gap for it and paintEvent fills that gap, so the margins in
 * the constructor and the numbers there must change together.
 */
#include "ui/screens/home/home_panel.h"

#include "theme/theme_context.h"
#include "ui/screens/home/home_text_button.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/elided_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kHeaderHeight = 30;
constexpr int kIcon = 17;
constexpr double kPanelRadius = 12;

} // namespace

HomePanel::HomePanel(const QString& icon, const QString& title, HomeTextButton* action, QWidget* body,
    QWidget* parent)
    : QWidget(parent), m_icon(icon), m_action(action), m_body(body)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 12, 12);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    // Leaves room for the painted icon: the title starts at 16 + 17 + 8 = 41, which is 8 past the
    // icon's right edge.
    header->setContentsMargins(kIcon + 8, 0, 0, 0);
    header->setSpacing(8);
    // A long list name in a narrow panel ends in an ellipsis instead of being cut off.
    m_title = new ElidedLabel(title, TextLook(14, 700), [](const AppColors& colors) { return colors.ink; }, 1, this);
    m_title->setFixedHeight(kHeaderHeight);
    m_title->setMinimumWidth(0);
    // Ignoring the title's preferred width keeps a long title from widening the panel or squeezing
    // the button.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    header->addWidget(m_title, 1);
    // The action and the body are used without a null check, so both must exist; from here the
    // panel owns them.
    m_action->setParent(this);
    header->addWidget(m_action, 0, Qt::AlignVCenter);
    column->addLayout(header);
    m_body->setParent(this);
    column->addWidget(m_body, 1);
}

void HomePanel::setTitle(const QString& title)
{
    m_title->setText(title);
}

void HomePanel::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ChromeTones::of(colors).hairline, 1));
    painter.setBrush(colors.canvas);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPanelRadius, kPanelRadius);
    // 16 and 12 repeat the column's left and top margins; the icon is centred in the 30 high
    // header, at 12 + 6.5 = 18.5.
    paintIcon(painter, this, QRectF(16, 12 + (kHeaderHeight - kIcon) / 2.0, kIcon, kIcon), m_icon, kIcon, colors.accent);
}

} // namespace quillmere

#include "moc_home_panel.cpp"
