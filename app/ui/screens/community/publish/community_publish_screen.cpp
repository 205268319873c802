/*
 * Runs a publishing wizard: pick a cookbook (step 1), fill in the form (step 2), follow the upload
 * (step 3), with a sign-in page in place of any step while the user is signed out. A single recipe
 * skips the picking. Step changes go through setStep to refresh, which picks the page from the
 * sign-in state and m_step and renews header, indicator and summary. startPublish copies the form
 * into a request and hands a PublishRun hooks to report through; the run may outlast the screen,
 * so those hooks check a QPointer. Progress is kept in the AppContext, where both the cookbook
 * page's warning and the progress view read it.
 */
#include "ui/screens/community/publish/community_publish_screen.h"

#include "database/app_database.h"
#include "database/cookbook_dao.h"
#include "database/recipe_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/auth_notifier.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/community/community_service.h"
#include "services/community/publish_run.h"
#include "theme/app_icons.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/screens/community/publish/cookbook_select_tile.h"
#include "ui/screens/community/publish/publish_progress_view.h"
#include "ui/screens/community/publish/publish_step_indicator.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/community/community_tag_picker.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/notice_box.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/sub_recipe_selection_sheet/sub_recipe_selection_sheet.h"
#include "ui/widgets/toggle_switch.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "utils/async.h"
#include "utils/responsive.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace quillmere {

