#pragma once

#include <QColor>
#include <QWidget>

namespace quillmere {

// The 6-pixel bar under a nutrient of the bar view: filled to its share of the daily value over
// a faint track. Owned by the bar view; UI thread.
class NutrientBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NutrientBar)

public:
    static constexpr int kHeight = 6;
    static constexpr double kTrackOpacity = 0.10;

    // percent is clamped to 0..100 for the fill.
    NutrientBar(qint64 percent, const QColor& color, QWidget* parent = nullptr);

    double fill() const { return m_fill; }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fill = 0; // 0..1
    QColor m_color;
};

} // namespace quillmere
