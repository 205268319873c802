/*
 * Asks for one scale factor and returns it as the result of the surrounding sheet. open() creates
 * that sheet with this widget as its content and hands it to the caller, who waits for its result.
 * Done and Enter share submit(), which parses the text only at that moment; Cancel finishes
 * without a value. The sheet is looked up from the widget at each use, so no pointer to it is
 * stored.
 */
#include "ui/screens/recipe/custom_scale_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/recipe_view/scale_controls.h"
#include "services/recipe_view/servings_scaling.h"
#include "ui/widgets/adaptive_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

CustomScaleDialog::CustomScaleDialog(double scale, QWidget* parent)
    : QWidget(parent)
{
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(16);
    auto* title = new QLabel(l10n->scaleCustom(), this);
    title->setProperty("textStyle", QStringLiteral("titleLarge"));
    column->addWidget(title);

    auto* fieldRow = new QHBoxLayout;
    m_field = new QLineEdit(trimScale(scale), this);
    m_field->setPlaceholderText(QStringLiteral("e.g. 2.5"));
    // Only a hint for on-screen keyboards. It doesn't restrict what can be typed, so submit()
    // still has to parse.
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    fieldRow->addWidget(m_field, 1);
    fieldRow->addWidget(new QLabel(QStringLiteral("×"), this));
    column->addLayout(fieldRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(l10n->actionCancel(), this);
    m_cancel->setProperty("variant", QStringLiteral("text"));
    m_done = new QPushButton(l10n->actionDone(), this);
    m_done->setDefault(true);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_done);
    column->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    connect(m_done, &QPushButton::clicked, this, &CustomScaleDialog::submit);
    connect(m_field, &QLineEdit::returnPressed, this, &CustomScaleDialog::submit);
    // Focused at once, with the old value selected for typing over.
    QTimer::singleShot(0, m_field, [field = m_field] {
        // Deferred because the field isn't on screen yet while the constructor runs. With the
        // field as the timer's context, the call is dropped if the field is deleted first.
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    });
}

void CustomScaleDialog::submit()
{
    AdaptiveSheet* sheet = AdaptiveSheet::of(this);
    if (!sheet)
        return;
    // Text that can't be read closes the dialog too, with an invalid QVariant, while "2.5" gives a
    // QVariant holding 2.5. The receiver must test the value before converting it, as an invalid
    // one would convert to 0.
    const std::optional<double> value = parseCustomScale(m_field->text());
    sheet->finish(value ? QVariant(*value) : QVariant());
}

AdaptiveSheet* CustomScaleDialog::open(QWidget* context, double scale)
{
    QWidget* window = context ? context->window() : nullptr;
    // Without a window there is nothing to open over, so callers must be ready for a null result.
    if (!window)
        return nullptr;
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = 360;
    // An alert question: a dialog at every width.
    auto* sheet = new AdaptiveSheet(window, SheetForm::Dialog,
        [scale](QWidget* host) { return new CustomScaleDialog(scale, host); }, options);
    // The sheet is constructed directly here, so showing, raising and focusing it are done by
    // hand. The field's deferred focus call runs later and moves the focus into the field.
    sheet->show();
    sheet->raise();
    sheet->setFocus(Qt::PopupFocusReason);
    return sheet;
}

} // namespace quillmere

#include "moc_custom_scale_dialog.cpp"
