/*
 * Runs the review page between reading an import and saving it. Selection, expansion and duplicate
 * status are kept in lists parallel to the records, all addressed by the same index, and refresh()
 * pushes them to the cards and bars after a change. Two coroutines work beside the page: one reads
 * the library and marks repeats, the other saves the chosen records. Both hold the page through a
 * QPointer and look at m_closed before touching it, since it may be closed or gone when they
 * resume. Leaving goes through close(), which calls the closer set by the opener.
 */
#include "ui/screens/import/import_preview_screen.h"

#include "database/app_database.h"
#include "database/library_ingredient_names.h"
#include "database/recipe_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "router/route_table.h"
#include "services/images/file_exists_cache.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"
#include "ui/screens/import/import_bottom_bar.h"
#include "ui/screens/import/import_loading_overlay.h"
#include "ui/screens/import/import_preview_card.h"
#include "ui/screens/import/import_summary_bar.h"
#include "ui/screens/import/rename_recipe_dialog.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/platform_brand/platform_badge.h"
#include "utils/responsive.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace quillmere {

// The records are moved out of the inputs, so the lists beside them take their size from
// m_recipes. That works because m_recipes is declared before them in the class and is therefore
// initialised first; keep that order. Every record starts selected, collapsed and unmarked.
ImportPreviewScreen::ImportPreviewScreen(AppDatabase& database, ImportedRecipeSaver saver, AppRouter& router,
    ImportPreviewInputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_database(database)
    , m_saver(std::move(saver))
    , m_router(router)
    , m_cookbookId(std::move(inputs.cookbookId))
    , m_sourceUrl(std::move(inputs.sourceUrl))
    , m_recipes(std::move(inputs.recipes))
    , m_selected(m_recipes.size(), true)
    , m_expanded(m_recipes.size(), false)
    , m_dupStatus(m_recipes.size(), DuplicateStatus::none)
{
    setObjectName(QStringLiteral("importPreviewScreen"));
    // The page covers the window: its texts and fills follow the theme it is shown under.
    if (const auto theme = themeOf(parent)) {
        setPalette(WidgetTheme::palette(*theme));
        setAutoFillBackground(true);
        // The list's scroll area is styled, so its labels take the text colour from here.
        setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(theme->colorScheme.onSurface.name()));
    }
    // The texts are looked up from the parent when there is one, and are fixed in the widgets from
    // then on.
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* appBar = new QWidget(this);
    appBar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(appBar);
    barRow->setContentsMargins(8, 0, 8, 0);
    m_close = new QToolButton(appBar);
    m_close->setIcon(QIcon(QStringLiteral(":/icons/close.svg")));
    m_close->setIconSize({22, 22});
    m_close->setAutoRaise(true);
    m_close->setAccessibleName(QStringLiteral("Close"));
    m_skipDupes = new QPushButton(QIcon(QStringLiteral(":/icons/filter_list.svg")), l10n->skipDuplicates(), appBar);
    m_skipDupes->setFlat(true);
    m_skipDupes->setProperty("variant", QStringLiteral("text"));
    auto* title = new QLabel(l10n->importPreview(), appBar);
    QFont titleFont = title->font();
    titleFont.setPixelSize(18);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    // The title stays centred whatever the two ends hold.
    auto* left = new QWidget(appBar);
    auto* leftRow = new QHBoxLayout(left);
    leftRow->setContentsMargins(0, 0, 0, 0);
    leftRow->addWidget(m_close);
    leftRow->addStretch(1);
    auto* right = new QWidget(appBar);
    auto* rightRow = new QHBoxLayout(right);
    rightRow->setContentsMargins(0, 0, 0, 0);
    rightRow->addStretch(1);
    rightRow->addWidget(m_skipDupes);
    // Both ends stretch equally and are at least as wide as the skip button. The button is hidden
    // while there are no duplicates, and without these minimums the title could shift when it
    // appears.
    left->setMinimumWidth(m_skipDupes->sizeHint().width());
    right->setMinimumWidth(m_skipDupes->sizeHint().width());
    barRow->addWidget(left, 1);
    barRow->addWidget(title, 0);
    barRow->addWidget(right, 1);
    page->addWidget(appBar);

    m_body = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    auto* scroller = new CentredScrollColumn(int(Responsive::kMaxContentWidth), QMargins(16, 8, 16, 0), m_body);
    QVBoxLayout* column = scroller->column();
    column->setSpacing(10);
    // The badge needs both a source link and a platform recognised from it; otherwise m_badge
    // stays null.
    if (m_sourceUrl) {
        if (const auto platform = detectPlatform(*m_sourceUrl)) {
            m_badge = new PlatformBadge(*platform, std::nullopt, false, scroller->columnWidget());
            column->addWidget(m_badge, 0, Qt::AlignLeft);
        }
    }
    m_summary = new ImportSummaryBar({l10n->selectAll(), l10n->deselectAll()}, scroller->columnWidget());
    column->addWidget(m_summary);
    const ImportCardTexts cardTexts{l10n->duplicate(), l10n->importNearDuplicateExisting(),
        l10n->importNearDuplicateInternal(), l10n->ingredientsTitle(), l10n->instructionsTitle()};
    // Cards are made in record order and capture their index. This class never adds, removes or
    // reorders records after construction, so a captured index keeps pointing at the same record.
    for (qsizetype i = 0; i < m_recipes.size(); ++i) {
        auto* card = new ImportPreviewCard(m_recipes.at(i), cardTexts, scroller->columnWidget());
        column->addWidget(card);
        m_cards.append(card);
        connect(card, &ImportPreviewCard::selectionSet, this, [this, i](bool value) { setSelected(i, value); });
        connect(card, &ImportPreviewCard::expansionToggled, this, [this, i] { toggleExpanded(i); });
        connect(card, &ImportPreviewCard::renameRequested, this, [this, i] {
            // The dialog gets the current title, including an earlier rename. Its callback holds a
            // QPointer because the answer may come after the page is gone.
            showRenameRecipeDialog(this, m_recipes.at(i).title,
                [self = QPointer<ImportPreviewScreen>(this), i](const QString& title) {
                    if (self)
                        self->rename(i, title);
                });
        });
    }
    // Room under the last card so the bottom bar never covers it.
    column->addSpacing(100);
    column->addStretch(1);
    bodyColumn->addWidget(scroller, 1);
    m_bottom = new ImportBottomBar(m_body);
    bodyColumn->addWidget(m_bottom);
    page->addWidget(m_body, 1);

    // A child of the body but not part of its layout, so it can lie over the list. It leaves the
    // app bar uncovered, which keeps the close button within reach during a save. Its size has to
    // be set by hand, in importSelected() and resizeEvent().
    m_overlay = new ImportLoadingOverlay(l10n->importingRecipes(), m_body);
    m_overlay->hide();

    connect(m_close, &QToolButton::clicked, this, &ImportPreviewScreen::close);
    connect(m_skipDupes, &QPushButton::clicked, this, &ImportPreviewScreen::selectNonDuplicates);
    connect(m_summary, &ImportSummaryBar::toggleAllRequested, this, &ImportPreviewScreen::toggleAll);
    connect(m_bottom, &ImportBottomBar::importRequested, this, &ImportPreviewScreen::importSelected);
    // Gives the cards and bars their first state before the check starts. The coroutine runs at
    // once up to its first suspension and its result reaches these same widgets, so it is started
    // last.
    refresh();
    checkForDuplicates(QPointer<ImportPreviewScreen>(this), m_database);
}

