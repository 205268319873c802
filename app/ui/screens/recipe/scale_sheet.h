#pragma once

#include "services/recipe_view/scale_controls.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QSlider;

namespace quillmere {

class AdaptiveSheet;
class ScaleChipView;

// The sheet that scales a recipe: the current value, a slider from 0.25 in steps of 0.25, the
// preset chips and a custom value. Every change is applied at once through the apply action,
// so the recipe behind follows live; Done only closes. The slider runs to 8, or to the scale
// when that is larger; a maximum that changes during a drag waits for the release, so the
// handle never jumps under the pointer. Owned by its sheet; GUI thread.
class ScaleSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScaleSheet)

public:
    ScaleSheet(double scale, std::optional<QString> servings, std::function<void(double)> onApply, QWidget* parent = nullptr);

    // Opens the sheet over context's window as the adaptive sheet.
    static AdaptiveSheet* open(QWidget* context, double scale, std::optional<QString> servings,
        std::function<void(double)> onApply);

    double scale() const { return m_scale; }
    QString headline() const;
    QString subline() const;
    QColor headlineColor() const;
    QSlider* slider() const { return m_slider; }
    // The slider's track as it stands (it may lag the scale during a drag).
    const ScaleSlider& sliderTrack() const { return m_track; }
    double sliderValue() const;
    QList<ScaleChipView*> chips() const { return m_chips; }
    QPushButton* doneButton() const { return m_done; }
    // The custom dialog while it is open.
    AdaptiveSheet* customDialog() const;

    void apply(double value);

private:
    void refresh();
    void setTrack(const ScaleSlider& track);
    void promptCustom();

    double m_scale = 1.0;
    std::optional<QString> m_servings;
    std::function<void(double)> m_apply;
    ScaleSlider m_track;
    QLabel* m_title = nullptr;
    QLabel* m_value = nullptr;
    QLabel* m_subline = nullptr;
    QSlider* m_slider = nullptr;
    QList<ScaleChipView*> m_chips;
    QPushButton* m_done = nullptr;
    QPointer<AdaptiveSheet> m_custom;
};

} // namespace quillmere
