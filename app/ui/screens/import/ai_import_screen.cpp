/*
 * Takes an AI's recipe answer from the keyboard, the clipboard or a file, checks it, shows the
 * recipes found in a sheet and, on request, writes them to the database. Handlers change plain
 * members and then call refresh, which carries that state to the widgets. File picking, checking
 * and importing are coroutines that hold a QPointer to the screen and test it after each wait,
 * because the page may have gone meanwhile. The sheet is only a preview: the import reads the
 * answer field again.
 */
#include "ui/screens/import/ai_import_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/clipboard_text.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "router/route_table.h"
#include "services/import/assistant/assistant_answer_file.h"
#include "services/import/assistant/assistant_prompts.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"
#include "ui/screens/import/ai_prompt_card.h"
#include "ui/screens/import/ai_recipe_preview_sheet.h"
#include "ui/screens/import/preview_palette.h"
#include "ui/screens/import/tinted_button_icon.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/sheet_chrome.h"
#include "utils/js_string.h"
#include "utils/responsive.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace quillmere {

namespace {

// Shown as the field's placeholder. Its line breaks are also counted to size the empty field, so a
// longer skeleton makes the field taller, up to the limit.
const QString kAnswerSkeleton = QStringLiteral("{\n  \"title\": \"...\",\n  \"ingredients\": [...],\n  \"steps\": [...]\n}");

QLabel* wrappedText(const QString& text, QWidget* parent, int pixelSize, const QColor& color)
{
    auto* label = new QLabel(text, parent);
    // Plain text keeps Qt from reading markup in a message, such as an error that quotes a file or
    // an answer.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(WidgetTheme::css(color)));
    return label;
}

// A rounded box with an icon before a wrapped text: the hint and the error.
QWidget* iconBox(const QString& name, const QString& icon, IconView::Ink ink, QLabel* text, const QColor& fill,
    QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    // The name is used as the style selector, which keeps the fill and the rounding off the icon
    // and the label inside. It therefore has to be usable as a style sheet id.
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 12px; }").arg(name, WidgetTheme::css(fill)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(new IconView(icon, 20, std::move(ink), box), 0, Qt::AlignTop);
    // The label arrives with another parent; from here the box owns it, so hiding the box hides
    // the text too.
    text->setParent(box);
    row->addWidget(text, 1);
    return box;
}

} // namespace

