/*
 * Builds the sheet that brings a recipe in and carries each chosen way through to its end. The
 * link field, typed text and picked files turn into a task that run awaits behind the busy
 * overlay; its outcome goes to finish, which shows a toast or hands the recipes to the preview. A
 * barcode scan has its own coroutine, and its answer may lead back into the link path. The waiting
 * steps are static coroutines holding a QPointer, because the sheet can be deleted while they are
 * suspended; after each wait they check the pointer and m_closed before touching it. m_isLoading
 * keeps a second import from starting while one runs.
 */
#include "ui/screens/import/import_recipe_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/clipboard_text.h"
#include "platform/haptics.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/import/sheet/barcode_sheet_actions.h"
#include "services/import/sheet/import_link_rules.h"
#include "theme/app_colors.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/help/import_guides_screen.h"
#include "ui/screens/import/ai_import_screen.h"
#include "ui/screens/import/barcode_scanner_launch.h"
#include "ui/screens/import/import_badge_slot.h"
#include "ui/screens/import/import_busy_overlay.h"
#include "ui/screens/import/import_mini_link.h"
#include "ui/screens/import/import_option_tile.h"
#include "ui/screens/import/import_preview_screen.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_context_scope.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/platform_brand/platform_logo_strip.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/text_input_sheet/text_input_sheet.h"
#include "utils/clock.h"
#include "utils/responsive.h"
#include "utils/unicode_trim.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// The three tile colours; primary also paints the import button and the paste icon.
struct Accents {
    QColor primary;
    QColor secondary;
    QColor tertiary;
};

// Starts from the app palette and lets a theme override it, so a widget without a theme still gets
// three usable colours. An invalid tertiary falls back to the theme's secondary, not to the
// palette's inkSecondary.
Accents accentsOf(const QWidget* widget)
{
    const AppColors colors = appColors(widget);
    const std::optional<ThemeData> theme = themeOf(widget);
    Accents accents{colors.accent, colors.inkSecondary, colors.inkSecondary};
    if (theme) {
        accents.primary = theme->colorScheme.primary;
        accents.secondary = theme->colorScheme.secondary;
        accents.tertiary = theme->colorScheme.tertiary.isValid() ? theme->colorScheme.tertiary : accents.secondary;
    }
    return accents;
}

QLabel* plainLabel(const QString& text, int pixelSize, bool bold, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Without this QLabel guesses the format and would render text that looks like HTML as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    // HexArgb keeps the alpha channel, which the default colour name would drop.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)));
    return label;
}

QWidget* dividerWithText(const QString& text, const AppColors& colors, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(12);
    // Called twice below, since the rule left of the text and the one right of it must be separate
    // widgets. Both get stretch 1, so they share the spare width equally and the text stays
    // centred.
    auto line = [&] {
        auto* rule = new QFrame(row);
        rule->setFixedHeight(1);
        rule->setStyleSheet(QStringLiteral("background: %1;").arg(colors.border.name(QColor::HexArgb)));
        return rule;
    };
    layout->addWidget(line(), 1);
    auto* label = plainLabel(text, 12, false, colors.inkSecondary, row);
    label->setWordWrap(false);
    layout->addWidget(label);
    layout->addWidget(line(), 1);
    return row;
}

// A scan that completes at once without an answer. It lets scanBarcode return a task even when the
// router is gone, and scanAndAct treats the result like a return from the scan screen.
QCoro::Task<std::optional<BarcodeScanResult>> noScan()
{
    co_return std::nullopt;
}

// The adaptive sheet around the content was dismissed; it deletes itself a moment later.
bool sheetGone(const QWidget* content)
{
    const AdaptiveSheet* sheet = AdaptiveSheet::of(content);
    // Content that sits in no adaptive sheet counts as still present, so it can be hosted on its
    // own and still get its results.
    return sheet && sheet->isHidden();
}

} // namespace

