/*
 * Builds one button per item in a row and draws the tinted track behind them. A tap is compared
 * with m_selected, and a different position goes to segmentChosen() without moving the selection.
 * The raised segment therefore changes when setSelectedIndex() is called, which updates m_selected
 * and the buttons together.
 */
#include "ui/widgets/touch_segmented.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/touch_segment_button.h"

#include <QHBoxLayout>
#include <QPainter>

namespace quillmere {

TouchSegmentedBase::TouchSegmentedBase(
    const std::vector<Item>& items, int selectedIndex, bool expand, QWidget* parent)
    : QWidget(parent)
    , m_selected(selectedIndex)
    , m_expand(expand)
{
    setSizePolicy(expand ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kTrackInset, kTrackInset, kTrackInset, kTrackInset);
    row->setSpacing(0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Captured by value, while m_selected is read at tap time, so later selection changes
        // count.
        const int index = int(i);
        auto* button = new TouchSegmentButton(items[i].icon, items[i].label, index == selectedIndex,
            [this, index] {
                // The selected segment gives no feedback and reports nothing.
                if (index != m_selected)
                    segmentChosen(index);
            },
            this);
        if (expand) {
            // Equal shares of the full width, whatever the labels.
            button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            row->addWidget(button, 1);
        } else {
            button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            row->addWidget(button);
        }
        m_buttons.push_back(button);
    }
}

TouchSegmentButton* TouchSegmentedBase::segmentAt(int index) const
{
    // Position -1, meaning no selection, gives null here too.
    if (index < 0 || index >= segmentCount())
        return nullptr;
    return m_buttons[std::size_t(index)];
}

void TouchSegmentedBase::setSelectedIndex(int index)
{
    // An index matching no segment, such as -1, leaves them all unselected; segmentChosen() is not
    // called.
    m_selected = index;
    for (int i = 0; i < segmentCount(); ++i)
        m_buttons[std::size_t(i)]->setSelected(i == index);
}

void TouchSegmentedBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The ink colour is looked up at each paint rather than stored.
    painter.setBrush(withOpacity(appColors(this).ink, 0.055));
    painter.drawRoundedRect(QRectF(rect()), kTrackRadius, kTrackRadius);
}

} // namespace quillmere

#include "moc_touch_segmented.cpp"