// Widgets are built from top to bottom, then the signals are connected, and one refresh at the end
// sets the empty state. The order matters: refresh touches the field, the buttons, the error box
// and the prompt card, so no signal may reach it before they all exist.
AiImportScreen::AiImportScreen(AppDatabase& database, const ValueSource<std::optional<QString>>& selectedCookbookId,
    AppRouter& router, FilePickerClient filePicker, QWidget* parent)
    : QWidget(parent)
    , m_database(database)
    , m_selectedCookbookId(selectedCookbookId)
    , m_router(router)
    , m_filePicker(filePicker)
{
    setObjectName(QStringLiteral("aiImportScreen"));
    // The page covers the window: its texts and fills follow the theme it is shown under.
    if (const auto theme = themeOf(parent)) {
        setPalette(WidgetTheme::palette(*theme));
        setAutoFillBackground(true);
    }
    const ColorScheme scheme = previewScheme(parent);
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* appBar = new QWidget(this);
    appBar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(appBar);
    barRow->setContentsMargins(8, 0, 8, 0);
    m_back = new QToolButton(appBar);
    m_back->setIcon(tintedButtonIcon(parent, QStringLiteral(":/icons/arrow_back.svg"), ButtonInk::text, 22));
    m_back->setIconSize({22, 22});
    m_back->setAutoRaise(true);
    m_back->setAccessibleName(QStringLiteral("Back"));
    barRow->addWidget(m_back);
    auto* title = new QLabel(l10n->importFromAI(), appBar);
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = title->font();
    titleFont.setPixelSize(18);
    titleFont.setBold(true);
    title->setFont(titleFont);
    barRow->addWidget(title, 1);
    page->addWidget(appBar);

    auto* scroller = new CentredScrollColumn(int(Responsive::kMaxContentWidth), QMargins(16, 8, 16, 24), this);
    m_column = scroller->columnWidget();
    // The filter sees presses on the column's empty areas, which take the focus away from the
    // field.
    m_column->installEventFilter(this);
    QVBoxLayout* column = scroller->column();
    column->setSpacing(12);

    m_promptCard = new AiPromptCard(l10n->aiCopyPrompt(), assistantImportPrompt.toString(), m_column);
    column->addWidget(m_promptCard);

    // A scheme without a tertiary colour falls back to its primary one before the fill is thinned.
    QColor hintFill = scheme.tertiary.isValid() ? scheme.tertiary : scheme.primary;
    hintFill.setAlphaF(0.09f);
    column->addWidget(iconBox(QStringLiteral("aiHintBox"), QStringLiteral(":/icons/lightbulb_outlined.svg"),
        [](const AppColors& c) { return c.accent; },
        wrappedText(QStringLiteral("Have recipes in a weird format? Paste them into any free AI (ChatGPT, Claude, etc.) "
                                   "with this prompt and it'll convert them for you — works with spreadsheets, emails, "
                                   "screenshots, and more!"),
            m_column, 13, scheme.onSurface),
        hintFill, m_column));

    auto* heading = new QLabel(QStringLiteral("Paste AI Response"), m_column);
    heading->setTextFormat(Qt::PlainText);
    QFont headingFont = heading->font();
    headingFont.setPixelSize(16);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    column->addSpacing(4);
    column->addWidget(heading);

    m_field = new QPlainTextEdit(m_column);
    m_field->setObjectName(QStringLiteral("aiAnswerField"));
    m_field->setPlaceholderText(kAnswerSkeleton);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(13);
    m_field->setFont(mono);
    // Tab moves on to the next control instead of putting a tab character into the answer.
    m_field->setTabChangesFocus(true);
    // Room for the clear button at the end, so text never runs under it.
    m_field->setStyleSheet(QStringLiteral("#aiAnswerField { padding-right: 36px; }"));
    // A child of the field that sits in no layout: eventFilter places it whenever the field is
    // resized. The filter is installed before the field joins the column, so the first resize from
    // the layout is seen too.
    m_clear = new QToolButton(m_field);
    m_clear->setObjectName(QStringLiteral("aiClearAnswer"));
    m_clear->setIcon(tintedButtonIcon(parent, QStringLiteral(":/icons/close.svg"), ButtonInk::text, 18));
    m_clear->setAutoRaise(true);
    m_clear->setAccessibleName(QStringLiteral("Clear"));
    m_clear->setCursor(Qt::ArrowCursor);
    m_field->installEventFilter(this);
    column->addWidget(m_field);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_paste = new QPushButton(tintedButtonIcon(parent, QStringLiteral(":/icons/content_paste.svg"), ButtonInk::outlined),
        l10n->paste(), m_column);
    m_paste->setObjectName(QStringLiteral("aiPasteButton"));
    m_loadFile = new QPushButton(tintedButtonIcon(parent, QStringLiteral(":/icons/file_open.svg"), ButtonInk::outlined),
        QStringLiteral("Load file"), m_column);
    m_loadFile->setObjectName(QStringLiteral("aiLoadFileButton"));
    for (QPushButton* button : {m_paste, m_loadFile}) {
        button->setProperty("variant", QStringLiteral("outlined"));
        button->setMinimumHeight(42);
        // Equal halves whatever the file name is.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        buttons->addWidget(button, 1);
    }
    column->addLayout(buttons);

    QColor errorFill = scheme.error;
    errorFill.setAlphaF(0.1f);
    m_errorLabel = wrappedText({}, m_column, 13, scheme.error);
    m_errorLabel->setObjectName(QStringLiteral("aiErrorText"));
    // The message can be selected and copied, for instance to hand it back to the AI.
    m_errorLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_errorBox = iconBox(QStringLiteral("aiErrorBox"), QStringLiteral(":/icons/error_outlined.svg"),
        [](const AppColors& c) { return c.error; }, m_errorLabel, errorFill, m_column);
    column->addWidget(m_errorBox);

    // A lone "&" would mark a shortcut letter instead of showing.
    m_preview = new QPushButton(tintedButtonIcon(parent, QStringLiteral(":/icons/auto_awesome.svg"), ButtonInk::filled),
        QString(l10n->previewAndImport()).replace(QLatin1Char('&'), QStringLiteral("&&")), m_column);
    m_preview->setObjectName(QStringLiteral("aiPreviewButton"));
    m_preview->setMinimumHeight(50);
    m_preview->setDefault(true);
    column->addWidget(m_preview);

    auto* tipsRow = new QHBoxLayout;
    tipsRow->setSpacing(6);
    tipsRow->addWidget(new IconView(QStringLiteral(":/icons/lightbulb_outlined.svg"), 16,
        [](const AppColors& c) { return c.inkMuted; }, m_column));
    auto* tipsLabel = wrappedText(QStringLiteral("Tips"), m_column, 13, scheme.onSurfaceVariant);
    QFont tipsFont = tipsLabel->font();
    tipsFont.setBold(true);
    tipsLabel->setFont(tipsFont);
    tipsRow->addWidget(tipsLabel, 1);
    column->addSpacing(8);
    column->addLayout(tipsRow);
    column->addWidget(wrappedText(QStringLiteral("Works with any AI. You can also take a photo of a recipe and paste it "
                                                 "with the prompt. If the JSON has errors, ask the AI to fix it."),
        m_column, 12, scheme.onSurfaceVariant));
    column->addStretch(1);
    page->addWidget(scroller, 1);

    m_copiedTimer.setSingleShot(true);
    m_copiedTimer.setInterval(kCopiedMs);
    // Ends the copied state of the prompt card, which copyPrompt began.
    connect(&m_copiedTimer, &QTimer::timeout, this, [this] {
        m_copied = false;
        refresh();
    });
    connect(m_back, &QToolButton::clicked, this, &AiImportScreen::close);
    connect(m_promptCard, &AiPromptCard::copyRequested, this, &AiImportScreen::copyPrompt);
    connect(m_promptCard, &AiPromptCard::promptToggled, this, &AiImportScreen::togglePrompt);
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] {
        // Read once an edit: an answer can be megabytes, and the rest of the screen redraws often.
        m_hasAnswer = !jsTrim(m_field->toPlainText()).isEmpty();
        refresh();
    });
    // Wrapped lines are counted once laid out, after the edit that made them.
    connect(m_field->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        &AiImportScreen::fitFieldHeight);
    connect(m_clear, &QToolButton::clicked, this, &AiImportScreen::clearAnswer);
    connect(m_paste, &QPushButton::clicked, this, &AiImportScreen::pasteFromClipboard);
    connect(m_loadFile, &QPushButton::clicked, this, &AiImportScreen::pickJsonFile);
    connect(m_preview, &QPushButton::clicked, this, &AiImportScreen::validateAndPreview);
    // Hides the error box and the clear button and disables the preview until there is an answer.
    refresh();
}

