/*
 * Checks a new display name as it is typed, hands an accepted one to a callback, and turns the
 * server's refusal into a warning text. Each edit runs revalidate, which passes the field's text
 * through checkDisplayName and sets the counter, the error line and the button from the result.
 * Saving repeats that check, closes the sheet and then calls back with the trimmed name.
 * nameChangeErrorText stands apart from the widget: the caller uses it once the server has
 * answered.
 */
#include "ui/screens/account/edit_name_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/sheet_chrome.h"
#include "utils/iso8601.h"
#include "utils/json_reader.h"
#include "utils/json_text_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Plain text format keeps markup characters in a text from being read as rich text. Wrapping is on
// by default, and the counter turns it off again.
QLabel* plainLabel(const QString& text, int pixelSize, QFont::Weight weight, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    return label;
}

} // namespace

// The order of the tests decides which message shows: a lone "@" is unsupported, not too short,
// while "a" is too short and " Jo " passes as "Jo". The length is counted in UTF-16 units, so a
// single letter stored as a surrogate pair already counts as 2.
DisplayNameCheck checkDisplayName(const QString& text)
{
    // Letters and digits of any script, white space and . , - _ ! ?
    static const QRegularExpression pattern(QStringLiteral("^[\\p{L}\\p{N}\\s.,\\-_!?]+$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return DisplayNameCheck::empty;
    if (!pattern.match(trimmed).hasMatch())
        return DisplayNameCheck::unsupported;
    if (trimmed.size() < 2)
        return DisplayNameCheck::tooShort;
    return DisplayNameCheck::ok;
}

// A 429 with any error other than name_cooldown falls through to none, which leaves the wording to
// the caller. A 400 always yields a text: the error string, else the text form of an error member
// that is not a string, else the general failure message.
std::optional<QString> nameChangeErrorText(int status, const Json& answer, const AppLocalizations& l10n)
{
    const JsonField<QString> error = readJsonText(answer, "error");
    if (status == 429 && error.isPresent() && error.value == u"name_cooldown") {
        // The date as written when the text has no zone, the UTC date when it has one.
        const JsonField<QString> next = readJsonText(answer, "nextChangeAt");
        const std::optional<QDateTime> when = next.isPresent() ? parseIso8601(next.value) : std::nullopt;
        // Only the day is shown, so 2030-05-04T18:00:00Z reads 2030-05-04.
        return l10n.nameCooldownMessage(when ? when->date().toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("soon"));
    }
    if (status == 400) {
        if (error.isPresent())
            return error.value;
        if (const Json* member = jsonMember(answer, "error"); member && !member->is_null())
            return jsonTextForm(*member);
        return l10n.accountProfileUpdateFailed();
    }
    return std::nullopt;
}

EditNameSheet::EditNameSheet(const QString& initialName, std::function<void(QString)> onSave, QWidget* parent)
    : QWidget(parent), m_onSave(std::move(onSave))
{
    setObjectName(QStringLiteral("editNameSheet"));
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 20);
    column->setSpacing(8);
    column->addWidget(new SheetHandle(12, 8, this));
    column->addWidget(plainLabel(l10n->editDisplayName(), 20, QFont::Bold, this));
    column->addSpacing(8);
    column->addWidget(plainLabel(l10n->displayName(), 13, QFont::DemiBold, this));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("displayNameField"));
    m_field->setMaxLength(kMaxLength);
    m_field->setText(initialName.left(kMaxLength));
    column->addWidget(m_field);
    auto* underField = new QHBoxLayout;
    m_error = plainLabel(QString(), 12, QFont::Normal, this);
    m_error->setObjectName(QStringLiteral("displayNameError"));
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(colors.error.name()));
    underField->addWidget(m_error, 1);
    m_counter = plainLabel(QString(), 12, QFont::Normal, this);
    m_counter->setWordWrap(false);
    m_counter->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkMuted.name()));
    underField->addWidget(m_counter, 0, Qt::AlignRight | Qt::AlignTop);
    column->addLayout(underField);
    auto* helper = plainLabel(l10n->displayNameHelper(), 13, QFont::Normal, this);
    helper->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name()));
    column->addWidget(helper);
    column->addSpacing(12);
    m_save = new QPushButton(l10n->saveName(), this);
    m_save->setObjectName(QStringLiteral("saveNameButton"));
    m_save->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_save);

    // Connected only after the initial setText: revalidate writes to the counter, the error label
    // and the button, which do not exist yet when the field is filled. The call at the end of the
    // constructor makes up for that first pass.
    connect(m_field, &QLineEdit::textChanged, this, &EditNameSheet::revalidate);
    // Return goes through the button, whose click() does nothing while it is disabled, so a
    // refused name cannot be submitted from the keyboard either.
    connect(m_field, &QLineEdit::returnPressed, m_save, &QPushButton::click);
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (checkDisplayName(m_field->text()) != DisplayNameCheck::ok)
            return;
        const QString name = m_field->text().trimmed();
        // The name and the callback are copied to locals because finish() may lead to this
        // widget's destruction. After that call no member may be touched.
        const std::function<void(QString)> save = m_onSave;
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
        save(name);
    });
    revalidate();
}

QString EditNameSheet::errorText() const
{
    return m_error->text();
}

void EditNameSheet::revalidate()
{
    const auto l10n = contextCatalogue(this);
    const QString text = m_field->text();
    m_counter->setText(QStringLiteral("%1/%2").arg(text.size()).arg(kMaxLength));
    const DisplayNameCheck check = checkDisplayName(text);
    // An empty field gets no message, since nothing wrong has been typed yet, but the button is
    // still disabled.
    m_error->setText(check == DisplayNameCheck::unsupported ? l10n->nameContainsUnsupported()
            : check == DisplayNameCheck::tooShort           ? l10n->nameTooShort()
                                                            : QString());
    m_error->setVisible(!m_error->text().isEmpty());
    m_save->setEnabled(check == DisplayNameCheck::ok);
}

AdaptiveSheet* showEditNameSheet(QWidget* context, const QString& initialName, std::function<void(QString)> onSave)
{
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = 440;
    // The builder captures both arguments by reference and moves onSave out, so it has to run
    // once, before showAdaptiveSheet returns. The lookup of the content below relies on the same
    // timing.
    AdaptiveSheet* sheet = showAdaptiveSheet(context, [&initialName, &onSave](QWidget* host) {
        return new EditNameSheet(initialName, std::move(onSave), host);
    }, options);
    if (sheet) {
        if (auto* content = sheet->findChild<EditNameSheet*>())
            content->field()->setFocus();
    }
    return sheet;
}

} // namespace quillmere

#include "moc_edit_name_sheet.cpp"
