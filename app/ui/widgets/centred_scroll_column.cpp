/*
 * Builds a scroll area whose resizable body holds a row of stretch, column, stretch: callers fill
 * the column's layout and the row does the centring.
 */
#include "ui/widgets/centred_scroll_column.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quillmere {

CentredScrollColumn::CentredScrollColumn(int maxWidth, const QMargins& padding, QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* body = new QWidget(this);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    m_columnWidget = new QWidget(body);
    m_columnWidget->setMaximumWidth(maxWidth);
    m_column = new QVBoxLayout(m_columnWidget);
    m_column->setContentsMargins(padding);
    m_column->setSpacing(0);
    // Stretch 1000 against 1 on each side gives the column nearly all the width until its maximum;
    // the equal side stretches then split the rest.
    row->addStretch(1);
    row->addWidget(m_columnWidget, 1000);
    row->addStretch(1);
    setWidget(body);
}

} // namespace quillmere

#include "moc_centred_scroll_column.cpp"