ImportPreviewScreen::~ImportPreviewScreen() = default;

// Static because the saver is needed to construct the screen. A library at /data/library.db puts
// the pictures in /data/recipe_images.
ImportedRecipeSaver ImportPreviewScreen::saverFor(AppContext& context, const QObject* speaking)
{
    // Pictures live beside the library file, in the documents folder.
    const QString folder = QFileInfo(context.databasePath()).absolutePath() + QStringLiteral("/recipe_images");
    return ImportedRecipeSaver(context.database().database(),
        ImportedPictureStore(context.http(), &context.fileExists(), folder), contextCatalogue(speaking));
}

qsizetype ImportPreviewScreen::selectedCount() const
{
    return std::count(m_selected.cbegin(), m_selected.cend(), true);
}

// Counts near matches as well as exact ones, and gives 0 until the check has ended. With the
// statuses exactExisting, none and nearInternal it returns 3 - 1 = 2.
qsizetype ImportPreviewScreen::duplicateCount() const
{
    if (!m_dupChecked)
        return 0;
    return m_dupStatus.size() - std::count(m_dupStatus.cbegin(), m_dupStatus.cend(), DuplicateStatus::none);
}

// The one place that carries the page's state to its widgets. Code that changes a selection, an
// expansion or the statuses has to call it afterwards, or the view goes stale.
void ImportPreviewScreen::refresh()
{
    const qsizetype duplicates = duplicateCount();
    m_summary->show(m_recipes.size(), selectedCount(), duplicates, m_dupChecked, allSelected());
    m_bottom->setSelectedCount(selectedCount());
    // Skipping is offered only once the check has found something, so selectNonDuplicates() is
    // reached from the button with real statuses in place.
    m_skipDupes->setVisible(duplicates > 0);
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setState(m_selected.at(i), m_expanded.at(i), m_dupChecked ? m_dupStatus.at(i) : DuplicateStatus::none);
}

