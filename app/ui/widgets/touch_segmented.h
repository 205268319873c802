#pragma once

#include <QWidget>

#include <functional>
#include <vector>

namespace quillmere {

class TouchSegmentButton;

// One choice of a TouchSegmented: its value, label and icon (an SVG resource path or a glyph).
template <typename T>
struct TouchSegment {
    T value;
    QString label;
    QString icon;
};

// The segmented switch of the narrow layouts, by position: a tinted track holding one button
// per segment, the selected one raised. Tapping a segment that is not selected reports its
// position; tapping the selected one reports nothing. The owner sets the selection. Owned by
// its parent; GUI thread.
class TouchSegmentedBase : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TouchSegmentedBase)

public:
    static constexpr int kTrackInset = 3;
    static constexpr double kTrackRadius = 11;

    int segmentCount() const { return int(m_buttons.size()); }
    TouchSegmentButton* segmentAt(int index) const;
    // -1 when the selected value is none of the segments.
    int selectedIndex() const { return m_selected; }
    bool expands() const { return m_expand; }

protected:
    struct Item {
        QString label;
        QString icon;
    };
    TouchSegmentedBase(const std::vector<Item>& items, int selectedIndex, bool expand, QWidget* parent);

    void setSelectedIndex(int index);
    // A tap on a segment that is not the selected one.
    virtual void segmentChosen(int index) = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<TouchSegmentButton*> m_buttons;
    int m_selected = -1;
    bool m_expand = false;
};

// TouchSegmentedBase over values of T, selected by equality.
template <typename T>
class TouchSegmented final : public TouchSegmentedBase {
public:
    TouchSegmented(std::vector<TouchSegment<T>> segments, const T& selected,
        std::function<void(const T&)> onChanged, bool expand = false, QWidget* parent = nullptr)
        : TouchSegmentedBase(itemsOf(segments), indexIn(segments, selected), expand, parent)
        , m_segments(std::move(segments))
        , m_onChanged(std::move(onChanged))
    {
    }

    void setSelected(const T& value) { setSelectedIndex(indexIn(m_segments, value)); }

protected:
    void segmentChosen(int index) override
    {
        if (m_onChanged)
            m_onChanged(m_segments[std::size_t(index)].value);
    }

private:
    static std::vector<Item> itemsOf(const std::vector<TouchSegment<T>>& segments)
    {
        std::vector<Item> items;
        for (const TouchSegment<T>& segment : segments)
            items.push_back({segment.label, segment.icon});
        return items;
    }
    static int indexIn(const std::vector<TouchSegment<T>>& segments, const T& value)
    {
        for (std::size_t i = 0; i < segments.size(); ++i) {
            if (segments[i].value == value)
                return int(i);
        }
        return -1;
    }

    std::vector<TouchSegment<T>> m_segments;
    std::function<void(const T&)> m_onChanged;
};

} // namespace quillmere
