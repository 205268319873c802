/*
 * Asks for a scale in a small dialog with one number field. open() wraps the widget in an
 * AdaptiveSheet, and the buttons find that sheet again through AdaptiveSheet::of() to finish it:
 * Set with the number, Cancel without one. Text is filtered as it is typed and checked again when
 * Set is pressed.
 */
#include "ui/screens/nutrition/custom_scale_entry.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/nutrition/nutrition_sheet_session.h"
#include "ui/widgets/adaptive_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

CustomScaleEntry::CustomScaleEntry(const QString& text, QWidget* parent)
    : QWidget(parent)
{
    const auto l10n = contextCatalogue(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 16);
    auto* title = new QLabel(l10n->nutritionCustomScale(), this);
    QFont font = title->font();
    font.setPixelSize(18);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    column->addWidget(title);
    column->addWidget(new QLabel(l10n->nutritionScaleMultiplier(), this));
    auto* fieldRow = new QHBoxLayout;
    m_field = new QLineEdit(text, this);
    m_field->setPlaceholderText(l10n->nutritionScaleHint());
    // This is a hint for on-screen keyboards and does not restrict what a hardware keyboard or a
    // paste can enter; the filter below does that.
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    fieldRow->addWidget(m_field, 1);
    fieldRow->addWidget(new QLabel(QStringLiteral("x"), this));
    column->addLayout(fieldRow);
    column->addWidget(new QLabel(l10n->nutritionScaleHelper(), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(l10n->actionCancel(), this);
    m_cancel->setFlat(true);
    m_set = new QPushButton(l10n->nutritionSet(), this);
    m_set->setDefault(true);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_set);
    column->addLayout(buttons);

    // textEdited comes from the user's edits and not from setText(), so putting the kept text back
    // does not call this again. The field is written only when something was dropped, because
    // setText() moves the cursor to the end.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString kept = NutritionSheetSession::numericPrefix(typed);
        if (kept != typed)
            m_field->setText(kept);
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    // Text that is no number, or a number not above 0, leaves the dialog open. "2.5" finishes it
    // with 2.5, "0" does nothing.
    connect(m_set, &QPushButton::clicked, this, [this] {
        const std::optional<double> value = NutritionSheetSession::readNumber(m_field->text());
        // Written as a negated comparison so that a NaN is turned away too.
        if (!value || !(*value > 0))
            return;
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish(*value);
    });
    m_field->setFocus();
}

// Returns null when there is no window to show the dialog over, so callers have to check. The text
// is copied into the builder and need not outlive the call.
AdaptiveSheet* CustomScaleEntry::open(QWidget* context, const QString& text)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = 360;
    auto* sheet = new AdaptiveSheet(window, SheetForm::Dialog,
        [text](QWidget* host) { return new CustomScaleEntry(text, host); }, options);
    sheet->show();
    sheet->raise();
    // Focus is given again now that the sheet is shown and raised, since the constructor asked for
    // it before the widget was visible.
    if (auto* entry = sheet->findChild<CustomScaleEntry*>())
        entry->field()->setFocus(Qt::PopupFocusReason);
    return sheet;
}

} // namespace quillmere

#include "moc_custom_scale_entry.cpp"