// The services hold plain pointers and references into context, so context must outlive them and
// every task started from them. The router is the exception: it is held through a QPointer, and
// the callbacks do nothing once it is gone.
ImportSheetServices ImportSheetServices::from(AppContext& context, AppRouter& router)
{
    ImportSheetServices services;
    services.http = &context.http();
    services.webOptions = WebImportOptions::fromBuildSettings(context.buildSettings());
    const OcrService* ocr = &context.ocr();
    services.pdfText = [ocr](QString path, OcrService::ProgressCallback onProgress) {
        return ocr->processPdf(std::move(path), std::move(onProgress));
    };
    services.files = FilePickerClient(context.plugins());
    services.haptics = &context.haptics();
    services.router = &router;
    QPointer<AppRouter> guarded(&router);
    services.openPreview = [&context, guarded](ImportPreviewInputs inputs) {
        if (guarded)
            showImportPreview(context, *guarded, std::move(inputs));
    };
    services.openAssistant = [&context, guarded] {
        if (guarded)
            showAiImportScreen(context, *guarded);
    };
    services.openGuidesPage = [&context, guarded] {
        if (!guarded)
            return;
        // Back takes the page off again.
        const quint64 key = guarded->pushPage([&context](QWidget* parent) { return new ImportGuidesScreen(context, parent); });
        Q_UNUSED(key)
    };
    services.scanBarcode = [&context, guarded] {
        return guarded ? openBarcodeScanner(*guarded, BarcodeScannerServices::from(context)) : noScan();
    };
    services.shopping = &context.database().shoppingDao();
    services.clock = &context.clock();
    return services;
}

