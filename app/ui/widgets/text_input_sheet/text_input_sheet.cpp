/*
 * Builds a column of title, paste button, large text field and parse button, and hands the entered
 * text to the adaptive sheet around it. The parse button ends that sheet with the trimmed text, or
 * with an invalid QVariant when nothing is left after trimming. showTextInputSheet() turns this
 * result back into an optional for its callback, so an invalid value means "no text" along the
 * whole path.
 */
#include "ui/widgets/text_input_sheet/text_input_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/clipboard_text.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/sheet_chrome.h"
#include "utils/js_string.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

TextInputSheet::TextInputSheet(const Texts& texts, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 20);
    column->addWidget(new SheetHandle(0, 8, this));

    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(texts.title, this);
    // A label guesses its format by default; this shows any markup in the title as typed.
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    titleRow->addWidget(title, 1);
    m_paste = new QPushButton(QIcon(QStringLiteral(":/icons/content_paste.svg")), texts.paste, this);
    m_paste->setFlat(true);
    m_paste->setIconSize({18, 18});
    titleRow->addWidget(m_paste);
    column->addLayout(titleRow);

    m_field = new QPlainTextEdit(this);
    m_field->setPlaceholderText(texts.hint);
    m_field->setObjectName(QStringLiteral("textInputField"));
    // The object name in the selector keeps the border and padding off the field's child widgets,
    // such as its scroll bars.
    m_field->setStyleSheet(QStringLiteral("#textInputField { border: 1px solid palette(mid); border-radius: 12px; padding: 8px; }"));
    // Room for ten lines plus 24 px: a line spacing of 17 px gives 194.
    m_field->setMinimumHeight(m_field->fontMetrics().lineSpacing() * 10 + 24);
    m_field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(m_field, 1);

    m_parse = new QPushButton(QIcon(QStringLiteral(":/icons/auto_fix_high.svg")), texts.parse, this);
    m_parse->setDefault(true);
    m_parse->setMinimumHeight(48);
    column->addWidget(m_parse);

    connect(m_paste, &QPushButton::clicked, this, &TextInputSheet::paste);
    connect(m_parse, &QPushButton::clicked, this, &TextInputSheet::finish);
    // Focus waits for the event loop because the sheet is not shown yet during construction. With
    // the field as context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, m_field, qOverload<>(&QWidget::setFocus));
}

std::optional<QString> TextInputSheet::resultFor(const QString& text)
{
    QString trimmed = jsTrim(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

void TextInputSheet::paste()
{
    if (const auto text = ClipboardText::read())
        m_field->setPlainText(*text);
}

void TextInputSheet::finish()
{
    const auto result = resultFor(m_field->toPlainText());
    // A blank field still finishes the sheet; outside an adaptive sheet the button does nothing.
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(result ? QVariant(*result) : QVariant());
}

AdaptiveSheet* showTextInputSheet(QWidget* context, std::function<void(std::optional<QString>)> done)
{
    const auto l10n = contextCatalogue(context);
    const TextInputSheet::Texts texts{l10n->pasteRecipeTitle(), l10n->paste(), l10n->pasteRecipeHint(),
        l10n->parseRecipe()};
    AdaptiveSheet* sheet = showAdaptiveSheet(context, [texts](QWidget* host) { return new TextInputSheet(texts, host); });
    if (sheet) {
        QObject::connect(sheet, &AdaptiveSheet::finished, sheet, [done = std::move(done)](const QVariant& result) {
            // Validity is tested rather than emptiness, since a QVariant holding an empty string
            // is still valid.
            done(result.isValid() ? std::optional(result.toString()) : std::nullopt);
        });
    }
    return sheet;
}

} // namespace quillmere

#include "moc_text_input_sheet.cpp"
