#pragma once

#include "theme/color_picker_state.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillmere {

class ColorPreviewCircle;
class HueSlider;
class SatBrightnessPicker;

// The one colour chooser of the app: a saturation and brightness square over a hue strip, a round
// preview and a six-digit hex field. The square and the strip leave the hex text alone while the
// user is typing there. The hex field filters what is typed instead of using a validator, which
// would refuse a pasted "#FF00AA" whole. Select answers the colour, Cancel nothing. Content of an
// in-window dialog (AdaptiveSheet), which owns it; GUI thread.
class ColorPickerDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColorPickerDialog)

public:
    struct Texts {
        QString hex;
        QString cancel;
        QString select;
    };
    static Texts englishTexts();

    ColorPickerDialog(const QColor& initial, const QString& title, Texts texts, QWidget* parent = nullptr);

    const ColorPickerState& state() const { return m_state; }
    // What Select answers: the initial colour itself while nothing was changed.
    QColor chosenColor() const;

    SatBrightnessPicker* square() const { return m_square; }
    HueSlider* hueSlider() const { return m_hue; }
    ColorPreviewCircle* preview() const { return m_preview; }
    QLineEdit* hexField() const { return m_hex; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* selectButton() const { return m_select; }

    static constexpr int kMaxWidth = 360;

signals:
    // The chosen colour, or an empty value for Cancel.
    void answered(const QVariant& result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hexEdited(const QString& typed);
    void showState();
    void answer(const QVariant& result);

    QColor m_initial;
    color::Hsv m_initialHsv;
    ColorPickerState m_state;
    SatBrightnessPicker* m_square = nullptr;
    HueSlider* m_hue = nullptr;
    ColorPreviewCircle* m_preview = nullptr;
    QLineEdit* m_hex = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_select = nullptr;
};

// Opens the colour dialog over context's window; the chosen colour, or none when it was
// cancelled or dismissed (Escape, a click beside it).
QCoro::Task<std::optional<QColor>> showColorPickerDialog(QWidget* context, QColor initial, QString title);

} // namespace quillmere