// Done in the destructor's body, while the members that the finished handler clears still exist.
AiImportScreen::~AiImportScreen()
{
    // The sheet lives on the window; it goes with the page it belongs to.
    if (m_sheet)
        m_sheet->finish();
}

// Null while no sheet is open; the finished handler clears this pointer and the one to its content
// together.
AdaptiveSheet* AiImportScreen::sheet() const
{
    return m_sheet;
}

AiRecipePreviewSheet* AiImportScreen::previewSheet() const
{
    return m_previewSheet;
}

QString AiImportScreen::answerText() const
{
    return m_field->toPlainText();
}

void AiImportScreen::fitFieldHeight()
{
    // Grows with its lines from 4 to 8, then scrolls; the plain-text layout counts in lines.
    // While empty, the hint's five lines show whole.
    const int used = m_field->document()->isEmpty() ? int(kAnswerSkeleton.count(QLatin1Char('\n'))) + 1
                                                    : int(m_field->document()->documentLayout()->documentSize().height());
    // An empty field counts as five lines, a two-line answer is raised to four and a twenty-line
    // one held at eight.
    const int lines = std::clamp(used, kMinLines, kMaxLines);
    // With a document margin of 4 this is 14 + 8 = 22, so six lines at a spacing of 16 make a
    // field 96 + 22 = 118 high.
    const int padding = 2 * (6 + 1) + 2 * int(m_field->document()->documentMargin());
    m_field->setFixedHeight(lines * m_field->fontMetrics().lineSpacing() + padding);
}

