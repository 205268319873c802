/*
 * Lays out two conversion rows and, while a conversion is on, a reset button, and reports the
 * choice through a callback. The rows go through pick, which works out the next mode from the
 * current one; the reset button always reports none. Both paths copy the callback, close the
 * surrounding sheet and only then call the copy. The current mode is never changed here, so a new
 * mode needs a new panel.
 */
#include "ui/screens/recipe/unit_conversion_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/touch_row.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

UnitConversionSheet::UnitConversionSheet(UnitConversion current, std::function<void(UnitConversion)> choose, QWidget* parent)
    : QWidget(parent), m_current(current), m_choose(std::move(choose))
{
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    const AppColors colors = appColors(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 20);
    column->setSpacing(4);
    column->addWidget(new SheetHandle(0, 12, this));
    auto* title = new QLabel(l10n->convertUnitsTitle(), this);
    title->setProperty("textStyle", QStringLiteral("titleLarge"));
    column->addWidget(title);
    column->addSpacing(8);

    // Runs only during construction, so capturing locals by reference is fine here; the click
    // handler outlives it and therefore takes the mode by value.
    const auto row = [&](const QString& icon, const QString& heading, const QString& detail, UnitConversion mode) {
        QLabel* check = nullptr;
        if (isMarked(mode)) {
            check = new QLabel;
            // Rendered for the screen's pixel ratio, so the 20-pixel mark stays sharp on dense
            // displays.
            check->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/check.svg"), 20, colors.accent, devicePixelRatioF()));
        }
        auto* made = new TouchRow({icon, heading, detail, check, false}, [this, mode] { pick(mode); }, this);
        column->addWidget(made);
        return made;
    };
    m_toImperial = row(QStringLiteral(":/icons/straighten.svg"), l10n->convertMetricToImperial(),
        l10n->convertMetricToImperialDesc(), UnitConversion::toImperial);
    m_toMetric = row(QStringLiteral(":/icons/square_foot.svg"), l10n->convertImperialToMetric(),
        l10n->convertImperialToMetricDesc(), UnitConversion::toMetric);
    // With no conversion on there is nothing to undo, and m_reset stays null.
    if (current != UnitConversion::none) {
        m_reset = new QPushButton(l10n->convertResetToOriginal(), this);
        m_reset->setProperty("variant", QStringLiteral("text"));
        m_reset->setCursor(Qt::PointingHandCursor);
        connect(m_reset, &QPushButton::clicked, this, [this] {
            AdaptiveSheet* sheet = AdaptiveSheet::of(this);
            // Closing the sheet may destroy this widget and m_choose with it, so the call below
            // uses a local copy and touches no member.
            const auto choose = m_choose;
            if (sheet)
                sheet->finish();
            if (choose)
                choose(UnitConversion::none);
        });
        column->addSpacing(8);
        column->addWidget(m_reset, 0, Qt::AlignHCenter);
    }
}

void UnitConversionSheet::pick(UnitConversion mode)
{
    // Worked out before closing, while m_current can still be read. With toMetric on, picking
    // toMetric gives none, and picking toImperial switches straight over.
    const UnitConversion next = chooseUnitConversion(m_current, mode);
    // The sheet goes first; the action may rebuild whatever opened it.
    const auto choose = m_choose;
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish();
    if (choose)
        choose(next);
}

AdaptiveSheet* UnitConversionSheet::open(QWidget* context, UnitConversion current, std::function<void(UnitConversion)> choose)
{
    return showAdaptiveSheet(context, [current, choose](QWidget* host) {
        return new UnitConversionSheet(current, choose, host);
    });
}

} // namespace quillmere

#include "moc_unit_conversion_sheet.cpp"