// Builds the controls from top to bottom and connects them last. The import button starts with the
// texts for no platform, which matches the initially empty m_detectedPlatform; onUrlChanged relies
// on that when it skips unchanged results.
ImportRecipeSheet::ImportRecipeSheet(ImportSheetServices services, QString cookbookId, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_cookbookId(std::move(cookbookId))
{
    setObjectName(QStringLiteral("importRecipeSheet"));
    const AppColors colors = appColors(this);
    const Accents accents = accentsOf(this);
    const auto l10n = contextCatalogue(parent);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 20);
    column->setSpacing(10);
    column->addWidget(new SheetHandle(8, 4, this));
    auto* title = plainLabel(l10n->importSheetTitle(), 22, true, colors.ink, this);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* subtitle = plainLabel(l10n->importSheetSubtitle(), 14, false,
        colors.inkSecondary, this);
    subtitle->setAlignment(Qt::AlignHCenter);
    column->addWidget(subtitle);
    column->addWidget(new PlatformLogoStrip(38, this), 0, Qt::AlignHCenter);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("importLinkCard"));
    // The id selector keeps the background on the card itself; a bare declaration would also apply
    // to the widgets inside it.
    card->setStyleSheet(QStringLiteral("#importLinkCard { background: %1; border-radius: 16px; }")
                            .arg(colors.surfaceHigh.name(QColor::HexArgb)));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(12, 12, 12, 12);
    cardColumn->setSpacing(10);
    m_badge = new ImportBadgeSlot(card);
    cardColumn->addWidget(m_badge);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(8);
    m_field = new QLineEdit(card);
    m_field->setPlaceholderText(l10n->importLinkPlaceholder());
    m_field->setMinimumHeight(56);
    // A hint for on-screen keyboards, not a filter: pasted text with other characters still gets
    // in, and importFromUrl handles recipe text and recipe data as well as links.
    m_field->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    m_field->addAction(AppIcons::icon(QStringLiteral(":/icons/link.svg"), colors.inkSecondary, 20),
        QLineEdit::LeadingPosition);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; "
                                          "border-radius: 12px; padding: 0 8px; font-size: 15px; }")
                               .arg(colors.surface.name(QColor::HexArgb), colors.ink.name(QColor::HexArgb),
                                   colors.border.name(QColor::HexArgb)));
    fieldRow->addWidget(m_field, 1);
    m_paste = new QToolButton(card);
    m_paste->setFixedSize(56, 56);
    m_paste->setIcon(AppIcons::icon(QStringLiteral(":/icons/content_paste.svg"), accents.primary, 24));
    m_paste->setIconSize(QSize(24, 24));
    m_paste->setAccessibleName(l10n->importPasteLinkFromClipboard());
    m_paste->setToolTip(l10n->importPasteLinkFromClipboard());
    m_paste->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 12px; }")
                               .arg(colors.surface.name(QColor::HexArgb), colors.border.name(QColor::HexArgb)));
    fieldRow->addWidget(m_paste);
    cardColumn->addLayout(fieldRow);
    m_import = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/download.svg"), colors.onAccent, 20),
        importLabelFor(std::nullopt, *l10n), card);
    m_import->setMinimumHeight(56);
    m_import->setAccessibleName(importAccessibleNameFor(std::nullopt, *l10n));
    m_import->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px; "
                                           "font-size: 15px; font-weight: 600; }")
                                .arg(accents.primary.name(QColor::HexArgb), colors.onAccent.name(QColor::HexArgb)));
    cardColumn->addWidget(m_import);
    column->addWidget(card);

    column->addWidget(dividerWithText(l10n->importOrAnotherWay(), colors, this));
    auto* tiles = new QWidget(this);
    auto* flow = new FlowLayout(12, 12, tiles);
    flow->setContentsMargins(0, 0, 0, 0);
    // Adds one tile to the flow and to m_tiles. The haptic comes before the action because an
    // action may close the sheet. The outer lambda captures by reference and is used only inside
    // this constructor; the stored inner one owns its action and holds just this.
    auto tile = [&](const char* icon, const QString& label, const QColor& accent, std::function<void()> action) {
        auto* t = new ImportOptionTile(QString::fromLatin1(icon), label, accent,
            [this, action = std::move(action)] {
                selectionHaptic();
                action();
            },
            tiles);
        flow->addWidget(t);
        m_tiles << t;
    };
    tile(":/icons/notes.svg", l10n->importPasteText(), accents.primary, [this] { importFromText(); });
    tile(":/icons/folder_open.svg", l10n->importFileOption(), accents.secondary, [this] { importFromFile(); });
    tile(":/icons/auto_awesome.svg", l10n->importAiOption(), accents.tertiary, [this] { openAssistant(); });
    auto* tileRow = new QHBoxLayout;
    tileRow->addStretch(1);
    // The exact width of all tiles on one row: the gaps between them plus their own widths. Three
    // tiles of 100 px would give 12 * 2 + 300 = 324. The 12 repeats the spacing given to the
    // FlowLayout, so change both together, or the last tile may wrap.
    int tilesWidth = 12 * int(m_tiles.size() - 1);
    for (const ImportOptionTile* t : std::as_const(m_tiles))
        tilesWidth += t->width();
    tiles->setFixedWidth(tilesWidth);
    tileRow->addWidget(tiles);
    tileRow->addStretch(1);
    column->addLayout(tileRow);

    auto* links = new QHBoxLayout;
    links->setSpacing(12);
    m_guides = new ImportMiniLink(QStringLiteral(":/icons/help_outlined.svg"), l10n->importHowTo(),
        [this] { openGuides(); }, this);
    m_typeItIn = new ImportMiniLink(QStringLiteral(":/icons/edit.svg"), l10n->importTypeItIn(),
        [this] { createManually(); }, this);
    links->addWidget(m_guides, 1);
    links->addWidget(m_typeItIn, 1);
    column->addLayout(links);

    // Created after the other children, so it stacks above them, and left out of the column layout
    // so that it can cover the whole sheet.
    m_overlay = new ImportBusyOverlay(this);

    // textChanged also fires for setText, so pasted and scanned links update the badge and the
    // button just as typed ones do.
    connect(m_field, &QLineEdit::textChanged, this, &ImportRecipeSheet::onUrlChanged);
    connect(m_field, &QLineEdit::returnPressed, this, &ImportRecipeSheet::importFromUrl);
    connect(m_paste, &QToolButton::clicked, this, &ImportRecipeSheet::pasteUrl);
    // The button adds a haptic that the Return key does not give; both then take the same path.
    connect(m_import, &QPushButton::clicked, this, [this] {
        if (m_services.haptics)
            m_services.haptics->lightImpact();
        importFromUrl();
    });
}

ImportRecipeSheet::~ImportRecipeSheet()
{
    m_closed = true;
}

// A plain website gets the general label, as if nothing had been detected, because there is no
// platform worth naming on the button.
QString ImportRecipeSheet::importLabelFor(const std::optional<RecipePlatform>& platform, const AppLocalizations& l10n)
{
    if (!platform || *platform == RecipePlatform::website)
        return l10n.importRecipeButton();
    return l10n.importFromPlatform(platformInfo(*platform).name);
}

// Unlike the visible label, this one treats website as a platform of its own and names it; only a
// missing platform gives the general text.
QString ImportRecipeSheet::importAccessibleNameFor(const std::optional<RecipePlatform>& platform, const AppLocalizations& l10n)
{
    if (!platform)
        return l10n.importRecipeFromLink();
    return l10n.importFromPlatform(platformInfo(*platform).name);
}

