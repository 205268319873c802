/*
 * Builds the form for a tag's name, icon and colour and runs the save it was given. open() wraps
 * the form in a sheet; the constructor fills the fields and makes one swatch per entry of
 * colorChoices(), so m_swatches and that list share their indexes. Text stays in the line edits
 * until submit() reads it, while the chosen colour lives in m_color. submit() starts
 * saveAndClose(), a coroutine that holds m_busy while the save runs and finishes the sheet once it
 * reports success.
 */
#include "ui/screens/settings/tag_edit_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/dialog_sheet.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/tag_picker/tag_swatch_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr double kTagDialogWidth = 420;

QLineEdit* tagDialogField(const QString& name, const QString& placeholder, const AppColors& colors, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setMinimumHeight(44);
    // The object name doubles as the style sheet's ID selector, so the border applies to this
    // field and not to other line edits; the name set above must stay the one passed here.
    field->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; border-radius: 10px; padding: 0 8px; }"
                                        "#%1:focus { border: 2px solid %3; }")
            .arg(name, colors.border.name(), colors.accent.name()));
    return field;
}

QLabel* tagDialogLabel(const QString& text, const AppColors& colors, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Keeps markup characters in the text literal instead of letting QLabel detect rich text.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name()));
    return label;
}

} // namespace

const QStringList& TagEditDialog::colorChoices()
{
    static const QStringList choices{"#F44336", "#E91E63", "#9C27B0", "#673AB7", "#3F51B5", "#2196F3", "#03A9F4", "#00BCD4",
        "#009688", "#4CAF50", "#8BC34A", "#CDDC39", "#FFC107", "#FF9800", "#FF5722", "#795548"};
    return choices;
}

// An empty colour becomes kDefaultColor, which is the third choice, so a new tag opens with that
// swatch chosen. Any other text goes into m_color untouched and is saved back as it came unless a
// swatch is clicked.
TagEditDialog::TagEditDialog(const QString& title, const QString& name, const QString& icon, const QString& color, Save save,
    QWidget* parent)
    : QWidget(parent)
    , m_onSave(std::move(save))
    , m_color(color.isEmpty() ? kDefaultColor : color)
{
    setObjectName(QStringLiteral("tagEditDialog"));
    const auto l10n = contextCatalogue(parent ? parent : this);
    const AppColors colors = appColors(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 14);
    column->setSpacing(10);

    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("tagEditTitle"));
    heading->setTextFormat(Qt::PlainText);
    heading->setProperty("textStyle", QStringLiteral("titleLarge"));
    column->addWidget(heading);

    column->addWidget(tagDialogLabel(l10n->tagsNameLabel(), colors, this));
    m_name = tagDialogField(QStringLiteral("tagNameField"), {}, colors, this);
    m_name->setText(name);
    column->addWidget(m_name);
    column->addWidget(tagDialogLabel(l10n->tagsIconLabel(), colors, this));
    m_icon = tagDialogField(QStringLiteral("tagIconField"), QStringLiteral("\U0001F3F7\uFE0F"), colors, this);
    m_icon->setText(icon);
    column->addWidget(m_icon);
    column->addWidget(tagDialogLabel(l10n->color(), colors, this));

    auto* swatches = new QWidget(this);
    auto* flow = new FlowLayout(10, 10, swatches);
    for (const QString& choice : colorChoices()) {
        auto* button = new TagSwatchButton(QColor(choice), choice, swatches);
        // Taken before the append below, so it is this button's own position: 0 for the first
        // swatch, 1 for the second. The lambda copies it, and chooseColor() uses it for both
        // lists.
        const qsizetype index = m_swatches.size();
        connect(button, &QAbstractButton::clicked, this, [this, index] { chooseColor(index); });
        // Compares the texts, not the parsed colours.
        button->setChosen(choice == m_color);
        flow->addWidget(button);
        m_swatches.append(button);
    }
    column->addWidget(swatches);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    auto* cancel = new QPushButton(l10n->actionCancel(), this);
    cancel->setObjectName(QStringLiteral("tagEditCancel"));
    cancel->setProperty("variant", QStringLiteral("text"));
    m_save = new QPushButton(l10n->actionSave(), this);
    m_save->setObjectName(QStringLiteral("tagEditSave"));
    m_save->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    column->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    connect(m_save, &QPushButton::clicked, this, &TagEditDialog::submit);
    // Waits for the event loop, so the focus is asked for after construction has ended. With
    // m_name as the context object, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, m_name, qOverload<>(&QWidget::setFocus));
}

AdaptiveSheet* TagEditDialog::open(QWidget* context, const QString& title, const QString& name, const QString& icon,
    const QString& color, Save save)
{
    // Captures by value, because the parameters are references that may end before the builder's
    // copies do.
    return showDialogSheet(context, [=](QWidget* host) { return new TagEditDialog(title, name, icon, color, save, host); },
        kTagDialogWidth);
}

void TagEditDialog::chooseColor(qsizetype index)
{
    // An index outside the swatches changes nothing, neither the colour nor the marks.
    if (index < 0 || index >= m_swatches.size())
        return;
    m_color = colorChoices().at(index);
    for (qsizetype i = 0; i < m_swatches.size(); ++i)
        m_swatches[i]->setChosen(i == index);
}

void TagEditDialog::submit()
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty() || m_busy)
        return;
    const QString icon = m_icon->text().trimmed();
    // The task is not kept: a QCoro task starts at once and runs on without its handle, so m_busy
    // is already set when this call returns, unless the save has finished by then.
    saveAndClose(QPointer(this), name, icon.isEmpty() ? std::nullopt : std::optional(icon), m_color);
}

// Static, with a guarded pointer and strings by value, so the coroutine's frame owns what it needs
// even if the dialog is destroyed during the save.
QCoro::Task<void> TagEditDialog::saveAndClose(QPointer<TagEditDialog> self, QString name, std::optional<QString> icon, QString color)
{
    self->m_busy = true;
    self->m_save->setEnabled(false);
    const bool stored = co_await self->m_onSave(name, icon, color);
    // The sheet can be closed while the save is pending; no member may be touched after the await
    // before this check.
    if (!self)
        co_return;
    // Unlocked on failure too, so the user can try again with the fields as they were.
    self->m_busy = false;
    self->m_save->setEnabled(true);
    if (stored) {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(self))
            sheet->finish(true);
    }
}

} // namespace quillmere

#include "moc_tag_edit_dialog.cpp"
