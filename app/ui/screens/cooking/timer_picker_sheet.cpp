/*
 * Fills a sheet with one chip per timer preset and hands the seconds of the tapped chip to a
 * callback. The static open() is the usual way in: it collects the localized presets, and the
 * adaptive sheet calls the factory it is given to build the picker in its host. A tap closes the
 * surrounding sheet first and runs the callback second.
 */
#include "ui/screens/cooking/timer_picker_sheet.h"

#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/touch_chip.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace quillmere {

TimerPickerSheet::TimerPickerSheet(const QList<TimerPreset>& presets, std::function<void(int seconds)> choose,
    QWidget* parent)
    : QWidget(parent)
{
    // Text and ink colour are looked up through the parent when there is one, otherwise through
    // the picker itself.
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(16);
    auto* title = new QLabel(l10n->cookingSetTimer(), this);
    QFont font = title->font();
    font.setPixelSize(20);
    font.setBold(true);
    title->setFont(font);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(appColors(parent ? parent : this).ink.name(QColor::HexArgb)));
    column->addWidget(title);
    auto* chips = new QWidget(this);
    auto* flow = new FlowLayout(8, 8, chips);
    for (const TimerPreset& preset : presets) {
        auto* chip = new TouchChip(preset.label, false, [this, choose, seconds = preset.seconds] {
            // The sheet goes first, so the countdown starts with the page in view; the action is
            // copied out, since finishing may take this chip with it.
            const auto chosen = choose;
            // Without a surrounding sheet there is nothing to close, and the callback still runs.
            if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
                sheet->finish(seconds);
            chosen(seconds);
        }, chips);
        flow->addWidget(chip);
        // The chips are owned by their container widget; this list only refers to them, in preset
        // order.
        m_chips.append(chip);
    }
    column->addWidget(chips);
    column->addStretch(1);
}

AdaptiveSheet* TimerPickerSheet::open(QWidget* context, std::function<void(int seconds)> choose)
{
    const auto l10n = contextCatalogue(context);
    const QList<TimerPreset> presets = timerPresets(*l10n);
    // Presets and callback are held by value, so the factory does not depend on this function's
    // locals.
    return showAdaptiveSheet(context, [presets, choose = std::move(choose)](QWidget* host) {
        return new TimerPickerSheet(presets, choose, host);
    });
}

} // namespace quillmere

#include "moc_timer_picker_sheet.cpp"