void ImportRecipeSheet::onUrlChanged()
{
    const std::optional<RecipePlatform> platform = detectPlatform(m_field->text());
    // Most keystrokes leave the platform as it was. Returning here avoids resetting the badge and
    // the button texts for each of them.
    if (platform == m_detectedPlatform)
        return;
    m_detectedPlatform = platform;
    m_badge->setPlatform(platform);
    const auto l10n = contextCatalogue(this);
    m_import->setText(importLabelFor(platform, *l10n));
    m_import->setAccessibleName(importAccessibleNameFor(platform, *l10n));
}

void ImportRecipeSheet::selectionHaptic()
{
    if (m_services.haptics)
        m_services.haptics->selectionClick();
}

// Fills the field but does not start the import, so the user can still check or edit the link. An
// unreadable clipboard and one holding only white space end in the same message, and the field
// keeps its text.
void ImportRecipeSheet::pasteUrl()
{
    selectionHaptic();
    const QString text = unicodeTrim(ClipboardText::read().value_or(QString()));
    if (text.isEmpty()) {
        showError(contextCatalogue(this)->importNothingToPaste());
        return;
    }
    m_field->setText(text);
    m_field->setCursorPosition(int(text.size()));
}

// Sorts the trimmed field text into a message, a local parse or a web import. The field is left as
// it is in each case, so a failed import can be corrected and tried again.
void ImportRecipeSheet::importFromUrl()
{
    if (m_isLoading)
        return;
    const QString text = unicodeTrim(m_field->text());
    const auto l10n = contextCatalogue(this);
    QPointer<ImportRecipeSheet> self(this);
    switch (ImportLinkRules::classify(text)) {
    case LinkFieldKind::empty:
        showError(l10n->importPasteLinkFirst());
        return;
    case LinkFieldKind::unusable:
        showError(l10n->importNotALink());
        return;
    case LinkFieldKind::recipeData:
        run(self, l10n->parsingRecipe(), [text, l10n] { return ImportSheetPaths::importPastedJson(text, l10n); });
        return;
    case LinkFieldKind::recipeText:
        run(self, l10n->parsingRecipe(), [text] { return ImportSheetPaths::importPastedTextOnWorker(text); });
        return;
    case LinkFieldKind::link:
        break;
    }
    // Dereferenced without a check: this needs classify to answer link only for text that
    // normalizeAndValidateUrl accepts. Keep those two rules in step.
    const QString url = *ImportLinkRules::normalizeAndValidateUrl(text);
    if (!m_services.http) {
        showError(l10n->importLinkUnreachable());
        return;
    }
    // Copied out so that the task captures the client and not this; the request can still be
    // running after the sheet is deleted.
    HttpClient* http = m_services.http;
    run(self, l10n->importProgress(), [http, url, options = m_services.webOptions, l10n] {
        return ImportSheetPaths::importUrl(*http, url, options, l10n);
    });
}

void ImportRecipeSheet::importFromText()
{
    if (m_isLoading)
        return;
    QPointer<ImportRecipeSheet> self(this);
    showTextInputSheet(this, [self](std::optional<QString> text) {
        // The text sheet answers later, when this sheet may be closed or deleted. No text and
        // empty text both end quietly, without a message.
        if (!self || self->m_closed || !text || text->isEmpty())
            return;
        run(self, contextCatalogue(self)->parsingRecipe(), [text = *text] {
            return ImportSheetPaths::importTypedTextOnWorker(text);
        });
    });
}

void ImportRecipeSheet::importFromFile()
{
    if (m_isLoading)
        return;
    pickFile(QPointer<ImportRecipeSheet>(this));
}

// Waits for the file dialog and passes the chosen path on. m_isLoading is not set during the wait,
// so another import can start meanwhile; importPickedFile therefore checks it again.
QCoro::Task<> ImportRecipeSheet::pickFile(QPointer<ImportRecipeSheet> self)
{
    FilePickRequest request;
    request.allowMultiple = false;
    request.dialogTitle = contextCatalogue(self)->importFromFile();
    const FilePickResult result = co_await self->m_services.files.pickFiles(request);
    if (!self || self->m_closed)
        co_return;
    // Cancelling is not an error, and neither is a successful pick with no paths; catching the
    // latter here also protects the first() call below.
    if (result.status == FilePickStatus::cancelled || (result.picked() && result.paths.isEmpty()))
        co_return;
    if (!result.picked()) {
        const auto l10n = contextCatalogue(self);
        // A failure without a text of its own is reported as an unavailable dialog, so the message
        // never ends up blank.
        const bool unavailable = result.status == FilePickStatus::unavailable || result.errorText.isEmpty();
        self->showError(l10n->failedToImport(unavailable ? l10n->fileDialogUnavailable() : result.errorText));
        co_return;
    }
    self->importPickedFile(result.paths.first());
}

