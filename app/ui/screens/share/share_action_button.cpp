/*
 * Swaps the icon for a spinner while busy and keeps the spinner just left of the centred label.
 * setBusy drives both, and later resize and theme events redo the position or the icon.
 */
#include "ui/screens/share/share_action_button.h"

#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/progress_ring.h"

#include <QEvent>
#include <QFontMetrics>

namespace quillmere {

ShareActionButton::ShareActionButton(const QString& icon, const QString& label, int height, int spinnerSize, QWidget* parent)
    : QPushButton(label, parent), m_iconPath(icon)
{
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setIconSize(QSize(20, 20));
    applyIcon();
    m_spinner = new ProgressRing(spinnerSize, [](const AppColors& c) { return c.onAccent; }, this);
    m_spinner->hide();
}

void ShareActionButton::applyIcon()
{
    // The icon is made with the current onAccent colour, so changeEvent has to build it again when
    // the palette or style changes.
    setIcon(m_busy ? QIcon() : AppIcons::icon(m_iconPath, appColors(this).onAccent, 20));
}

void ShareActionButton::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    setEnabled(!busy);
    applyIcon();
    m_spinner->setVisible(busy);
    placeSpinner();
}

void ShareActionButton::placeSpinner()
{
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
    const int size = m_spinner->width();
    // With a width of 300, a text of 100 and a spinner of 18, x is 100 - 18 - 8 = 74. A long label
    // would push x below 8, where it is held.
    const int x = std::max(8, (width() - textWidth) / 2 - size - 8);
    m_spinner->move(x, (height() - size) / 2);
}

void ShareActionButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    placeSpinner();
}

void ShareActionButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyIcon();
}

} // namespace quillmere

#include "moc_share_action_button.cpp"
