/*
 * Wraps one muted, elided text in a layout whose margins are the caller's insets.
 */
#include "ui/widgets/group_label.h"

#include "ui/widgets/elided_label.h"

#include <QVBoxLayout>

namespace quillmere {

namespace {

const TextLook kGroupLabel{10.5, 700, 0.7, {}, true};

} // namespace

GroupLabel::GroupLabel(const QString& label, const QMargins& insets, QWidget* parent)
    : QWidget(parent)
{
    // The fixed height keeps a taller parent layout from stretching the heading and leaving a gap
    // around it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(insets);
    m_label = new ElidedLabel(label, kGroupLabel, [](const AppColors& c) { return c.inkMuted; }, 1, this);
    layout->addWidget(m_label);
}

} // namespace quillmere

#include "moc_group_label.cpp"
