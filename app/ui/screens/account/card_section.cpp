/*
 * Lays out a titled card: a heading with icon and title above a TouchGroup that receives the
 * children.
 */
#include "ui/screens/account/card_section.h"

#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/touch_group.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quillmere {

CardSection::CardSection(const QString& title, const QString& icon, const std::vector<QWidget*>& children, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cardSection"));
    // The title doubles as the section's accessible name, so assistive tools can announce the
    // group.
    setAccessibleName(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(20, 0, 20, 0);
    heading->setSpacing(8);
    heading->addWidget(new IconView(icon, 16, [](const AppColors& c) { return c.inkMuted; }, this));
    m_title = new ElidedLabel(title, TextLook(12, 600, 0.8), [](const AppColors& c) { return c.inkMuted; }, 1, this);
    // The stretch gives the title all the width the icon leaves, and the label elides what does
    // not fit on its one line.
    heading->addWidget(m_title, 1);
    column->addLayout(heading);
    m_card = new TouchGroup(children, QMargins(16, 0, 16, 0), this);
    column->addWidget(m_card);
}

} // namespace quillmere

#include "moc_card_section.cpp"