// Chooses the reader by file extension and runs it. PDF needs the text recognition service, JSON
// is read directly, and every other extension, or none, goes to the dispatcher together with the
// file name.
void ImportRecipeSheet::importPickedFile(const QString& path)
{
    if (m_isLoading)
        return;
    const auto l10n = contextCatalogue(this);
    const QString name = QFileInfo(path).fileName();
    const QString extension = ImportSheetPaths::pickedExtension(name);
    QPointer<ImportRecipeSheet> self(this);
    // Progress of a long read replaces the overlay's message while it is still shown.
    auto onMessage = [self](QString message) {
        if (self && !self->m_closed && self->m_isLoading)
            self->showLoading(message);
    };
    // Compared in lower case and without a dot, so pickedExtension has to return that form;
    // otherwise the file would fall through to the dispatcher.
    if (extension == u"pdf") {
        run(self, l10n->readingImage(), [path, pdfText = m_services.pdfText, onMessage, l10n] {
            return ImportSheetPaths::importPdfFile(path, pdfText, onMessage, l10n);
        });
    } else if (extension == u"json") {
        run(self, l10n->importProcessing(), [path, l10n] { return ImportSheetPaths::importJsonFile(path, l10n); });
    } else {
        run(self, l10n->importProcessing(), [path, name, l10n, onMessage] {
            return ImportSheetPaths::importWithDispatcher(path, name, l10n, onMessage);
        });
    }
}

// Does nothing while an import or another scan is under way, after closing, or when no scanner was
// supplied.
void ImportRecipeSheet::importFromBarcode()
{
    if (m_isLoading || m_scanning || m_closed || !m_services.scanBarcode)
        return;
    // Must come before the scan starts: it records the page now on top as the one under the sheet,
    // and afterwards that would be the scan screen.
    followPagesAbove();
    scanAndAct(QPointer<ImportRecipeSheet>(this));
}

QCoro::Task<> ImportRecipeSheet::scanAndAct(QPointer<ImportRecipeSheet> self)
{
    // Blocks a second scan until this one answers. It is cleared below before the answer is
    // examined, so going back without a result leaves the barcode path usable.
    self->m_scanning = true;
    auto scan = self->m_services.scanBarcode();
    const std::optional<BarcodeScanResult> result = co_await scan;
    if (!self)
        co_return;
    self->m_scanning = false;
    // Back from the scan screen, or an answer after the sheet closed: nothing more.
    if (!result || self->m_closed)
        co_return;
    self->actOnScan(*result);
}

// An action that matches none of the four is ignored, as is a save without a product.
void ImportRecipeSheet::actOnScan(const BarcodeScanResult& result)
{
    if (m_closed)
        return;
    if (result.action == BarcodeScanResult::kImportFromUrl) {
        // Going through the field makes onUrlChanged detect the platform first, and leaves the
        // link there if the import fails. A missing url empties the field, so the user is asked
        // for a link.
        m_field->setText(result.url.value_or(QString()));
        importFromUrl();
    } else if (result.action == BarcodeScanResult::kSaveAsRecipe) {
        if (result.product)
            showImportPreview({BarcodeSheetActions::recipeFromProduct(*result.product)}, std::nullopt);
    } else if (result.action == BarcodeScanResult::kAddToShopping) {
        // The product's display name wins over the bare name, even when it is empty; an empty or
        // missing name adds nothing.
        const std::optional<QString> name = result.product ? std::optional(result.product->displayName()) : result.name;
        if (name && !name->isEmpty())
            addScannedToShopping(QPointer<ImportRecipeSheet>(this), *name);
    } else if (result.action == BarcodeScanResult::kSearchRecipes) {
        const QPointer<AppRouter> router = m_services.router;
        closeSheet();
        if (router)
            router->push(routeLocation(Route::Search));
    }
}

