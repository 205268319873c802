/*
 * Scrolls a strip of items sideways inside a QScrollArea with hidden scroll bars; setItems fills
 * the strip and fixes the row's height to its tallest item, and setInset pads both ends.
 */
#include "ui/screens/home/mobile/sideways_row.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace quillmere {

SidewaysRow::SidewaysRow(int spacing, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    m_strip = new QWidget;
    m_strip->setAutoFillBackground(false);
    m_layout = new QHBoxLayout(m_strip);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
    m_layout->addStretch(1);
    setWidget(m_strip);
}

void SidewaysRow::setItems(const QList<QWidget*>& items)
{
    // The old items are deleted first, so the new list must not reuse any of them.
    qDeleteAll(m_items);
    m_items = items;
    int height = 0;
    for (QWidget* item : items) {
        // Goes in before the stretch, which stays last and keeps a short row packed to its start.
        m_layout->insertWidget(m_layout->count() - 1, item);
        // Covers and tiles have fixed sizes and no size hint of their own.
        height = std::max({height, item->sizeHint().height(), item->minimumHeight()});
        item->show();
    }
    setFixedHeight(height);
}

void SidewaysRow::setInset(int inset)
{
    m_layout->setContentsMargins(inset, 0, inset, 0);
}

void SidewaysRow::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // Equal or mostly vertical turns are ignored, so they reach the parent.
    if (std::abs(delta.x()) > std::abs(delta.y())) {
        QScrollArea::wheelEvent(event);
        return;
    }
    event->ignore(); // the page scrolls
}

} // namespace quillmere

#include "moc_sideways_row.cpp"
