/*
 * Shows a running countdown as an icon, a time and a bar, with a button that calls the given stop
 * callback. It keeps no clock: each setCountdown() call recomputes the progress and the urgent
 * flag and recolours the children to match. The flag is also kept for paintEvent(), which fills
 * the background behind them.
 */
#include "ui/screens/cooking/cooking_timer_bar.h"

#include "l10n/context_catalogue.h"
#include "services/cooking/cooking_timer.h"
#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/screens/cooking/cooking_icon_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace quillmere {

CookingTimerBar::CookingTimerBar(std::function<void()> stop, QWidget* parent) : QWidget(parent)
{
    const AppColors colors = appColors(parent ? parent : this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 10, 12, 10);
    row->setSpacing(14);
    m_icon = new QLabel(this);
    row->addWidget(m_icon);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    m_time = new QLabel(this);
    QFont font = m_time->font();
    font.setPixelSize(24);
    font.setBold(true);
    m_time->setFont(font);
    column->addWidget(m_time);
    m_bar = new QProgressBar(this);
    // The bar counts in thousandths, because QProgressBar holds whole numbers and the progress is
    // a fraction.
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);
    column->addWidget(m_bar);
    row->addLayout(column, 1);
    m_stop = new CookingIconButton(QStringLiteral(":/icons/stop.svg"), colors.ink, 26,
        contextCatalogue(parent ? static_cast<QObject*>(parent) : this)->actionCancel(), std::move(stop), this);
    row->addWidget(m_stop);
}

// Must be called once before the strip is of use, as the constructor leaves the time and the icon
// empty.
void CookingTimerBar::setCountdown(int remainingSeconds, int totalSeconds)
{
    m_progress = countdownProgress(remainingSeconds, totalSeconds);
    m_urgent = isCountdownUrgent(remainingSeconds);
    const AppColors colors = appColors(this);
    const QColor ink = m_urgent ? colors.error : colors.ink;
    const QColor bar = m_urgent ? colors.error : colors.accent;
    m_time->setText(formatCountdown(remainingSeconds));
    m_time->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name(QColor::HexArgb)));
    // The pixmap is drawn in the ink colour, so it has to be made again when urgency changes; the
    // device pixel ratio keeps it sharp on dense screens.
    m_icon->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/timer.svg"), 28, ink, devicePixelRatioF()));
    // A progress of 0.25 becomes 250 of 1000; the fraction below a thousandth is cut off.
    m_bar->setValue(int(m_progress * 1000));
    m_bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                                        "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                             .arg(color::withOpacity(bar, 0.2).name(QColor::HexArgb), bar.name(QColor::HexArgb)));
    m_stop->setGlyph(QStringLiteral(":/icons/stop.svg"), ink);
    // The background depends on m_urgent, so the strip itself has to be repainted as well as its
    // children.
    update();
}

QString CookingTimerBar::timeText() const
{
    return m_time->text();
}

void CookingTimerBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const AppColors colors = appColors(this);
    painter.fillRect(rect(), m_urgent ? color::withOpacity(colors.error, 0.3) : colors.surface);
}

} // namespace quillmere

#include "moc_cooking_timer_bar.cpp"