// Writes the state to the widgets and can be called at any time after construction. It doesn't
// read the answer's text, only m_hasAnswer, which keeps it cheap with a large answer in the field.
void AiImportScreen::refresh()
{
    fitFieldHeight();
    m_clear->setVisible(m_hasAnswer);
    // Disabled during a check as well, until runCheck clears m_checking and refreshes.
    m_preview->setEnabled(m_hasAnswer && !m_checking);
    m_errorLabel->setText(m_errorText.value_or(QString()));
    m_errorBox->setVisible(m_errorText.has_value());
    // The name is cut in the middle, so its start and its extension stay readable. A button 300
    // wide leaves 236 for it; one 100 wide would leave 36, so the floor of 80 applies. The tooltip
    // holds the full name.
    const QString fileLabel = m_loadedFileName
        ? m_loadFile->fontMetrics().elidedText(*m_loadedFileName, Qt::ElideMiddle, std::max(80, m_loadFile->width() - 64))
        : QStringLiteral("Load file");
    m_loadFile->setText(fileLabel);
    m_loadFile->setToolTip(m_loadedFileName.value_or(QString()));
    m_promptCard->setCopied(m_copied);
    m_promptCard->setPromptShown(m_promptShown);
    // A sheet may not be open; when it is, it follows the same importing flag.
    if (m_previewSheet)
        m_previewSheet->setImporting(m_importing);
}

// No value clears the message. Since this ends in a refresh, callers that change other members
// first need no refresh of their own. The sheet's error is separate and is set where the import
// ends.
void AiImportScreen::setError(std::optional<QString> error)
{
    m_errorText = std::move(error);
    refresh();
}

void AiImportScreen::copyPrompt()
{
    ClipboardText::write(assistantImportPrompt.toString());
    // Starting a timer that is already running begins its interval anew, so a second copy shows
    // the mark for the full time again.
    m_copied = true;
    // A timer of the screen: gone with it, so a closed screen is never touched.
    m_copiedTimer.start();
    refresh();
    AppSnackbar::info(window(), contextCatalogue(this)->promptCopied());
}

void AiImportScreen::togglePrompt()
{
    m_promptShown = !m_promptShown;
    refresh();
}

void AiImportScreen::pasteFromClipboard()
{
    // With no text to read, the field, the file name and any error stay as they are.
    const std::optional<QString> text = ClipboardText::read();
    if (!text)
        return;
    // Replaces the whole answer. The textChanged signal runs before the call returns, so
    // m_hasAnswer is current when setError refreshes; the file name goes because the text no
    // longer comes from that file.
    m_field->setPlainText(*text);
    m_loadedFileName.reset();
    setError(std::nullopt);
}

void AiImportScreen::pickJsonFile()
{
    runFilePick(QPointer<AiImportScreen>(this), m_filePicker);
}

// The pointer and the picker are taken by value, so the coroutine has its own copies if the page
// goes while the dialog is open. While the page exists, each way out emits fileLoadEnded:
// cancelled, failed or loaded.
QCoro::Task<> AiImportScreen::runFilePick(QPointer<AiImportScreen> self, FilePickerClient picker)
{
    // Built before the await: GCC 12 cannot keep a braced list alive across it.
    FilePickRequest request;
    request.extensions = QStringList{QStringLiteral("json"), QStringLiteral("txt")};
    request.filterName = contextCatalogue(self)->fileFilterJsonAndText();
    QCoro::Task<FilePickResult> picking = picker.pickFiles(std::move(request));
    const FilePickResult pick = co_await std::move(picking);
    // Without the screen there is nothing to update and no one to emit the signal.
    if (!self)
        co_return;
    // Cancelling is no error: the text, the file name and an earlier message all stay.
    if (pick.status == FilePickStatus::cancelled) {
        emit self->fileLoadEnded();
        co_return;
    }
    if (!pick.picked()) {
        self->setError(contextCatalogue(self)->aiImportFileReadFailed(pick.errorText));
        emit self->fileLoadEnded();
        co_return;
    }
    // Only the first path is used, even if the picker returns more.
    const QString path = pick.paths.constFirst();
    const AnswerFileText file = co_await AssistantAnswerFile::read(path);
    // Reading the file was a second wait, so the earlier test no longer holds.
    if (!self)
        co_return;
    if (!file.ok()) {
        // What the field holds stays as it was.
        self->setError(contextCatalogue(self)->aiImportFileReadFailed(file.error));
    } else {
        // The text goes in before the name, and the setError below refreshes last, so the button
        // shows the new name only once the answer is in the field.
        self->m_field->setPlainText(file.text);
        self->m_loadedFileName = QFileInfo(path).fileName();
        self->setError(std::nullopt);
    }
    emit self->fileLoadEnded();
}

