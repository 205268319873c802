#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QSlider;

namespace quillmere {

class AdaptiveSheet;

// The text size control's picker: a preview card drawn at the working size and a slider from 80%
// to 130% in steps of 10%. Every step is applied at once, so the whole app rescales while the
// sheet is open; a step that could not be stored puts the slider back on the stored size. No
// confirm button: closing keeps the last size. Made inside its sheet; UI thread.
class TextScaleSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextScaleSheet)

public:
    // apply answers the size now stored (the old one when the step was not kept).
    TextScaleSheet(double stored, std::function<double(double)> apply, QWidget* parent = nullptr);

    QSlider* slider() const { return m_slider; }
    double workingValue() const { return m_value; }
    // The slider's value label and the percentage line under it.
    QString sliderLabel() const;
    QLabel* percentLine() const { return m_percent; }
    QList<QLabel*> previewLines() const { return m_preview; }

    static AdaptiveSheet* open(QWidget* context, double stored, std::function<double(double)> apply);

private:
    void showValue(double value);

    std::function<double(double)> m_apply;
    double m_value = 1.0;
    QSlider* m_slider = nullptr;
    QLabel* m_percent = nullptr;
    QList<QLabel*> m_preview;
};

} // namespace quillmere
