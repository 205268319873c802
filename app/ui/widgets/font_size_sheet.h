#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QSlider;
class QPushButton;

namespace quillmere {

class AdaptiveSheet;
class RecipeFontScaleNotifier;
struct PreferenceWriteResult;

// The sheet that sets the size of the cooking mode's recipe text: a preview at the current scale,
// a slider from 80% to 160% in steps of 10% and a reset button. Every slider step is stored at
// once; the sheet follows the scale, so changes from elsewhere show too. Made by the cooking mode
// screen, which owns it; the notifier belongs to the application context. UI thread.
class FontSizeSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FontSizeSheet)

public:
    // The catalogue texts the sheet shows (`textSize`, `ingredientPreview`, `resetToDefault`).
    struct Texts {
        QString textSize = QStringLiteral("Text Size");
        QString ingredientPreview = QStringLiteral("Ingredient Preview");
        QString resetToDefault = QStringLiteral("Reset to Default");
    };

    FontSizeSheet(RecipeFontScaleNotifier& scale, const Texts& texts, QWidget* parent = nullptr);
    ~FontSizeSheet() override;

    // "120%" for a scale of 1.2.
    static QString percentLabel(double scale);

    QSlider* slider() const { return m_slider; }
    QLabel* sliderLabel() const { return m_sliderLabel; }
    QPushButton* resetButton() const { return m_resetButton; }
    QList<QLabel*> previewLines() const { return m_preview; }

private:
    void showScale(double scale);
    // A scale that could not be stored did not change: the slider goes back to the stored one.
    void keepOrShowStored(const PreferenceWriteResult& written);

    RecipeFontScaleNotifier& m_scale;
    QSlider* m_slider = nullptr;
    QLabel* m_sliderLabel = nullptr;
    QPushButton* m_resetButton = nullptr;
    QList<QLabel*> m_preview;
};

// Opens the sheet over context's window as the adaptive sheet (bottom sheet when narrow, centred
// dialog when wide), with the texts of context's language, and returns at once. Null when context
// has no window.
AdaptiveSheet* showFontSizeSheet(QWidget* context, RecipeFontScaleNotifier& scale);

} // namespace quillmere