void AiImportScreen::clearAnswer()
{
    // Clearing emits textChanged, which resets m_hasAnswer and so hides the clear button and
    // disables the preview.
    m_field->clear();
    m_loadedFileName.reset();
    setError(std::nullopt);
}

void AiImportScreen::validateAndPreview()
{
    const QString answer = jsTrim(m_field->toPlainText());
    // Tested here as well as by the button's state, so a direct call without an answer gets a
    // message and a checkEnded.
    if (answer.isEmpty()) {
        setError(QStringLiteral("Paste or load the AI response first."));
        emit checkEnded();
        return;
    }
    // A call during a running check or under an open sheet is dropped without a message or a
    // signal.
    if (m_checking || m_sheet)
        return;
    // Set before the coroutine starts. A QCoro task runs at once up to its first wait, so a check
    // that finished without waiting would otherwise clear the flag before it was set, and the
    // preview would stay disabled.
    m_checking = true;
    refresh();
    runCheck(QPointer<AiImportScreen>(this), answer);
}

QCoro::Task<> AiImportScreen::runCheck(QPointer<AiImportScreen> self, QString answer)
{
    AssistantAnswerCheck check = co_await AiImportService::checkAnswer(std::move(answer));
    // A closed page may still exist for a while; without the second test a late check could raise
    // a sheet over whatever the user went on to.
    if (!self || self->m_closed)
        co_return;
    // Cleared before setError, whose refresh reads it to enable the button again.
    self->m_checking = false;
    // A problem means no sheet, and the answer stays in the field to be corrected. Otherwise the
    // old message is cleared before the sheet opens.
    if (check.problem) {
        self->setError(std::move(check.problem));
    } else {
        self->setError(std::nullopt);
        self->showPreviewSheet(check.recipes);
    }
    emit self->checkEnded();
}

void AiImportScreen::showPreviewSheet(const QList<Json>& recipes)
{
    // An empty list opens nothing, and a second sheet is not put over the first.
    if (recipes.isEmpty() || m_sheet)
        return;
    AiRecipePreviewSheet* content = nullptr;
    // The builders set content through references to this method's locals, so they have to run
    // before showAdaptiveSheet returns; nothing may keep them for later.
    m_sheet = showAdaptiveSheet(this, [&](QWidget* host) -> QWidget* {
        // A sheet that isn't a bottom sheet holds the preview directly. The bottom sheet wraps it
        // in a draggable one, whose scroller becomes the preview's parent.
        if (!SheetPresentation::isBottomSheetOf(host)) {
            content = new AiRecipePreviewSheet(recipes, true, host);
            return content;
        }
        return new AdaptiveDraggableSheet({0.75, 0.5, 0.95, true},
            [&](QScrollArea* scroller) {
                // The sheet's own surface shows through, in the theme's colour.
                scroller->viewport()->setAutoFillBackground(false);
                content = new AiRecipePreviewSheet(recipes, false, scroller);
                return content;
            },
            host);
    });
    // If no sheet was made, content may still be null, so it is not touched.
    if (!m_sheet)
        return;
    // The scroll host fills what it holds; the sheet's own surface shows through instead.
    content->setAutoFillBackground(false);
    m_previewSheet = content;
    connect(content, &AiRecipePreviewSheet::importRequested, this, &AiImportScreen::doImport);
    // Both pointers go together, which lets the next preview open and keeps refresh and
    // finishImport off a finished sheet.
    connect(m_sheet, &AdaptiveSheet::finished, this, [this] {
        m_sheet = nullptr;
        m_previewSheet = nullptr;
    });
    // Hands the new sheet the current importing state, as the sheet did not exist at the last
    // refresh.
    refresh();
}

void AiImportScreen::doImport()
{
    // A second press during an import is ignored, so the same recipes are not written twice by it.
    if (m_importing)
        return;
    // The answer as it stands now, not as it was when the sheet opened.
    const QString answer = jsTrim(m_field->toPlainText());
    const std::optional<QString>& selected = m_selectedCookbookId.value();
    // No selection and an empty id are treated alike: both put the recipes into the "starter"
    // cookbook.
    const QString cookbookId = selected && !selected->isEmpty() ? *selected : QStringLiteral("starter");
    m_importing = true;
    // Only the sheet's message from an earlier try is cleared here; the one on the screen stays
    // for now.
    if (m_previewSheet)
        m_previewSheet->setError(std::nullopt);
    refresh();
    runImport(QPointer<AiImportScreen>(this), m_database, answer, cookbookId);
}