// Takes the name by value because the caller's string is gone before the add completes. Closing
// the sheet during the add drops only the toast, not the add itself.
QCoro::Task<> ImportRecipeSheet::addScannedToShopping(QPointer<ImportRecipeSheet> self, QString name)
{
    if (!self->m_services.shopping) {
        self->showError(contextCatalogue(self)->importAddToShoppingFailed(contextCatalogue(self)->importShoppingUnavailable()));
        co_return;
    }
    // Without a supplied clock the system time is used, also in milliseconds since the epoch.
    const qint64 now = self->m_services.clock ? self->m_services.clock->nowMs() : QDateTime::currentMSecsSinceEpoch();
    auto add = BarcodeSheetActions::addToShopping(*self->m_services.shopping, name, now);
    const ShoppingAddOutcome outcome = co_await add;
    if (!self || self->m_closed)
        co_return;
    if (outcome.added)
        AppSnackbar::success(self, contextCatalogue(self)->importAddedToShopping(outcome.name));
    else
        self->showError(contextCatalogue(self)->importAddToShoppingFailed(outcome.error));
}

// Ties the sheet's visibility to the router stack. With page 2 on top, m_pageBelow is 2; pushing
// page 3 hides the sheet, popping it shows the sheet again, and removing page 2 closes it. It
// connects once per sheet, and a missing router leaves the flag clear, so a later call can try
// again.
void ImportRecipeSheet::followPagesAbove()
{
    const QPointer<AppRouter> router = m_services.router;
    if (m_followingPages || !router)
        return;
    m_followingPages = true;
    m_pageBelow = router->current().key;
    connect(router, &AppRouter::stackChanged, this, [this, router] {
        AdaptiveSheet* host = AdaptiveSheet::of(this);
        if (!router || !host || m_closed)
            return;
        // Looks through the whole stack and not just its top, because a covered page and a removed
        // page need different answers: hide or close.
        bool below = false;
        for (const RouterEntry& entry : router->stack())
            below = below || entry.key == m_pageBelow;
        if (!below) {
            // The page the sheet was opened over has gone: so has the sheet.
            closeSheet();
        } else if (router->current().key == m_pageBelow) {
            host->show();
            host->raise();
            host->setFocus(Qt::PopupFocusReason);
        } else {
            host->hide();
        }
    });
}

void ImportRecipeSheet::openAssistant()
{
    closeSheet();
    if (m_services.openAssistant)
        m_services.openAssistant();
}

// A wide window opens the guides as a route, a narrow one as a plain page pushed on top.
void ImportRecipeSheet::openGuides()
{
    const QWidget* win = window();
    // Measures the window and not the sheet, which can be much narrower; its own width serves only
    // when there is no window.
    const bool wide = Responsive::useExpandedSidebar(ResponsiveContext{double(win ? win->width() : width()), 0, std::nullopt});
    // Taken before the sheet closes: the sheet goes with its window's overlay.
    const QPointer<AppRouter> router = m_services.router;
    const std::function<void()> openPage = m_services.openGuidesPage;
    closeSheet();
    if (wide) {
        if (router)
            router->push(routeLocation(Route::ImportGuides));
    } else if (openPage) {
        openPage();
    }
}

void ImportRecipeSheet::createManually()
{
    const QPointer<AppRouter> router = m_services.router;
    // Built before closing, while m_cookbookId is certain to exist, so the new recipe lands in the
    // cookbook the sheet was opened for.
    const QString location = routeLocation(Route::NewRecipe, {m_cookbookId});
    closeSheet();
    if (router)
        router->push(location);
}

// Starts the busy state, or changes its text when called again. Since it sets m_isLoading, a late
// progress message would bring the overlay back, which is why onMessage checks that flag first.
void ImportRecipeSheet::showLoading(const QString& message)
{
    m_isLoading = true;
    m_loadingMessage = message;
    const std::optional<RecipePlatform>& platform = m_detectedPlatform;
    QString text = m_loadingMessage.value_or(contextCatalogue(this)->loadingText());
    // A detected platform other than a plain website is named in place of the passed message.
    if (platform && *platform != RecipePlatform::website)
        text = contextCatalogue(this)->importGrabbingFrom(platformInfo(*platform).name);
    m_overlay->present(platform, text);
}

void ImportRecipeSheet::hideLoading()
{
    m_isLoading = false;
    m_loadingMessage.reset();
    m_overlay->hide();
}

