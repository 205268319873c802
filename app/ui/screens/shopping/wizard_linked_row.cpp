/*
 * Builds a row for an ingredient that is itself a recipe and reports clicks on its link line. The
 * texts and colours are set once in the constructor, and there is no refresh, so a change of
 * either needs a new row. The row knows nothing of the card it points to: it emits linkActivated()
 * and leaves the move to its owner.
 */
#include "ui/screens/shopping/wizard_linked_row.h"

#include "theme/app_icons.h"
#include "theme/theme_context.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace quillmere {

WizardLinkedRow::WizardLinkedRow(const QString& name, const QString& linkedTitle, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("wizardLinkedRow"));
    const AppColors colors = appColors(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(10);
    auto* box = new QLabel(this);
    box->setFixedSize(22, 22);
    box->setAlignment(Qt::AlignCenter);
    QColor tint = colors.accent;
    tint.setAlphaF(0.12);
    box->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;").arg(tint.name(QColor::HexArgb)));
    box->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/link.svg"), 14, colors.accent, devicePixelRatioF()));
    row->addWidget(box, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* label = new QLabel(name, this);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; font-style: italic;").arg(colors.inkMuted.name()));
    column->addWidget(label);
    m_link = new QLabel(QStringLiteral("↩ See \"%1\" below").arg(linkedTitle), this);
    m_link->setObjectName(QStringLiteral("wizardLinkLine"));
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setStyleSheet(QStringLiteral("color: %1; text-decoration: underline;").arg(colors.accent.name()));
    // QLabel has no clicked signal, and linkActivated of its own fires only for anchors in its
    // text, so the row watches the label's events instead.
    m_link->installEventFilter(this);
    column->addWidget(m_link);
    row->addLayout(column, 1);
}

// A release of any button on the link stops here, but only the left one emits. Events of other
// kinds go on to the label, as the filter returns the base class's answer for them.
bool WizardLinkedRow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_link && event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            emit linkActivated();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillmere

#include "moc_wizard_linked_row.cpp"