namespace publish_screen_parts {

// Which theme colour a label of the wizard is in; kept on the label so a theme change can
// colour it again.
enum class Ink { ink, muted, error };
constexpr const char* kInkProperty = "publishInk";

// Ink::ink leaves the switch and shares the last return with any number outside the enum, which
// can matter because applyInk casts a stored int back to Ink.
QColor inkColour(const AppColors& colors, Ink ink)
{
    switch (ink) {
    case Ink::muted:
        return colors.inkMuted;
    case Ink::error:
        return colors.error;
    case Ink::ink:
        break;
    }
    return colors.ink;
}

// Colours the label for the current theme and records the ink as an int on it. A label made
// without this property is passed over by applyInk and keeps its colour.
QLabel* inkLabel(const QString& text, int pixelSize, QFont::Weight weight, Ink ink, QWidget* parent)
{
    QLabel* label = plainTextLabel(text, pixelSize, weight, inkColour(appColors(parent), ink), parent);
    label->setProperty(kInkProperty, int(ink));
    label->setWordWrap(true);
    return label;
}

// The colour is baked into the pixmap, so a new theme needs a new label; recolouring a palette
// does nothing here. The pixmap is made for the parent's pixel ratio, while the fixed size is in
// logical pixels.
QLabel* iconLabel(const QString& asset, int size, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(AppIcons::pixmap(asset, size, colour, parent->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

QFrame* card(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setProperty("role", QStringLiteral("card"));
    return frame;
}

// One line of the summary: a small muted icon and the text.
QWidget* summaryRow(const QString& icon, const QString& text, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("publishSummaryRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(8);
    layout->addWidget(iconLabel(icon, 16, appColors(parent).inkMuted, row));
    QLabel* label = inkLabel(text, 13, QFont::Normal, Ink::ink, row);
    label->setObjectName(QStringLiteral("publishSummaryText"));
    layout->addWidget(label, 1);
    return row;
}

// Takes a replaced view out of the tree at once (so lookups find only the new one) and deletes
// it once the event that replaced it is over.
void discard(QWidget* widget)
{
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace publish_screen_parts

using namespace publish_screen_parts;

// The pages must exist before the first refresh, which reaches into the stack, the publish button
// and the summary. The database loads wait for open(), so the constructor itself never suspends.
CommunityPublishScreen::CommunityPublishScreen(AppContext& context, Inputs inputs, QWidget* parent)
    : QWidget(parent), m_context(context), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("communityPublishScreen"));
    m_page = new QVBoxLayout(this);
    m_page->setContentsMargins(0, 0, 0, 0);
    m_page->setSpacing(0);
    m_indicator = new PublishStepIndicator(this);
    m_stack = new QStackedWidget(this);
    m_signInPage = buildSignInPage();
    // An empty placeholder; rebuildCookbookPage below swaps the real page into its slot in the
    // stack.
    m_cookbookPage = new QWidget(m_stack);
    m_configurePage = buildConfigurePage();
    m_progressView = new PublishProgressView(m_stack);
    for (QWidget* page : {m_signInPage, m_cookbookPage, m_configurePage, static_cast<QWidget*>(m_progressView)})
        m_stack->addWidget(page);
    // Made before the indicator and stack are added, so the layout ends up as header, indicator,
    // stack.
    refreshHeader();
    m_page->addWidget(m_indicator);
    m_page->addWidget(m_stack, 1);

    connect(m_progressView, &PublishProgressView::doneClicked, this, &CommunityPublishScreen::leave);
    connect(m_progressView, &PublishProgressView::tryAgainClicked, this, &CommunityPublishScreen::tryAgain);
    connect(m_progressView, &PublishProgressView::cancelClicked, this, &CommunityPublishScreen::cancelUpload);
    // Signing in or out changes the page shown but not m_step, so the user comes back to the step
    // they were on.
    watch(m_context.auth().state(), this, [this](const AuthState&) { refresh(); });
    watch(m_context.cookbooks().cookbooks(), this, [this](const auto&) { rebuildCookbookPage(); });
    // Progress can also come from a run started by an earlier screen, so the warning is refreshed
    // at any step, the progress view only when it is the current one.
    watch(m_context.publishProgress(), this, [this](const std::optional<PublishProgress>&) {
        refreshWarning();
        if (m_step == 3)
            m_progressView->showProgress(m_context.publishProgress().value(), *m_cancelled);
    });
    rebuildCookbookPage();
    refresh();
    // The opening loads run once the first frame is up.
    QTimer::singleShot(0, this, [self = QPointer<CommunityPublishScreen>(this)] {
        if (self)
            open(self);
    });
}

CommunityPublishScreen::~CommunityPublishScreen() = default;

// The header is built again because its close button exists only while there is a closer.
void CommunityPublishScreen::setCloser(std::function<void()> closer)
{
    m_closer = std::move(closer);
    refreshHeader();
}

// Looked up afresh on each call, since refreshHeader replaces the whole header; a pointer kept
// across a refresh goes stale.
QWidget* CommunityPublishScreen::closeButton() const
{
    return m_header ? m_header->findChild<QWidget*>(QStringLiteral("publishCloseButton")) : nullptr;
}

// Works through self instead of this, as the screen can be destroyed during any co_await; self is
// checked again after each one. A recipe id wins over a cookbook id. A recipe that can't be loaded
// closes the screen with an error, while a cookbook that can't be loaded leaves the user at step 1
// to pick another. If the screen survives the loads, opened() is emitted once on whichever path is
// taken.
QCoro::Task<void> CommunityPublishScreen::open(QPointer<CommunityPublishScreen> self)
{
    DatabaseProviders& database = self->m_context.database();
    if (self->m_inputs.recipeId) {
        std::optional<Recipe> recipe;
        try {
            auto loading = database.recipeDao().getRecipeById(*self->m_inputs.recipeId);
            recipe = co_await std::move(loading);
        } catch (...) {
            // A load that throws is handled like a recipe that doesn't exist.
            recipe.reset();
        }
        if (!self)
            co_return;
        if (!recipe) {
            AppSnackbar::error(self, contextCatalogue(self)->errorGeneric());
            // Reported as opened before leaving, so a listener waiting for opened() isn't left
            // hanging on the failed path.
            self->m_opened = true;
            emit self->opened();
            self->leave();
            co_return;
        }
        self->m_recipe = recipe;
        self->m_recipeCount = 1;
        self->m_title->setText(recipe->title);
        self->m_description->setPlainText(recipe->description.value_or(QString()));
        // Comes after the recipe, count and fields are set, because setStep refreshes the summary
        // from m_recipeCount.
        self->setStep(2);
        self->m_opened = true;
        emit self->opened();
        co_return;
    }
    if (self->m_inputs.cookbookId) {
        std::optional<Cookbook> cookbook;
        try {
            auto loading = database.cookbookDao().getCookbookById(*self->m_inputs.cookbookId);
            cookbook = co_await std::move(loading);
        } catch (...) {
            cookbook.reset();
        }
        if (self && cookbook) {
            auto selecting = self->selectCookbook(*cookbook);
            co_await std::move(selecting);
        }
    }
    // Needed a second time: selectCookbook suspends as well, and the screen may have gone
    // meanwhile.
    if (!self)
        co_return;
    self->m_opened = true;
    emit self->opened();
}

// Takes the cookbook by value because the coroutine suspends and the caller's object may be gone
// when it resumes. Counts the recipes, refuses a cookbook below the minimum with a message, and
// otherwise fills the form and moves to step 2.
QCoro::Task<void> CommunityPublishScreen::selectCookbook(Cookbook cookbook)
{
    const QPointer<CommunityPublishScreen> self(this);
    qint64 count = 0;
    try {
        auto counting = m_context.database().recipeDao().getRecipeCountForCookbook(cookbook.id);
        count = co_await std::move(counting);
    } catch (...) {
        // A failed count becomes 0 and goes through the same minimum check as a real one.
        count = 0;
    }
    if (!self)
        co_return;
    if (count < CookbookSelectTile::kMinimumRecipes) {
        AppSnackbar::error(this, contextCatalogue(this)->communityNeedMinRecipes(count));
        co_return;
    }
    // Nothing is touched until the count has passed, so a refused pick leaves an earlier choice
    // and its text as they were. Name and description are read before the cookbook is moved from.
    m_title->setText(cookbook.name);
    m_description->setPlainText(cookbook.description.value_or(QString()));
    m_cookbook = std::move(cookbook);
    m_recipeCount = count;
    setStep(2);
}

// A single recipe has no picking step, so its numbers shift down by one: step 2 shows as 1 of 2
// and step 3 as 2 of 2. The clamp covers step 1, where the screen stands while the recipe loads,
// and shows 1 instead of 0. For a cookbook the step is passed on as it is, out of 3.
std::pair<int, int> CommunityPublishScreen::indicatorSteps() const
{
    if (isSingleRecipeMode())
        return {std::clamp(m_step - 1, 1, 2), 2};
    return {m_step, 3};
}

bool CommunityPublishScreen::showsSignInPrompt() const
{
    return !m_context.auth().state().value().isSignedIn();
}

// The sign-in page and step 1 share the cookbook title, so a single recipe also shows it while
// signed out or still loading.
QString CommunityPublishScreen::headerTitle() const
{
    const auto l10n = contextCatalogue(this);
    if (showsSignInPrompt() || m_step == 1)
        return l10n->communityPublishCookbook();
    return isSingleRecipeMode() ? l10n->publishSingleRecipeTitle() : l10n->communityConfigurePublication();
}

// Going back leads to the cookbook list, which a single recipe doesn't use. At step 3 the arrow
// returns as soon as m_publishing is cleared, for example after a cancel.
bool CommunityPublishScreen::showsBackArrow() const
{
    return !showsSignInPrompt() && m_step >= 2 && !m_publishing && !isSingleRecipeMode();
}

// Empty while the page shows its error, loading or no-cookbooks view.
QList<CookbookSelectTile*> CommunityPublishScreen::cookbookTiles() const
{
    return m_cookbookPage->findChildren<CookbookSelectTile*>();
}

// Sees only the current rows, because refreshSummary takes the old ones out of the tree through
// discard before adding new ones.
QStringList CommunityPublishScreen::summaryTexts() const
{
    QStringList texts;
    for (const QLabel* label : m_summary->findChildren<QLabel*>(QStringLiteral("publishSummaryText")))
        texts.append(label->text());
    return texts;
}

// The one place where m_step is assigned; going through it keeps page, header, indicator and
// summary in line with the step. The step isn't range-checked: anything other than 1 or 2 shows
// the progress view.
void CommunityPublishScreen::setStep(int step)
{
    m_step = step;
    refresh();
}

// Brings the whole screen in line with the sign-in state, m_step and m_publishing. Safe to repeat,
// as it derives everything from that state; call it after changing m_publishing without a step
// change.
void CommunityPublishScreen::refresh()
{
    refreshHeader();
    // Tested before the step, so being signed out hides any step without losing it.
    if (showsSignInPrompt()) {
        m_stack->setCurrentWidget(m_signInPage);
    } else if (m_step == 1) {
        m_stack->setCurrentWidget(m_cookbookPage);
    } else if (m_step == 2) {
        m_stack->setCurrentWidget(m_configurePage);
    } else {
        // Filled before it becomes the current page, so the view doesn't appear with the state of
        // an earlier run.
        m_progressView->showProgress(m_context.publishProgress().value(), *m_cancelled);
        m_stack->setCurrentWidget(m_progressView);
    }
    const auto [current, total] = indicatorSteps();
    m_indicator->setSteps(current, total);
    m_indicator->setVisible(!m_publishing && !showsSignInPrompt());
    m_publish->setEnabled(!m_publishing);
    refreshSummary();
    // Emitted last, so listeners find the widgets already up to date.
    emit changed();
}

// Builds a new header each time and puts it in the old one's place. The old header's own back
// button can be what led here, through goBack and setStep, so it has to outlive its click; discard
// sees to that by deleting it later.
void CommunityPublishScreen::refreshHeader()
{
    PageHeader::Parts parts;
    parts.title = headerTitle();
    if (showsBackArrow())
        parts.backButton = new HeaderBackButton([this](const QWidget*) { goBack(); });
    // A page pushed above the shell has no sidebar to leave by.
    if (m_closer) {
        auto* close = new ToolbarIconButton(QStringLiteral(":/icons/close.svg"), contextCatalogue(this)->closeLabel(),
            [this] { leave(); }, ToolbarIconButton::Options{});
        close->setObjectName(QStringLiteral("publishCloseButton"));
        parts.actions.push_back(close);
    }
    auto* header = new PageHeader(std::move(parts), this);
    header->setObjectName(QStringLiteral("publishHeader"));
    if (m_header) {
        m_page->replaceWidget(m_header, header);
        discard(m_header);
    } else {
        m_page->insertWidget(0, header);
    }
    m_header = header;
}

QWidget* CommunityPublishScreen::buildSignInPage()
{
    const auto l10n = contextCatalogue(this);
    auto* page = new QWidget(m_stack);
    page->setObjectName(QStringLiteral("publishSignInPrompt"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(12);
    column->addStretch(1);
    auto* icon = iconLabel(QStringLiteral(":/icons/account_circle.svg"), 64, appColors(this).inkMuted, page);
    icon->setObjectName(QStringLiteral("publishSignInIcon"));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* title = inkLabel(l10n->communitySignInToPublish(), 20, QFont::Bold, Ink::ink, page);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* message = inkLabel(l10n->communitySignInToPublishMessage(), 14, QFont::Normal, Ink::muted, page);
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    auto* settings = new QPushButton(l10n->communityGoToSettings(), page);
    settings->setObjectName(QStringLiteral("publishGoToSettings"));
    // The navigator is looked up at the click, so it is the one the screen sits under at that
    // moment; without one the click does nothing.
    connect(settings, &QPushButton::clicked, this, [this] {
        if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
            navigator->router->go(routeLocation(Route::Settings));
    });
    column->addWidget(settings, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

// Builds a fresh page for the current cookbook state, which is one of four: error, loading, empty
// or the list. It then swaps that page into the old one's slot in the stack. Runs on each change
// of the cookbooks and on a theme change, so nothing may keep pointers into the page across a
// call.
void CommunityPublishScreen::rebuildCookbookPage()
{
    const auto l10n = contextCatalogue(this);
    auto* scroll = new CentredScrollColumn(int(Responsive::kMaxContentWidth), QMargins(16, 16, 16, 24), m_stack);
    scroll->setObjectName(QStringLiteral("publishCookbookPage"));
    QVBoxLayout* column = scroll->column();
    QWidget* host = scroll->columnWidget();
    const AsyncValue<QList<Cookbook>>& state = m_context.cookbooks().cookbooks().value();
    // The old label goes away with the old page. It stays null in the three views without a list,
    // which is how refreshWarning knows there is nothing to update.
    m_uploadWarning = nullptr;
    // An error that still carries an earlier value falls through to the list, so a failed reload
    // doesn't take the cookbooks away.
    if (state.hasError() && !state.hasValue()) {
        column->addStretch(1);
        QLabel* error = inkLabel(l10n->errorWithMessage(state.errorText()), 14, QFont::Normal, Ink::error, host);
        error->setAlignment(Qt::AlignCenter);
        column->addWidget(error);
        column->addStretch(1);
    } else if (!state.hasValue()) {
        column->addStretch(1);
        column->addWidget(new ProgressRing(32, [](const AppColors& c) { return c.accent; }, host), 0, Qt::AlignHCenter);
        column->addStretch(1);
    } else if (state.valueOrNull()->isEmpty()) {
        column->addStretch(1);
        column->addWidget(iconLabel(QStringLiteral(":/icons/menu_book_outlined.svg"), 56, appColors(this).inkMuted, host), 0,
            Qt::AlignHCenter);
        QLabel* empty = inkLabel(l10n->communityNoCookbooksToPublish(), 15, QFont::Medium, Ink::muted, host);
        empty->setObjectName(QStringLiteral("publishNoCookbooks"));
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty);
        column->addStretch(1);
    } else {
        column->setSpacing(12);
        column->addWidget(new NoticeBox(QStringLiteral(":/icons/info_outlined.svg"), l10n->communityPublishInfo(), host));
        auto* warning = new QFrame(host);
        warning->setObjectName(QStringLiteral("publishUploadWarning"));
        warning->setProperty("role", QStringLiteral("card"));
        auto* row = new QHBoxLayout(warning);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(10);
        row->addWidget(new ProgressRing(16, [](const AppColors& c) { return c.accent; }, warning));
        m_uploadWarning = inkLabel(QString(), 13, QFont::Normal, Ink::ink, warning);
        m_uploadWarning->setObjectName(QStringLiteral("publishUploadWarningText"));
        row->addWidget(m_uploadWarning, 1);
        column->addWidget(warning);
        QLabel* heading = inkLabel(l10n->communitySelectCookbook(), 16, QFont::DemiBold, Ink::ink, host);
        column->addWidget(heading);
        auto* tiles = new QVBoxLayout;
        tiles->setSpacing(0);
        for (const Cookbook& cookbook : *state.valueOrNull()) {
            // The returned task isn't awaited: selectCookbook catches a failed count itself and
            // checks that the screen still exists.
            auto* tile = new CookbookSelectTile(cookbook, m_context.database().recipeDao(),
                [this](const Cookbook& chosen) { selectCookbook(chosen); }, host);
            tile->setFixedHeight(80);
            tiles->addWidget(tile);
        }
        column->addLayout(tiles);
        column->addStretch(1);
    }
    // Asked before the swap, because removing the current page makes the stack choose another one.
    // Without the restore below, a user at step 1 would land on a neighbouring page.
    const bool current = m_stack->currentWidget() == m_cookbookPage;
    m_stack->insertWidget(m_stack->indexOf(m_cookbookPage), scroll);
    m_stack->removeWidget(m_cookbookPage);
    discard(m_cookbookPage);
    m_cookbookPage = scroll;
    if (current)
        m_stack->setCurrentWidget(m_cookbookPage);
    // The new warning card starts out with empty text; this fills it or hides it.
    refreshWarning();
}

// Shows the warning only in the uploading and publishing phases. With no progress, or in any other
// phase, it is hidden.
void CommunityPublishScreen::refreshWarning()
{
    if (!m_uploadWarning)
        return;
    const std::optional<PublishProgress>& progress = m_context.publishProgress().value();
    const bool running = progress
        && (progress->phase == PublishProgress::Phase::uploading || progress->phase == PublishProgress::Phase::publishing);
    if (running)
        m_uploadWarning->setText(contextCatalogue(this)->communityPublishUploadInProgress(progress->done, progress->total));
    // Hides the surrounding card with its ring, not just the text.
    m_uploadWarning->parentWidget()->setVisible(running);
}

// Builds the form and sets the members that refresh, refreshSummary and startPublish use. Title
// and description live in their fields until startPublish reads them, while tags and the image
// choice are mirrored into m_tags and m_includeImages as they change.
QWidget* CommunityPublishScreen::buildConfigurePage()
{
    const auto l10n = contextCatalogue(this);
    auto* scroll = new CentredScrollColumn(int(Responsive::kMaxContentWidth), QMargins(16, 16, 16, 24), m_stack);
    scroll->setObjectName(QStringLiteral("publishConfigurePage"));
    QVBoxLayout* column = scroll->column();
    QWidget* host = scroll->columnWidget();
    column->setSpacing(8);

    column->addWidget(inkLabel(l10n->communityPublishTitleLabel(), 14, QFont::Bold, Ink::ink, host));
    m_title = new QLineEdit(host);
    m_title->setObjectName(QStringLiteral("publishTitleField"));
    m_title->setPlaceholderText(l10n->communityPublishTitleHint());
    column->addWidget(m_title);
    column->addSpacing(8);

    column->addWidget(inkLabel(l10n->communityPublishDescriptionLabel(), 14, QFont::Bold, Ink::ink, host));
    m_description = new QPlainTextEdit(host);
    m_description->setObjectName(QStringLiteral("publishDescriptionField"));
    m_description->setPlaceholderText(l10n->communityPublishDescriptionHint());
    // Tab moves on to the next field instead of being typed into the text.
    m_description->setTabChangesFocus(true);
    column->addWidget(m_description);
    m_counter = inkLabel(QString(), 12, QFont::Normal, Ink::muted, host);
    m_counter->setObjectName(QStringLiteral("publishDescriptionCounter"));
    m_counter->setAlignment(Qt::AlignRight);
    column->addWidget(m_counter);
    const auto fitDescription = [this] {
        // Longer text is cut back to the limit, the cursor kept where it can be.
        const QString text = m_description->toPlainText();
        if (text.size() > kDescriptionLimit) {
            // Worked out before setPlainText, which puts the cursor back at the start. A cursor
            // beyond the limit ends up at the limit; one before it stays put.
            const int position = std::min<int>(m_description->textCursor().position(), kDescriptionLimit);
            // Setting the text would emit textChanged and enter this lambda again from within
            // itself.
            QSignalBlocker block(m_description);
            m_description->setPlainText(text.left(kDescriptionLimit));
            QTextCursor cursor = m_description->textCursor();
            cursor.setPosition(position);
            m_description->setTextCursor(cursor);
        }
        // Reads the field again because it may just have been cut. The size counts UTF-16 units,
        // so an emoji outside the basic plane counts as two, here and against the limit.
        m_counter->setText(QStringLiteral("%1/%2").arg(m_description->toPlainText().size()).arg(kDescriptionLimit));
        fitDescriptionHeight();
    };
    // A new width changes how the text wraps, so eventFilter watches the viewport for resizes.
    m_description->viewport()->installEventFilter(this);
    connect(m_description, &QPlainTextEdit::textChanged, this, fitDescription);
    // Sets the counter and the height for the empty field, before any edit has emitted a signal.
    fitDescription();
    column->addSpacing(8);

    column->addWidget(inkLabel(l10n->communityPublishTags(), 14, QFont::Bold, Ink::ink, host));
    m_tagPicker = new CommunityTagPicker(m_tags, host);
    connect(m_tagPicker, &CommunityTagPicker::tagsChanged, this, [this](const QStringList& tags) {
        m_tags = tags;
        refreshSummary();
    });
    column->addWidget(m_tagPicker);
    column->addSpacing(8);

    QFrame* images = card(host);
    images->setObjectName(QStringLiteral("publishImagesCard"));
    auto* imagesRow = new QHBoxLayout(images);
    imagesRow->setContentsMargins(16, 12, 16, 12);
    auto* imagesText = new QVBoxLayout;
    imagesText->setSpacing(2);
    imagesText->addWidget(inkLabel(l10n->communityPublishIncludeImages(), 15, QFont::Medium, Ink::ink, images));
    imagesText->addWidget(inkLabel(l10n->communityPublishIncludeImagesSubtitle(), 13, QFont::Normal, Ink::muted, images));
    imagesRow->addLayout(imagesText, 1);
    m_imagesSwitch = new ToggleSwitch(images);
    m_imagesSwitch->setObjectName(QStringLiteral("publishImagesSwitch"));
    // Set before the signal is connected, so the initial state doesn't run the handler while the
    // page is half built.
    m_imagesSwitch->setChecked(m_includeImages);
    m_imagesSwitch->setAccessibleName(l10n->communityPublishIncludeImages());
    connect(m_imagesSwitch, &ToggleSwitch::toggled, this, [this](bool on) {
        m_includeImages = on;
        refreshSummary();
    });
    imagesRow->addWidget(m_imagesSwitch, 0, Qt::AlignVCenter);
    column->addWidget(images);

    QFrame* summary = card(host);
    summary->setObjectName(QStringLiteral("publishSummaryCard"));
    auto* summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(16, 12, 16, 12);
    summaryColumn->setSpacing(4);
    summaryColumn->addWidget(inkLabel(l10n->communityPublishSummary(), 15, QFont::Bold, Ink::ink, summary));
    m_summary = new QWidget(summary);
    auto* rows = new QVBoxLayout(m_summary);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    summaryColumn->addWidget(m_summary);
    column->addWidget(summary);
    column->addSpacing(8);

    m_publish = new QPushButton(l10n->communityPublish(), host);
    m_publish->setObjectName(QStringLiteral("publishButton"));
    m_publish->setIcon(AppIcons::icon(QStringLiteral(":/icons/public.svg"), appColors(this).onAccent, 18));
    m_publish->setFixedHeight(48);
    connect(m_publish, &QPushButton::clicked, this, &CommunityPublishScreen::startPublish);
    column->addWidget(m_publish);
    column->addStretch(1);
    return scroll;
}

void CommunityPublishScreen::fitDescriptionHeight()
{
    // One line to three, wrapped lines counted, then it scrolls.
    const QFontMetrics metrics(m_description->font());
    // The text has the viewport's width less the document margin on both sides. At least 1, so a
    // field not yet laid out doesn't cause a division by zero.
    const int width = std::max(1, m_description->viewport()->width() - 2 * int(m_description->document()->documentMargin()));
    int lines = 0;
    // Estimates lines from the text's width: a 450 px paragraph in 200 px gives 2.25, rounded up
    // to 3. An empty paragraph measures 0 but still counts as one line. Counting stops at 3, since
    // more wouldn't change the height.
    for (QTextBlock block = m_description->document()->begin(); block.isValid() && lines < 3; block = block.next())
        lines += std::max(1, int(std::ceil(metrics.horizontalAdvance(block.text()) / double(width))));
    // Two lines with a spacing of 18 px give 2 * 18 + 32 = 68 px.
    m_description->setFixedHeight(std::clamp(lines, 1, 3) * metrics.lineSpacing() + 32);
}

// Setting the height resizes the viewport and brings another call here; that one computes the same
// height as long as the width is unchanged, so it settles. The event is passed on in any case, so
// the viewport still handles its own resize.
bool CommunityPublishScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (m_description && watched == m_description->viewport() && event->type() == QEvent::Resize)
        fitDescriptionHeight();
    return QWidget::eventFilter(watched, event);
}

// Replaces all rows instead of editing them, which also redraws their icons in the current theme.
// The tags row is left out when no tag is chosen; the recipe count and the image choice each have
// a row in every case.
void CommunityPublishScreen::refreshSummary()
{
    if (!m_summary)
        return;
    const auto l10n = contextCatalogue(this);
    for (QWidget* row : m_summary->findChildren<QWidget*>(QStringLiteral("publishSummaryRow"), Qt::FindDirectChildrenOnly))
        discard(row);
    auto* rows = static_cast<QVBoxLayout*>(m_summary->layout());
    rows->addWidget(summaryRow(QStringLiteral(":/icons/restaurant_menu.svg"), l10n->communityPublishRecipesSummary(m_recipeCount), m_summary));
    if (!m_tags.isEmpty())
        rows->addWidget(summaryRow(QStringLiteral(":/icons/label_outlined.svg"), l10n->communityTagsSummary(m_tags.size()), m_summary));
    rows->addWidget(m_includeImages
            ? summaryRow(QStringLiteral(":/icons/photo_library.svg"), l10n->communityPublishImagesWillUpload(), m_summary)
            : summaryRow(QStringLiteral(":/icons/text_fields_rounded.svg"), l10n->communityPublishTextOnlyNoImages(), m_summary));
}

// Does nothing while a run is under way, with a blank title, or before the recipe or cookbook is
// chosen. The form is copied into the request, so later edits don't reach the run. The hooks are
// the run's way back to the screen, and those that touch it do nothing once it is gone.
void CommunityPublishScreen::startPublish()
{
    if (m_publishing || m_title->text().trimmed().isEmpty())
        return;
    const auto l10n = contextCatalogue(this);
    PublishRunRequest request;
    if (isSingleRecipeMode()) {
        if (!m_recipe)
            return;
        request.recipe = m_recipe;
    } else {
        if (!m_cookbook)
            return;
        request.cookbook = m_cookbook;
    }
    request.title = m_title->text();
    request.description = m_description->toPlainText();
    request.tags = m_tags;
    request.includeImages = m_includeImages;
    request.republishId = m_inputs.republishId;
    // Texts are fetched now, while there is a screen to take the language from; the run itself may
    // go on without one.
    request.uploadCancelledText = l10n->communityUploadCancelled();
    request.publishingFailedText = l10n->communityPublishingFailed();

    const QPointer<CommunityPublishScreen> self(this);
    // Captured as a bare pointer by hooks that can outlive the screen, so the context must outlive
    // the run.
    AppContext* app = &m_context;
    // A shared copy of the flag, so the run can still read it after the screen is destroyed.
    std::shared_ptr<bool> cancelled = m_cancelled;
    PublishRunHooks hooks;
    hooks.isShown = [self] { return !self.isNull(); };
    hooks.isCancelled = [cancelled] { return *cancelled; };
    // Passes on the chosen ids, or none when the sheet gave no answer. An empty selection is still
    // an answer and comes back as an empty list.
    hooks.askSubRecipes = [self, app](QStringList ids) -> QCoro::Task<std::optional<QStringList>> {
        auto asking = showSubRecipeSelectionSheetMulti(SubRecipeAction::publish, QPointer<QWidget>(self.data()), ids, *app);
        const std::optional<SubRecipeSelectionResult> answer = co_await std::move(asking);
        if (!answer)
            co_return std::nullopt;
        co_return answer->selectedIds;
    };
    hooks.enterProgress = [self, cancelled] {
        *cancelled = false;
        if (!self)
            return;
        // Set before setStep, whose refresh reads it to hide the indicator and the back arrow.
        self->m_publishing = true;
        self->setStep(3);
    };
    hooks.setPublicationTags = [self](QStringList tags) {
        if (!self)
            return;
        self->m_tags = tags;
        self->m_tagPicker->setTags(tags, ++self->m_tagsGeneration);
    };
    hooks.stopPublishing = [self] {
        if (!self)
            return;
        // The step stays at 3, so the progress view remains; refresh brings back the indicator
        // and, for a cookbook, the back arrow.
        self->m_publishing = false;
        self->refresh();
    };
    hooks.notify = [self](PublishNotice notice) {
        if (!self)
            return;
        if (notice == PublishNotice::republished)
            AppSnackbar::success(self, contextCatalogue(self)->communityRepublishSuccess());
        else
            AppSnackbar::warning(self, QString::fromUtf8(kUnderReviewWarning));
    };
    // Goes to the context without asking for the screen, so progress is still recorded after the
    // user has left.
    hooks.setProgress = [app](PublishProgress progress) { app->publishProgress().set(std::move(progress)); };
    // m_retryWait takes the place of the real delay when one has been set.
    hooks.wait = m_retryWait ? m_retryWait : RetryWait([](int ms) { return delay(ms); });
    auto run = std::make_shared<PublishRun>(
        PublishRun::Parts{m_context.database().database(), m_context.images(), m_context.fileExists(), m_context.community()},
        std::move(request), std::move(hooks));
    drive(std::move(run));
}

QCoro::Task<void> CommunityPublishScreen::drive(std::shared_ptr<PublishRun> run)
{
    // The run lives as long as this task, not as long as the screen.
    auto running = run->run();
    co_await std::move(running);
}

// Doesn't wait for the run: it raises the flag the run reads through isCancelled and updates the
// screen at once. The flag goes first, because setting the progress calls the watcher, which hands
// the flag to the progress view.
void CommunityPublishScreen::cancelUpload()
{
    *m_cancelled = true;
    m_publishing = false;
    const auto l10n = contextCatalogue(this);
    m_context.publishProgress().set(PublishProgress::error(l10n->communityUploadCancelled()));
    AppSnackbar::info(this, l10n->communityUploadCancelled());
    refresh();
}

// Returns to the form with its contents kept. A raised cancel flag stays up until the next run
// calls enterProgress.
void CommunityPublishScreen::tryAgain()
{
    m_publishing = false;
    setStep(2);
}

// The chosen cookbook and the form's text stay in place; the next accepted pick overwrites them.
void CommunityPublishScreen::goBack()
{
    if (!showsBackArrow())
        return;
    setStep(1);
}

// Closes through the closer if one is set, otherwise through the router. Both wait for the next
// turn of the event loop, and the closer is copied into the timer's lambda because calling it may
// destroy the screen along with m_closer.
void CommunityPublishScreen::leave()
{
    if (m_closer) {
        // After the click that asked for it has returned.
        QTimer::singleShot(0, this, [closer = m_closer] { closer(); });
        return;
    }
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (!navigator || !navigator->router)
        return;
    QPointer<AppRouter> router = navigator->router;
    // Tied to the router, not the screen, so the navigation still happens if the screen is
    // destroyed first.
    QTimer::singleShot(0, router.data(), [router] {
        if (!router)
            return;
        // With no history to return to, the community page is the way out.
        if (router->canGoBack())
            router->back();
        else
            router->go(routeLocation(Route::Community));
    });
}

// Recolours the labels made by inkLabel on all pages, hidden ones included, since findChildren
// searches the whole tree. Only WindowText changes; the rest of each palette is kept.
void CommunityPublishScreen::applyInk()
{
    const AppColors colors = appColors(this);
    for (QLabel* label : findChildren<QLabel*>()) {
        const QVariant ink = label->property(kInkProperty);
        if (!ink.isValid())
            continue;
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, inkColour(colors, Ink(ink.toInt())));
        label->setPalette(palette);
    }
    // The icon's colour is fixed when it is made, so it is made again.
    if (m_publish)
        m_publish->setIcon(AppIcons::icon(QStringLiteral(":/icons/public.svg"), colors.onAccent, 18));
}

bool CommunityPublishScreen::event(QEvent* event)
{
    if (event->type() == ThemeApplier::themeChangeEventType()) {
        applyInk();
        // Icons are drawn in the colours of the theme they were made in.
        rebuildCookbookPage();
        refreshSummary();
    }
    return QWidget::event(event);
}

} // namespace quillmere

#include "moc_community_publish_screen.cpp"
