/*
 * Builds the form for a new tag, keeps its choices and hands the finished draft to listeners. The
 * chosen colour and icon are kept as indexes that serve both the button lists and the TagChoices
 * lists, so the two must stay in the same order. chooseSwatch() and chooseIcon() change an index
 * and then have showChoices() update the buttons from it; add() reads the same indexes through
 * colorText() and chosenIcon().
 */
#include "ui/widgets/plain_text.h"
#include "ui/widgets/tag_picker/tag_create_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/editor/tag_choices.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/tag_picker/tag_icon_button.h"
#include "ui/widgets/tag_picker/tag_swatch_button.h"
#include "utils/js_string.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

constexpr double kDialogWidth = 420;

// The name field drawn in the theme's field colours, which a window without the app's style
// sheet (a preview, a test) would otherwise leave in the platform's light ones.
void themeField(QLineEdit* field)
{
    // With a theme the field's fill and borders come from its text field colours, otherwise from
    // the general app colours; text and placeholder use the app colours in both cases.
    const auto theme = themeOf(field);
    const AppColors colors = appColors(field);
    const QColor fill = theme ? theme->controls.textField.fill : colors.surfaceHigh;
    const QColor border = theme ? theme->controls.textField.enabledBorder : colors.border;
    const QColor focused = theme ? theme->controls.textField.focusedBorder : colors.accent;
    field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3;"
                                        " border-radius: 10px; padding: 8px 12px; }"
                                        "QLineEdit:focus { border: 2px solid %4; }")
            .arg(WidgetTheme::css(fill), WidgetTheme::css(colors.ink), WidgetTheme::css(border),
                WidgetTheme::css(focused)));
    // The style sheet above has no placeholder colour, so that one goes through the palette.
    QPalette palette = field->palette();
    palette.setColor(QPalette::PlaceholderText, colors.inkMuted);
    palette.setColor(QPalette::Text, colors.ink);
    field->setPalette(palette);
}

TagCreateDialog::Texts catalogueTexts(QWidget* context)
{
    const auto l10n = contextCatalogue(context);
    TagCreateDialog::Texts texts;
    texts.title = l10n->tagsCreateNew();
    texts.nameLabel = l10n->tagsEnterName();
    texts.nameHint = l10n->tagPickerExampleHint();
    texts.color = l10n->color();
    texts.icon = l10n->icon();
    texts.cancel = l10n->actionCancel();
    texts.add = l10n->actionAdd();
    return texts;
}

} // namespace

// An empty initial name asks for focus on the name field at first show; a given one leaves the
// focus alone. The choice buttons have to exist before the closing showChoices(), which marks the
// default swatch.
TagCreateDialog::TagCreateDialog(const QString& initialName, Texts texts, QWidget* parent)
    : QWidget(parent), m_texts(std::move(texts)), m_swatch(TagChoices::defaultSwatch),
      m_focusName(initialName.isEmpty())
{
    setObjectName(QStringLiteral("tagCreateDialog"));
    const AppColors colors = appColors(parent ? parent : this);
    const auto theme = themeOf(parent ? parent : this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 16);
    outer->setSpacing(12);
    outer->addWidget(plainTextLabel(m_texts.title, 20, QFont::DemiBold, colors.ink, this));

    auto* scroller = new QScrollArea(this);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroller);
    // The scroll area fills its content with the palette's window colour.
    QPalette surface = body->palette();
    surface.setColor(QPalette::Window, theme ? theme->controls.dialog.background : colors.surface);
    body->setPalette(surface);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(8);

    column->addWidget(plainTextLabel(m_texts.nameLabel, 12, QFont::Medium, colors.inkMuted, body));
    m_name = new QLineEdit(initialName, body);
    m_name->setPlaceholderText(m_texts.nameHint);
    column->addWidget(m_name);
    themeField(m_name);
    connect(m_name, &QLineEdit::returnPressed, this, &TagCreateDialog::add);

    column->addSpacing(8);
    column->addWidget(plainTextLabel(m_texts.color, 14, QFont::DemiBold, colors.ink, body));
    auto* swatches = new QWidget(body);
    auto* swatchFlow = new FlowLayout(8, 8, swatches);
    for (const TagSwatch& swatch : TagChoices::swatches()) {
        auto* button = new TagSwatchButton(QColor::fromRgba(swatch.argb), QString::fromLatin1(swatch.name), swatches);
        // Taken before the append, so it is this button's own position: 0 for the first, 1 for the
        // second. The click handler keeps it by value.
        const qsizetype index = m_swatches.size();
        connect(button, &QAbstractButton::clicked, this, [this, index] { chooseSwatch(index); });
        swatchFlow->addWidget(button);
        m_swatches << button;
    }
    column->addWidget(swatches);

    column->addSpacing(8);
    column->addWidget(plainTextLabel(m_texts.icon, 14, QFont::DemiBold, colors.ink, body));
    auto* icons = new QWidget(body);
    auto* iconFlow = new FlowLayout(8, 8, icons);
    for (const QString& emoji : TagChoices::icons()) {
        auto* button = new TagIconButton(emoji, icons);
        const qsizetype index = m_icons.size();
        connect(button, &QAbstractButton::clicked, this, [this, index] { chooseIcon(index); });
        iconFlow->addWidget(button);
        m_icons << button;
    }
    column->addWidget(icons);
    column->addStretch(1);
    // The flow layouts wrap, so the height depends on the width: 420 less the two side margins of
    // 24 and the body's 4 leaves 368. Content 400 high at that width gets a minimum of 400;
    // content 600 high gets 480 and can scroll.
    scroller->setWidget(body);
    // As tall as the content where the window allows; the sheet caps the dialog's height.
    scroller->setMinimumHeight(std::min(column->totalHeightForWidth(int(kDialogWidth) - 52), 480));
    outer->addWidget(scroller, 1);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    m_cancel = new QPushButton(m_texts.cancel, this);
    m_cancel->setProperty("variant", QStringLiteral("text"));
    m_cancel->setFlat(true);
    m_add = new QPushButton(m_texts.add, this);
    m_add->setDefault(true);
    actions->addWidget(m_cancel);
    actions->addWidget(m_add);
    outer->addLayout(actions);
    connect(m_cancel, &QPushButton::clicked, this, &TagCreateDialog::close);
    connect(m_add, &QPushButton::clicked, this, &TagCreateDialog::add);
    showChoices();
}

