#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QBoxLayout;

namespace quillmere {

class MacroRingChart;
class MacroStat;

// The compact macro ring of the full recipe view: the calorie shares of carbohydrates, fat and
// protein around the calories, with a legend of the three beside it from 420 pixels of width
// and below it under that. Shows plain values handed in. Owned by its screen; UI thread.
class MacroRing final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MacroRing)

public:
    static constexpr int kBesideFromWidth = 420;
    static constexpr int kGapBeside = 24;
    static constexpr int kGapBelow = 20;

    MacroRing(double calories, double protein, double carbohydrates, double fat, std::optional<QString> caption = {},
        QWidget* parent = nullptr);

    bool legendBeside() const { return m_beside; }
    MacroRingChart* chart() const { return m_chart; }
    // Carbohydrates, fat and protein, in that order.
    MacroStat* stat(int index) const { return m_stats[index]; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int width);

    bool m_beside = true;
    QBoxLayout* m_layout = nullptr;
    QBoxLayout* m_legend = nullptr;
    MacroRingChart* m_chart = nullptr;
    MacroStat* m_stats[3] = {};
};

} // namespace quillmere