// Applies to every record, including those marked as duplicates.
void ImportPreviewScreen::toggleAll(bool value)
{
    m_selected.fill(value);
    refresh();
}

// Replaces the whole selection rather than only removing from it: near matches are deselected too,
// and an unmarked record the user had deselected is selected again.
void ImportPreviewScreen::selectNonDuplicates()
{
    for (qsizetype i = 0; i < m_selected.size(); ++i)
        m_selected[i] = m_dupStatus.at(i) == DuplicateStatus::none;
    refresh();
}

// A click on a card's checkbox arrives here, and refresh() then sends the value back to the card.
// The index must be within the record list.
void ImportPreviewScreen::setSelected(qsizetype index, bool value)
{
    m_selected[index] = value;
    refresh();
}

void ImportPreviewScreen::toggleExpanded(qsizetype index)
{
    m_expanded[index] = !m_expanded.at(index);
    refresh();
}

// The record here is the one that gets saved and the card holds its own copy, so both are changed.
// No count or mark depends on it, so no refresh follows. Marks already set are not worked out
// again for the new title.
void ImportPreviewScreen::rename(qsizetype index, const QString& title)
{
    m_recipes[index].title = title;
    m_cards[index]->setTitle(title);
}

// Expects one status per record, in record order, because refresh() reads them by card index. The
// flag is set before refresh(), which would otherwise still show every card as unmarked. The
// signal comes last, when the widgets already show the result.
void ImportPreviewScreen::applyDuplicates(const QList<DuplicateStatus>& statuses)
{
    m_dupStatus = statuses;
    m_dupChecked = true;
    // Only exact repeats lose their flag; every other choice of the user stays.
    for (qsizetype i = 0; i < statuses.size(); ++i) {
        if (statuses.at(i) == DuplicateStatus::exactExisting)
            m_selected[i] = false;
    }
    refresh();
    emit duplicateCheckEnded();
}

// Static, with the page passed as a QPointer, so that the coroutine does not depend on the page
// still existing when it resumes. The database is held by reference and has to outlive the reads.
QCoro::Task<> ImportPreviewScreen::checkForDuplicates(QPointer<ImportPreviewScreen> self, AppDatabase& database)
{
    QList<Recipe> library;
    QHash<QString, QStringList> names;
    try {
        QCoro::Task<QList<Recipe>> reading = database.recipeDao().getAllRecipes();
        library = co_await std::move(reading);
        QCoro::Task<QHash<QString, QStringList>> readingNames = LibraryIngredientNames::load(database);
        names = co_await std::move(readingNames);
    } catch (...) {
        // Unmarked and selected, still "checking": the import works without the marks.
        error_report::log(u"Import", u"Duplicate check failed", std::current_exception());
        // m_dupChecked stays false and duplicateCheckEnded() is not emitted on this path.
        co_return;
    }
    // Needed after the waits above, during which the user may have left. Nothing suspends between
    // this test and the use of the page below.
    if (!self || self->m_closed)
        co_return;
    // Compares the records as they are now, so a title changed while the library was being read is
    // taken into account.
    self->applyDuplicates(ImportDuplicateChecker::check(library, names, self->m_recipes));
}

void ImportPreviewScreen::importSelected()
{
    // One save per page: the flag is not cleared again, since finishSave() ends by closing the
    // page.
    if (m_isImporting)
        return;
    QList<ImportedRecipe> selected;
    for (qsizetype i = 0; i < m_recipes.size(); ++i) {
        if (m_selected.at(i))
            selected.append(m_recipes.at(i));
    }
    // Tested before the flag is set, so pressing import with nothing selected leaves the page
    // usable.
    if (selected.isEmpty())
        return;
    m_isImporting = true;
    // Resets the overlay to the start before it becomes visible.
    showProgress({0, {}});
    m_overlay->setGeometry(m_body->rect());
    m_overlay->show();
    m_overlay->raise();
    // The saver, the chosen records and the cookbook id are all handed over by value. A later
    // rename or change of selection does not alter what is being saved.
    runSave(QPointer<ImportPreviewScreen>(this), m_saver, std::move(selected), m_cookbookId);
}