TagCreateDialog* TagCreateDialog::open(QWidget* context, const QString& initialName)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    const Texts texts = catalogueTexts(context);
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = kDialogWidth;
    // Set by the builder below. Its captures are references to locals of open(), so the sheet has
    // to run it before open() returns; otherwise the result would be null and the references
    // dangling.
    TagCreateDialog* dialog = nullptr;
    // Always the centred form, also over a bottom sheet.
    auto* sheet = new AdaptiveSheet(
        window, SheetForm::Dialog,
        [&](QWidget* host) {
            dialog = new TagCreateDialog(initialName, texts, host);
            return dialog;
        },
        options);
    sheet->show();
    sheet->raise();
    return dialog;
}

void TagCreateDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Cleared on first use, so showing the dialog again does not pull the focus back. m_name is
    // the timer's context object, so nothing runs if the field is destroyed first.
    if (m_focusName) {
        m_focusName = false;
        // After the sheet has taken the focus for itself.
        QTimer::singleShot(0, m_name, [name = m_name] { name->setFocus(Qt::OtherFocusReason); });
    }
}

QString TagCreateDialog::colorText() const
{
    return TagChoices::colorText(QColor::fromRgba(TagChoices::swatches().at(m_swatch).argb));
}

std::optional<QString> TagCreateDialog::chosenIcon() const
{
    if (!m_icon)
        return std::nullopt;
    return TagChoices::icons().at(*m_icon);
}

void TagCreateDialog::chooseSwatch(qsizetype index)
{
    // colorText() and showChoices() use m_swatch unchecked, so an index out of range is dropped
    // here and the former choice stays.
    if (index < 0 || index >= m_swatches.size())
        return;
    m_swatch = index;
    showChoices();
}

void TagCreateDialog::chooseIcon(qsizetype index)
{
    if (index < 0 || index >= m_icons.size())
        return;
    // With icon 3 chosen, 3 clears the choice and 5 moves it to 5. An empty m_icon equals no
    // index, so a first choice is stored.
    if (m_icon == index)
        m_icon.reset();
    else
        m_icon = index;
    showChoices();
}

void TagCreateDialog::showChoices()
{
    // A chosen icon is tinted with the chosen colour, so a new swatch has to update the icon
    // buttons too.
    const QColor tint = QColor::fromRgba(TagChoices::swatches().at(m_swatch).argb);
    for (qsizetype i = 0; i < m_swatches.size(); ++i)
        m_swatches[i]->setChosen(i == m_swatch);
    for (qsizetype i = 0; i < m_icons.size(); ++i)
        m_icons[i]->setChosen(m_icon == i, tint);
}

void TagCreateDialog::add()
{
    // Trimming comes first, so a name of spaces counts as blank and the dialog stays open, while "
    // Date Night " is reported as "Date Night".
    const QString name = jsTrim(m_name->text());
    if (name.isEmpty())
        return;
    // Emitted before closing, while the dialog and its choices still exist for directly connected
    // receivers.
    emit added(TagDraft {name, colorText(), chosenIcon()});
    close();
}

void TagCreateDialog::close()
{
    // Ends the enclosing sheet instead of closing this widget alone, as QWidget::close(), hidden
    // by this name, would. Outside a sheet nothing happens.
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish();
}

} // namespace quillmere

#include "moc_tag_create_dialog.cpp"
