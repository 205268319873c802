/*
 * Shows a title with a count beside it and reports left clicks on the whole widget through
 * tapped(). The constructor builds one of two count widgets, a RowCount when wide or a pill label
 * otherwise, and the other pointer stays null. setCount() and applyTheme() rely on those null
 * checks instead of the wide flag.
 */
#include "ui/screens/community/community_title.h"

#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/row_count.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace quillmere {

CommunityTitle::CommunityTitle(const QString& title, bool wide, QWidget* parent) : QWidget(parent), m_wide(wide)
{
    setObjectName(QStringLiteral("communityTitle"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_label = new QLabel(title, this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(controlFont(this, wide ? TextLook(22, 700) : TextLook(24, 700)));
    row->addWidget(m_label);
    if (wide) {
        m_rowCount = new RowCount(0, true, this);
        m_rowCount->hide();
        row->addWidget(m_rowCount);
    } else {
        m_pill = new QLabel(this);
        m_pill->setTextFormat(Qt::PlainText);
        m_pill->setAlignment(Qt::AlignCenter);
        m_pill->setFont(controlFont(this, TextLook(11, 700)));
        // Height and minimum width of 18 match the 9 px corner radius set in applyTheme(), so the
        // pill has round ends.
        m_pill->setFixedHeight(18);
        m_pill->setMinimumWidth(18);
        m_pill->hide();
        row->addWidget(m_pill, 0, Qt::AlignVCenter);
    }
    row->addStretch();
    applyTheme();
}

void CommunityTitle::setCount(qint64 count)
{
    // Negative counts become 0 and hide the number.
    m_count = std::max<qint64>(0, count);
    if (m_rowCount) {
        // Capped before the cast so that a large 64-bit count cannot overflow int; count() still
        // returns the uncapped value.
        m_rowCount->setText(RowCount::countText(int(std::min<qint64>(m_count, 100000))));
        m_rowCount->setVisible(m_count > 0);
    }
    if (m_pill) {
        m_pill->setText(RowCount::countText(int(std::min<qint64>(m_count, 100000))));
        m_pill->setVisible(m_count > 0);
    }
}

void CommunityTitle::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the title emits nothing, so a press can be cancelled by dragging off.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
}

bool CommunityTitle::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The pill's colours are written into its style sheet as text and do not follow the theme by
    // themselves. applyTheme() changes only the children, so it does not send this widget another
    // palette or style change.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyTheme();
    return handled;
}

void CommunityTitle::applyTheme()
{
    const AppColors colors = appColors(this);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, colors.ink);
    m_label->setPalette(palette);
    if (m_pill) {
        m_pill->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 9px; padding: 0px 6px; }")
                                  .arg(colors.error.name(), colors.onAccent.name()));
    }
}

} // namespace quillmere

#include "moc_community_title.cpp"
