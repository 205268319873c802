/*
 * Shows a single import button whose text and enabled state both come from the selection count,
 * and passes its click on as importRequested. The button starts without text, so setSelectedCount
 * has to run before the bar is shown.
 */
#include "ui/screens/import/import_bottom_bar.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

namespace quillmere {

ImportBottomBar::ImportBottomBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("importBottomBar"));
    // A QWidget subclass needs this attribute to paint its style sheet's background and border.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#importBottomBar { background: palette(window); border-top: 1px solid palette(mid); }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    m_button = new QPushButton(QIcon(QStringLiteral(":/icons/download.svg")), QString(), this);
    m_button->setMinimumHeight(52);
    m_button->setDefault(true);
    row->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &ImportBottomBar::importRequested);
}

QString ImportBottomBar::labelFor(qsizetype selected)
{
    if (selected == 0)
        return QStringLiteral("Select recipes to import");
    // Only 1 takes the singular: "Import 1 recipe", but "Import 2 recipes".
    return QStringLiteral("Import %1 %2").arg(selected).arg(selected == 1 ? QStringLiteral("recipe") : QStringLiteral("recipes"));
}

void ImportBottomBar::setSelectedCount(qsizetype selected)
{
    m_button->setText(labelFor(selected));
    m_button->setEnabled(selected > 0);
}

} // namespace quillmere

#include "moc_import_bottom_bar.cpp"
