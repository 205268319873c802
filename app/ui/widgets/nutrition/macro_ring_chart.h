#pragma once

#include "ui/widgets/nutrition/ring_painter.h"

#include <QWidget>

#include <optional>

namespace quillmere {

// The macro ring's circle, 132 by 132, with the calories, "cal" and the caption in its centre.
// Repaints from its shares on every paint. Owned by the macro ring; UI thread.
class MacroRingChart final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MacroRingChart)

public:
    static constexpr int kSide = 132;

    MacroRingChart(const RingShares& shares, qint64 calories, std::optional<QString> caption, QWidget* parent = nullptr);

    const RingShares& shares() const { return m_shares; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RingShares m_shares;
    qint64 m_calories = 0;
    std::optional<QString> m_caption;
};

} // namespace quillmere