// The database, the answer and the cookbook id are passed in, so the import needs nothing from the
// screen while it runs. If the page closes meanwhile, the writing is not stopped; only its result
// goes unreported.
QCoro::Task<> AiImportScreen::runImport(QPointer<AiImportScreen> self, AppDatabase& database, QString answer,
    QString cookbookId)
{
    QCoro::Task<AssistantImportResult> importing = AiImportService::importAllFromJson(std::move(answer), database,
        std::move(cookbookId));
    const AssistantImportResult result = co_await std::move(importing);
    if (self && !self->m_closed)
        self->finishImport(result);
}

void AiImportScreen::finishImport(const AssistantImportResult& result)
{
    // Reset ahead of both outcomes, so after a failure the refresh inside setError lets the user
    // try again.
    m_importing = false;
    // A failure is logged first and the logging call supplies the text to show; without one, the
    // result's own error text is used. The page and the sheet stay open with the answer in place.
    if (!result.ok()) {
        // Shown where the user is looking, and kept on the screen for when the sheet goes.
        const QString error = contextCatalogue(this)->importFailed(result.failure
                ? error_report::logged(this, u"AiImport", u"Writing the recipes failed", result.failure)
                : result.error);
        if (m_previewSheet)
            m_previewSheet->setError(error);
        setError(error);
        emit importEnded(result);
        return;
    }
    const auto l10n = contextCatalogue(this);
    // From here on, everything needed after the page closes is copied into locals, since close may
    // lead to the screen's deletion. The window is held weakly because it can go as well.
    const QPointer<QWidget> window = this->window();
    AppRouter& router = m_router;
    const QStringList ids = result.recipeIds;
    const QString single = l10n->recipeImportedSuccess();
    const QString several = l10n->importedRecipesSuccess(ids.size());
    const QString view = l10n->actionView();
    // Emitted while the screen and its sheet are still open, so a listener can still look at both.
    emit importEnded(result);
    if (m_sheet)
        m_sheet->finish();
    // No member may be used after this call; the code below works on the locals alone.
    close();
    if (!window)
        return;
    // The toast belongs to the window, so it outlives the page that raised it.
    QTimer::singleShot(kToastDelayMs, window, [window, &router, ids, single, several, view] {
        // One recipe gets a toast with a button that opens it. For other counts there is no single
        // page to open, so the toast gives the number only.
        if (ids.size() == 1) {
            const QString id = ids.constFirst();
            AppSnackbar::successWithAction(window, single, view, [&router, id] { router.push(routeLocation(Route::Recipe, {id})); });
        } else {
            AppSnackbar::success(window, several);
        }
    });
}

void AiImportScreen::close()
{
    if (m_closed)
        return;
    // Set before the closer runs, so a call that comes back here returns at once. The flag also
    // tells a check or import still under way to leave the screen alone.
    m_closed = true;
    if (m_closer)
        m_closer();
}

bool AiImportScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Only a focused widget inside this screen loses the focus. The press is then passed on, so
    // the column still handles it.
    if (watched == m_column && event->type() == QEvent::MouseButtonPress) {
        // A press on the page's background puts the keyboard away.
        if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
            focused->clearFocus();
    } else if (watched == m_field && event->type() == QEvent::Resize) {
        // Keeps the button 6 from the right and the top edge: in a field 400 wide, a button 28
        // wide sits at x = 366.
        m_clear->move(m_field->width() - m_clear->sizeHint().width() - 6, 6);
    }
    return QWidget::eventFilter(watched, event);
}

void showAiImportScreen(AppContext& context, AppRouter& router)
{
    // The closer needs the page's key, which is known only once pushPage has returned. The shared
    // value lets the closer be made earlier and read the key when it is called; a plain copy would
    // hold the 0 from here.
    auto key = std::make_shared<quint64>(0);
    *key = router.pushPage([&context, &router, key](QWidget* parent) {
        auto* screen = new AiImportScreen(context.database().database(), context.cookbooks().selectedCookbookId(),
            router, FilePickerClient(context.plugins()), parent);
        // The closer holds the router by reference, so the router has to outlive the page, and it
        // shares ownership of the key, which outlives this function.
        screen->setCloser([&router, key] { router.closePage(*key); });
        return screen;
    });
}

} // namespace quillmere

#include "moc_ai_import_screen.cpp"
