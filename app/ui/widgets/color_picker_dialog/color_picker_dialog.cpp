/*
 * Builds the colour dialog and keeps its controls in step through one ColorPickerState. The
 * square, the strip and the hex field each write their change into that state, and showState()
 * then copies it back out to the controls and the preview. Both buttons go through answer(), which
 * emits the result and finishes the enclosing sheet. showColorPickerDialog() waits for that sheet
 * and turns its QVariant back into an optional colour.
 */
#include "ui/widgets/color_picker_dialog/color_picker_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/dialog_footer.h"
#include "ui/widgets/dialog_sheet.h"
#include "ui/widgets/color_picker_dialog/color_preview_circle.h"
#include "ui/widgets/color_picker_dialog/hue_slider.h"
#include "ui/widgets/color_picker_dialog/sat_brightness_picker.h"
#include "ui/widgets/sheet_answer.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kHexDigits = 6;

// Accepts ASCII only; QChar::isDigit() would also let through the digits of other scripts.
bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

ColorPickerDialog::Texts ColorPickerDialog::englishTexts()
{
    return {QStringLiteral("Hex"), QStringLiteral("Cancel"), QStringLiteral("Select")};
}

ColorPickerDialog::ColorPickerDialog(const QColor& initial, const QString& title, Texts texts, QWidget* parent)
    : QWidget(parent), m_initial(initial), m_initialHsv(color::toHsv(initial)), m_state(initial)
{
    setMaximumWidth(kMaxWidth);
    const AppColors colors = appColors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 14);
    column->setSpacing(16);

    auto* heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    QFont headingFont = heading->font();
    headingFont.setPixelSize(18);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(colors.ink.name(QColor::HexArgb)));
    column->addWidget(heading);

    m_square = new SatBrightnessPicker(this);
    column->addWidget(m_square);
    m_hue = new HueSlider(this);
    column->addWidget(m_hue);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    m_preview = new ColorPreviewCircle(this);
    row->addWidget(m_preview);
    auto* field = new QFrame(this);
    // The name ties the border to this frame alone; a rule without a selector would also put it
    // around the labels and the line edit inside.
    field->setObjectName(QStringLiteral("colorHexField"));
    field->setStyleSheet(QStringLiteral("#colorHexField { border: 1px solid %1; border-radius: 12px; }")
                             .arg(colors.border.name(QColor::HexArgb)));
    auto* fieldColumn = new QVBoxLayout(field);
    fieldColumn->setContentsMargins(12, 6, 12, 6);
    fieldColumn->setSpacing(0);
    auto* label = new QLabel(texts.hex, field);
    QFont labelFont = label->font();
    labelFont.setPixelSize(12);
    label->setFont(labelFont);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name(QColor::HexArgb)));
    fieldColumn->addWidget(label);
    auto* entry = new QHBoxLayout;
    entry->setSpacing(2);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(16);
    mono.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    auto* prefix = new QLabel(QStringLiteral("#"), field);
    prefix->setFont(mono);
    prefix->setStyleSheet(QStringLiteral("color: %1;").arg(colors.ink.name(QColor::HexArgb)));
    entry->addWidget(prefix);
    m_hex = new QLineEdit(m_state.hexText(), field);
    m_hex->setFont(mono);
    m_hex->setFrame(false);
    m_hex->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(colors.ink.name(QColor::HexArgb)));
    // The filter sees a mouse press before the field does, which is how eventFilter() marks the
    // start of an edit.
    m_hex->installEventFilter(this);
    entry->addWidget(m_hex, 1);
    fieldColumn->addLayout(entry);
    row->addWidget(field, 1, Qt::AlignVCenter);
    column->addLayout(row);

    auto* footer = new DialogFooter(texts.cancel, texts.select, this);
    m_cancel = footer->cancelButton();
    m_select = footer->confirmButton();
    column->addWidget(footer);

    // A validator would refuse a pasted "#FF00AA" whole; filtering keeps its six digits.
    connect(m_hex, &QLineEdit::textEdited, this, &ColorPickerDialog::hexEdited);
    // Losing focus emits editingFinished alone, but Return emits both signals, so endHexEdit()
    // must bear being called twice in a row.
    connect(m_hex, &QLineEdit::editingFinished, this, [this] { m_state.endHexEdit(); });
    connect(m_hex, &QLineEdit::returnPressed, this, [this] { m_state.endHexEdit(); });
    connect(m_square, &SatBrightnessPicker::picked, this, [this](double saturation, double value) {
        // Starts from the current HSV so that picking in the square keeps the hue; the strip below
        // keeps saturation and value in the same way.
        color::Hsv hsv = m_state.hsv();
        hsv.saturation = saturation;
        hsv.value = value;
        m_state.updateFromHsv(hsv);
        showState();
    });
    connect(m_hue, &HueSlider::picked, this, [this](double hue) {
        color::Hsv hsv = m_state.hsv();
        hsv.hue = hue;
        m_state.updateFromHsv(hsv);
        showState();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] { answer({}); });
    connect(m_select, &QPushButton::clicked, this, [this] { answer(QVariant::fromValue(chosenColor())); });
    // Gives the square, the strip and the preview their first colour.
    showState();
}

