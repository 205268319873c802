/*
 * Makes a plain widget act as one button: a left press and release within the row emit clicked(),
 * and an optional rounded fill is painted behind its children.
 */
#include "ui/screens/shopping/wizard_tap_row.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillmere {

WizardTapRow::WizardTapRow(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void WizardTapRow::setFill(const QColor& fill, double radius)
{
    m_fill = fill;
    m_radius = radius;
    update();
}

void WizardTapRow::paintEvent(QPaintEvent*)
{
    // The colour starts out invalid, so a row paints nothing until setFill() is called.
    if (!m_fill.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

void WizardTapRow::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void WizardTapRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that took the press, even with the pointer elsewhere, so
    // dragging off the row cancels the click.
    const bool inside = rect().contains(event->position().toPoint());
    if (m_pressed && inside && event->button() == Qt::LeftButton)
        emit clicked();
    m_pressed = false;
    event->accept();
}

} // namespace quillmere

#include "moc_wizard_tap_row.cpp"