QCoro::Task<> ImportPreviewScreen::runSave(QPointer<ImportPreviewScreen> self, ImportedRecipeSaver saver,
    QList<ImportedRecipe> selected, QString cookbookId)
{
    // The saver lives in this frame, so closing the preview does not stop the save.
    QCoro::Task<ImportSaveOutcome> saving = saver.save(std::move(selected), std::move(cookbookId),
        [self](const ImportSaveProgress& progress) {
            if (self && !self->m_closed)
                self->showProgress(progress);
        });
    const ImportSaveOutcome outcome = co_await std::move(saving);
    // A closed page may outlive its close for a moment; it shows nothing more.
    if (self && !self->m_closed)
        self->finishSave(outcome);
}

void ImportPreviewScreen::showProgress(const ImportSaveProgress& progress)
{
    m_progress = progress;
    m_overlay->showProgress(progress.progress, progress.status);
    emit saveProgressed(progress);
}

// Picks one message from the counts. Three saved and one failed give an error naming both numbers;
// one saved and none failed offers to open that recipe; two or more saved give a plain success;
// none saved shows the first failure's title and cause.
void ImportPreviewScreen::finishSave(const ImportSaveOutcome& outcome)
{
    const auto l10n = contextCatalogue(this);
    // The message is attached to the window rather than the page, because the page closes at the
    // end of this method.
    QWidget* context = window();
    const QString note = outcome.pictureNote(*l10n);
    const qsizetype saved = outcome.savedCount;
    const qsizetype failed = outcome.failures.size();
    if (saved >= 1 && failed >= 1) {
        AppSnackbar::error(context, l10n->importSavedAndFailed(saved, failed) + note);
    } else if (saved == 1) {
        // Taken now: the action runs after this page is gone.
        AppRouter& router = m_router;
        const QString id = outcome.lastSavedId.value_or(QString());
        AppSnackbar::successWithAction(context, l10n->importSavedCount(saved) + note, l10n->actionView(),
            [&router, id] { router.push(routeLocation(Route::Recipe, {id})); });
    } else if (saved >= 2) {
        AppSnackbar::success(context, l10n->importSavedCount(saved) + note);
    } else {
        // value(0) gives an empty failure when the list has no entry, where at(0) would be out of
        // range.
        const ImportSaveFailure first = outcome.failures.value(0);
        // The saver has logged it.
        AppSnackbar::error(context,
            l10n->failedToImport(first.title + QStringLiteral(": ") + error_report::userText(*l10n, first.cause)));
    }
    // Emitted before close(), so listeners still find the page open when they get the outcome.
    emit saveEnded(outcome);
    close();
}

// Can be reached twice, by the close button and by the end of a save, but the closer runs only
// once. The flag is set before the closer is called, so a coroutine resuming afterwards already
// sees the page as closed. This hides QWidget::close(), which is not virtual: a call through a
// QWidget pointer does not come here.
void ImportPreviewScreen::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_closer)
        m_closer();
}

void ImportPreviewScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A hidden overlay can be skipped, because importSelected() sizes it each time before showing
    // it.
    if (m_overlay->isVisible())
        m_overlay->setGeometry(m_body->rect());
}

void showImportPreview(AppContext& context, AppRouter& router, ImportPreviewInputs inputs)
{
    // The closer needs the page's key, but pushPage() returns it only after it has been given the
    // builder. The shared value fills that gap: the closer reads it when it runs, not when it is
    // made. The context and the router are captured by reference and have to outlive the page.
    auto key = std::make_shared<quint64>(0);
    *key = router.pushPage([&context, &router, key, inputs = std::move(inputs)](QWidget* parent) {
        auto* screen = new ImportPreviewScreen(context.database().database(), ImportPreviewScreen::saverFor(context, parent),
            router, inputs, parent);
        screen->setCloser([&router, key] { router.closePage(*key); });
        return screen;
    });
}

} // namespace quillmere

#include "moc_import_preview_screen.cpp"