// The test compares HSV values, so a change that ends on exactly the starting HSV also answers the
// initial colour.
QColor ColorPickerDialog::chosenColor() const
{
    // Exact even for a colour finer than 8 bits, which the HSV round trip would round.
    return m_state.hsv() == m_initialHsv ? m_initial : m_state.color();
}

bool ColorPickerDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_hex && event->type() == QEvent::MouseButtonPress)
        m_state.beginHexEdit();
    // The base class returns false, so the press still reaches the line edit and places its
    // cursor.
    return QWidget::eventFilter(watched, event);
}

// Keeps the first six hex digits and puts the cursor after as many of them as stood before it.
// Pasting "#FF00AA" into an empty field leaves the cursor at 7; the "#" is skipped, "FF00AA" is
// kept and the cursor becomes 6.
void ColorPickerDialog::hexEdited(const QString& typed)
{
    QString kept;
    int cursor = 0;
    const int typedCursor = m_hex->cursorPosition();
    for (qsizetype i = 0; i < typed.size(); ++i) {
        if (!isHexDigit(typed[i]) || kept.size() == kHexDigits)
            continue;
        kept += typed[i];
        if (i < typedCursor)
            ++cursor;
    }
    // setText() does not emit textEdited, so this does not call itself again. It does move the
    // cursor to the end, hence the explicit position after it.
    if (kept != typed) {
        m_hex->setText(kept);
        m_hex->setCursorPosition(cursor);
    }
    // The text is passed on even when it is empty or shorter than six digits; the state decides
    // what to make of it.
    m_state.updateFromHex(kept);
    showState();
}

void ColorPickerDialog::showState()
{
    m_square->setHsv(m_state.hsv());
    m_hue->setHue(m_state.hsv().hue);
    m_preview->setColor(m_state.color());
    // An equal text is left alone because setText() would move the cursor and clear the undo
    // history.
    if (m_hex->text() != m_state.hexText())
        m_hex->setText(m_state.hexText());
}

void ColorPickerDialog::answer(const QVariant& result)
{
    // Listeners hear the answer before the sheet is told to finish. Outside a sheet the signal is
    // the only answer.
    emit answered(result);
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(result);
}

QCoro::Task<std::optional<QColor>> showColorPickerDialog(QWidget* context, QColor initial, QString title)
{
    const auto l10n = contextCatalogue(context);
    const ColorPickerDialog::Texts texts{l10n->colorPickerHex(), l10n->actionCancel(), l10n->colorPickerSelect()};
    // A dialog at every width: the square keeps its shape instead of stretching in a bottom sheet.
    AdaptiveSheet* sheet = showDialogSheet(context, [initial, title, texts](QWidget* host) {
        return new ColorPickerDialog(initial, title, texts, host);
    }, ColorPickerDialog::kMaxWidth);
    const QVariant result = co_await sheetResult(sheet);
    // Cancel finishes the sheet with an empty QVariant, which must become no colour here rather
    // than a default QColor.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.value<QColor>();
}

} // namespace quillmere

#include "moc_color_picker_dialog.cpp"
