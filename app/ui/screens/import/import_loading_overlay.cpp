/*
 * Dims its parent's area and shows a card with a title, a progress bar and a status line.
 * showProgress is the one way in for updates: it takes a fraction from 0 to 1 and sets the bar and
 * the text together, and the constructor calls it once for the starting state. The getters read
 * back from the widgets, so no separate copy of the progress is kept.
 */
#include "ui/screens/import/import_loading_overlay.h"

#include "ui/widgets/icon_view.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>

namespace quillmere {

ImportLoadingOverlay::ImportLoadingOverlay(const QString& title, QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("importOverlayCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#importOverlayCard { background: palette(base); border-radius: 16px; }"));
    card->setFixedWidth(300);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    column->addWidget(new IconView(QStringLiteral(":/icons/restaurant.svg"), 40, [](const AppColors& c) { return c.accent; }, card),
        0, Qt::AlignHCenter);
    auto* heading = new QLabel(title, card);
    QFont font = heading->font();
    font.setBold(true);
    font.setPixelSize(16);
    heading->setFont(font);
    column->addWidget(heading, 0, Qt::AlignHCenter);
    m_bar = new QProgressBar(card);
    // Thousandths let the bar move in finer steps than whole percents.
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(8);
    column->addWidget(m_bar);
    m_status = new QLabel(card);
    // Full width, so a longer status is never cut to the first one's size.
    m_status->setAlignment(Qt::AlignCenter);
    column->addWidget(m_status);
    outer->addWidget(card, 0, Qt::AlignCenter);
    // Must come after both the bar and the status label exist, as showProgress writes to them.
    showProgress(0, {});
}

QString ImportLoadingOverlay::statusFor(double progress, const QString& status)
{
    if (!status.isEmpty())
        return status;
    // Rounding down keeps "100%" from showing early: 0.999 reads "99%". The last percent sign is
    // literal, as only %1 is replaced.
    return QStringLiteral("%1%").arg(int(std::floor(progress * 100)));
}

void ImportLoadingOverlay::showProgress(double progress, const QString& status)
{
    // 0.4567 becomes 457 here, while the text says "45%". QProgressBar ignores a value outside its
    // range, so the bar would stay where it was.
    m_bar->setValue(int(std::lround(progress * 1000)));
    m_status->setText(statusFor(progress, status));
}

QString ImportLoadingOverlay::statusText() const
{
    return m_status->text();
}

int ImportLoadingOverlay::progressPermille() const
{
    return m_bar->value();
}

void ImportLoadingOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // 0.54 * 255 is cut to an alpha of 137, a little over half black.
    painter.fillRect(rect(), QColor(0, 0, 0, int(0.54 * 255)));
}

void ImportLoadingOverlay::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press stops it from being passed to the parent.
    event->accept();
}

} // namespace quillmere

#include "moc_import_loading_overlay.cpp"
