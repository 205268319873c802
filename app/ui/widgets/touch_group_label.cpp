/*
 * Wraps a GroupLabel in a layout without margins, so the insets come from the label alone, and
 * keeps the height at what the label asks for.
 */
#include "ui/widgets/touch_group_label.h"

#include "ui/widgets/group_label.h"

#include <QVBoxLayout>

namespace quillmere {

TouchGroupLabel::TouchGroupLabel(const QString& label, QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new GroupLabel(label, QMargins(32, 24, 20, 8), this);
    layout->addWidget(m_label);
}

} // namespace quillmere

#include "moc_touch_group_label.cpp"
