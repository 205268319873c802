/*
 * Wraps one button whose look is written by two methods. setAction sets the text, icon, enabled
 * state and colours; setBusy(true) shows the spinner and lays its own icon and style over them.
 * setBusy(false) just hides the spinner, so a setAction call has to follow to bring the action's
 * look back. Clicks leave as triggered.
 */
#include "ui/screens/shopping/wizard_bottom_bar.h"

#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/progress_ring.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace quillmere {

WizardBottomBar::WizardBottomBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("wizardBottomBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 16);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("wizardBottomButton"));
    m_button->setMinimumHeight(48);
    m_button->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_button);
    // This layout places the spinner alone; the button draws its icon and text itself. The 16 px
    // margin equals the style sheet's padding, so the spinner stands at the left end where the
    // content may begin.
    auto* inside = new QHBoxLayout(m_button);
    inside->setContentsMargins(16, 0, 16, 0);
    m_ring = new ProgressRing(18, [](const AppColors&) { return QColor(Qt::white); }, m_button);
    inside->addWidget(m_ring, 0, Qt::AlignVCenter);
    inside->addStretch(1);
    // Hidden explicitly, or it would appear along with the bar; isBusy reads this same flag.
    m_ring->hide();
    // A disabled QPushButton emits no clicked, so setAction's enabled flag also holds back
    // triggered.
    connect(m_button, &QPushButton::clicked, this, &WizardBottomBar::triggered);
}

void WizardBottomBar::setAction(const QString& icon, const QString& text, bool enabled, bool accent)
{
    const AppColors colors = appColors(this);
    const QColor fill = accent ? colors.accent : colors.ink;
    const QColor ink = accent ? colors.onAccent : colors.canvas;
    // A button reads "&" as a mnemonic mark: "Review & Add" must show its ampersand.
    m_button->setText(QString(text).replace(u'&', QStringLiteral("&&")));
    m_button->setEnabled(enabled);
    // The style sheet colours the text but not the icon, so the icon is tinted to match the state
    // here.
    m_button->setIcon(AppIcons::icon(icon, enabled ? ink : colors.inkMuted, 20));
    m_button->setStyleSheet(QStringLiteral(
        "QPushButton { background: %1; color: %2; border: none; border-radius: 12px; font-weight: 600; font-size: 15px; padding: 0 16px; min-height: 48px; }"
        "QPushButton:disabled { background: %3; color: %4; }")
                                .arg(fill.name(), ink.name(), colors.surfaceHigh.name(), colors.inkMuted.name()));
    m_icon = icon;
    m_text = text;
    m_accent = accent;
}

// Leaves the enabled flag alone: the caller disables the button through setAction, and does so
// first, since a later setAction would overwrite the busy look.
void WizardBottomBar::setBusy(bool busy)
{
    m_ring->setVisible(busy);
    if (!busy)
        return;
    // Still in the accent while it runs: disabled, but not looking unavailable.
    const AppColors colors = appColors(this);
    m_button->setIcon(QIcon());
    // Without a :disabled rule these colours hold in both states.
    m_button->setStyleSheet(QStringLiteral(
        "QPushButton { background: %1; color: %2; border: none; border-radius: 12px; font-weight: 600; font-size: 15px; padding: 0 16px; min-height: 48px; }")
                                .arg(colors.accent.name(), colors.onAccent.name()));
}

bool WizardBottomBar::isBusy() const
{
    // Not isVisible, which is also false while the page around the bar is not shown.
    return !m_ring->isHidden();
}

void WizardBottomBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const AppColors colors = appColors(this);
    painter.fillRect(rect(), colors.surface);
    painter.fillRect(QRect(0, 0, width(), 1), colors.border);
}

} // namespace quillmere

#include "moc_wizard_bottom_bar.cpp"
