#pragma once

#include "services/cooking/cooking_timer.h"
#include "services/cooking/cooking_texts.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace quillmere {

class AdaptiveSheet;
class TouchChip;

// The timer picker of cooking mode: "Set Timer" over the seven preset chips in flowing rows.
// Choosing one closes the sheet and hands its seconds to the owner. Owned by its adaptive sheet;
// GUI thread.
class TimerPickerSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TimerPickerSheet)

public:
    TimerPickerSheet(const QList<TimerPreset>& presets, std::function<void(int seconds)> choose,
        QWidget* parent = nullptr);

    QList<TouchChip*> chips() const { return m_chips; }

    // Opens the picker over context's window; null when context has no window.
    static AdaptiveSheet* open(QWidget* context, std::function<void(int seconds)> choose);

private:
    QList<TouchChip*> m_chips;
};

} // namespace quillmere