// Silent once the sheet is closed, so callers need not check before reporting.
void ImportRecipeSheet::showError(const QString& message)
{
    if (!m_closed)
        AppSnackbar::error(this, message);
}

void ImportRecipeSheet::showImportPreview(QList<ImportedRecipe> recipes, std::optional<QString> sourceUrl)
{
    // The callback and the inputs are taken out of the members first, so nothing after closeSheet
    // depends on the sheet still existing.
    std::function<void(ImportPreviewInputs)> open = m_services.openPreview;
    ImportPreviewInputs inputs{std::move(recipes), m_cookbookId, std::move(sourceUrl)};
    closeSheet();
    if (open)
        open(std::move(inputs));
}

void ImportRecipeSheet::closeSheet()
{
    // Set before the sheet finishes, so that anything resumed by the closing already sees it as
    // closed. Without a surrounding adaptive sheet, the flag is all that changes.
    m_closed = true;
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish();
}

// Turns an outcome into what the user sees, then reports it. The signal goes out for the nothing
// kind too, where no toast or preview appears. After a preview the sheet is already closing, so
// its deletion must not happen inside closeSheet, or the emit would use a dead object.
void ImportRecipeSheet::finish(const ImportPathOutcome& outcome)
{
    switch (outcome.kind) {
    case ImportPathOutcome::Kind::error:
        showError(outcome.error);
        break;
    case ImportPathOutcome::Kind::preview:
        showImportPreview(outcome.recipes, outcome.sourceUrl);
        break;
    case ImportPathOutcome::Kind::nothing:
        break;
    }
    emit pathEnded(outcome);
}

// The one gate for the recipe imports. QCoro tasks start at once, so callers can drop the returned
// task. start is taken by value: its captures then live in the coroutine frame until the work is
// done. A dismissed sheet is checked for separately after the wait, because dismissal hides it
// without setting m_closed.
QCoro::Task<> ImportRecipeSheet::run(QPointer<ImportRecipeSheet> self, QString message,
    std::function<QCoro::Task<ImportPathOutcome>()> start)
{
    // Checked here as well as in the callers, since the text sheet and the file dialog may answer
    // after another import has begun.
    if (!self || self->m_closed || self->m_isLoading)
        co_return;
    self->showLoading(message);
    const ImportPathOutcome outcome = co_await start();
    // Closed meanwhile (dismissed, or its window gone): the result is dropped.
    if (!self || self->m_closed || sheetGone(self))
        co_return;
    // The busy state ends before the outcome is shown, so listeners of pathEnded can start another
    // import right away.
    self->hideLoading();
    self->finish(outcome);
}

void ImportRecipeSheet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the overlay, so a visible one has to be resized by hand to keep covering
    // the sheet.
    if (m_overlay->isVisible())
        m_overlay->setGeometry(rect());
}

// Uses context only before the wait, so that widget may be gone by the time the sheet closes.
QCoro::Task<void> showImportDialog(QWidget* context, QString cookbookId, ImportDialogOptions options)
{
    AppContext* app = AppContextScope::of(context);
    const std::optional<Navigator> navigator = Navigator::of(context);
    if (!app || !navigator || !navigator->router) {
        AppSnackbar::error(context, contextCatalogue(context)->shellNotAvailableYet());
        co_return;
    }
    ImportSheetServices services = ImportSheetServices::from(*app, *navigator->router);
    ImportRecipeSheet* content = nullptr;
    // The builder writes to the local content by reference, so it has to run before
    // showAdaptiveSheet returns; the auto-scan below depends on that pointer.
    AdaptiveSheet* sheet = showAdaptiveSheet(context, [services, cookbookId, &content](QWidget* host) {
        content = new ImportRecipeSheet(services, cookbookId, host);
        return content;
    });
    if (options.autoScanBarcode && content) {
        // After the sheet's first frame, and only while it is still open.
        QTimer::singleShot(0, content, [guarded = QPointer<ImportRecipeSheet>(content)] {
            if (guarded)
                guarded->importFromBarcode();
        });
    }
    co_await sheetResult(sheet);
}

void openImportSheet(QWidget* from, QString cookbookId)
{
    // The returned task is dropped on purpose: it has already opened the sheet, and nobody here
    // waits for it to close.
    showImportDialog(from, std::move(cookbookId));
}

} // namespace quillmere

#include "moc_import_recipe_sheet.cpp"
