/*
 * Shows the user's own publications and starts publishing, editing, republishing and unpublishing
 * them. load() asks the service, stores the answer and has rebuildList() make the cards, while
 * rebuild() picks the page to show: spinner, empty state or list. Publishing progress drives the
 * banner and the publish buttons, and the end of a run loads the list again. The actions are
 * coroutines that may outlast the screen, so each one checks a guarded pointer after waiting and
 * before touching the screen again. A successful edit or unpublish ends in load(), so the cards
 * come from a fresh answer.
 */
#include "ui/screens/community/my_publications/community_my_publications_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/auth_notifier.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/community/community_service.h"
#include "services/images/image_service.h"
#include "theme/app_icons.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/screens/community/my_publications/publication_card.h"
#include "ui/screens/community/my_publications/publication_edit_dialog.h"
#include "ui/screens/community/my_publications/upload_progress_banner.h"
#include "ui/screens/community/publish/publish_openers.h"
#include "ui/widgets/app_refresh_indicator.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/progress_ring.h"
#include "utils/responsive.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

namespace my_publications_parts {

constexpr int kListWidth = 640;
constexpr int kFabMargin = 16;
// Room under the last card for the floating button, which takes 56 + 16 = 72 px from the bottom
// edge, so the list can be scrolled clear of it.
constexpr int kBottomSpace = 100;

} // namespace my_publications_parts

using namespace my_publications_parts;

CommunityMyPublicationsScreen::CommunityMyPublicationsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("communityMyPublicationsScreen"));
    const auto l10n = contextCatalogue(this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    m_headerPublish = new QPushButton(this);
    m_headerPublish->setObjectName(QStringLiteral("headerPublishButton"));
    m_headerPublish->setFixedHeight(40);
    PageHeader::Parts parts;
    parts.title = l10n->communityMyPublications();
    parts.actions = {m_headerPublish};
    parts.backButton = new HeaderBackButton(guardedBackFrom);
    m_header = new PageHeader(std::move(parts), this);
    page->addWidget(m_header);

    m_banner = new UploadProgressBanner(this);
    m_banner->hide();
    page->addWidget(m_banner);

    m_body = new QStackedWidget(this);
    m_spinnerPage = new QWidget(m_body);
    auto* spinnerLayout = new QVBoxLayout(m_spinnerPage);
    spinnerLayout->addWidget(new ProgressRing(32, [](const AppColors& c) { return c.accent; }, m_spinnerPage), 0, Qt::AlignCenter);
    m_body->addWidget(m_spinnerPage);
    auto* scroll = new CentredScrollColumn(kListWidth, QMargins(16, 16, 16, kBottomSpace), m_body);
    scroll->setObjectName(QStringLiteral("myPublicationsList"));
    m_scroll = scroll;
    m_cards = scroll->column();
    m_cards->setSpacing(16);
    // The indicator gets the task that load() returns, so a refresh by hand runs the same code as
    // the first load.
    m_listRefresh = new AppRefreshIndicator(m_scroll, [this] { return load(); }, {}, m_body);
    m_body->addWidget(m_listRefresh);
    page->addWidget(m_body, 1);

    m_floatingPublish = new QPushButton(this);
    m_floatingPublish->setObjectName(QStringLiteral("floatingPublishButton"));
    m_floatingPublish->setFixedHeight(56);
    // Both buttons do the same thing; refreshPublishButtons() decides which of them is visible.
    for (QPushButton* button : {m_headerPublish, m_floatingPublish})
        connect(button, &QPushButton::clicked, this, [this] { openPublish(true); });

    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &CommunityMyPublicationsScreen::onScroll);
    watch(m_context.publishProgress(), this, [this](const std::optional<PublishProgress>&) { onProgressChange(); });
    rebuild();
    load();
}

// False both when no run has been recorded and when the last one has ended, as its progress may
// still be there.
bool CommunityMyPublicationsScreen::isRunUnderWay() const
{
    const std::optional<PublishProgress>& progress = m_context.publishProgress().value();
    return progress && progress->isRunning();
}

QList<PublicationCard*> CommunityMyPublicationsScreen::cards() const
{
    QList<PublicationCard*> found;
    for (int i = 0; i < m_cards->count(); ++i) {
        // The layout also holds the invite card and the closing stretch. The cast gives null for
        // both, since the stretch has no widget, so they are left out.
        if (auto* card = qobject_cast<PublicationCard*>(m_cards->itemAt(i)->widget()))
            found.append(card);
    }
    return found;
}

QCoro::Task<void> CommunityMyPublicationsScreen::load()
{
    // The screen can be destroyed while the answer is on its way; the pointer then turns null and
    // the coroutine ends without touching any member.
    QPointer<CommunityMyPublicationsScreen> self(this);
    m_loading = true;
    rebuild();
    auto asking = m_context.community().getMyPublications();
    QList<MyPublication> answer = co_await std::move(asking);
    if (!self)
        co_return;
    m_publications = std::move(answer);
    m_loading = false;
    ++m_loadCount;
    // Must come before rebuild(): it throws away the old empty state, and rebuild() then makes a
    // new one if the list is empty and chooses the page.
    rebuildList();
    rebuild();
    emit loaded();
}

void CommunityMyPublicationsScreen::onProgressChange()
{
    const std::optional<PublishProgress>& progress = m_context.publishProgress().value();
    // A run that has ended may have changed the list. load() runs up to its first wait straight
    // away, so m_loading is already true when rebuild() follows and the spinner shows. With no
    // progress at all, only the view is brought up to date.
    if (progress && !progress->isRunning())
        load();
    rebuild();
}

// Hides the floating button on the way down and brings it back on the way up: from 0 to 40 hides
// it, from 40 to 30 shows it. The buttons are refreshed only when that state flips, not on every
// scroll step.
void CommunityMyPublicationsScreen::onScroll(int value)
{
    const int last = m_lastScroll;
    m_lastScroll = value;
    if (value > last && m_fabVisible) {
        m_fabVisible = false;
        refreshPublishButtons();
    } else if (value < last && !m_fabVisible) {
        m_fabVisible = true;
        refreshPublishButtons();
    }
}

void CommunityMyPublicationsScreen::rebuild()
{
    const bool running = isRunUnderWay();
    // A run under way means the progress has a value, which makes the dereference below valid.
    if (running)
        m_banner->showProgress(*m_context.publishProgress().value());
    m_banner->setVisible(running && !m_loading);
    if (m_loading) {
        m_body->setCurrentWidget(m_spinnerPage);
    } else if (m_publications.isEmpty()) {
        // Made when first needed and kept until rebuildList() drops it, so repeated calls during a
        // run do not pile up pages in the stack.
        if (!m_empty) {
            const auto l10n = contextCatalogue(this);
            const bool signedIn = m_context.auth().value().isSignedIn();
            m_empty = signedIn
                ? new EmptyState(QStringLiteral(":/icons/upload_outlined.svg"), l10n->communityNoPublicationsYet(),
                      l10n->communityNoPublicationsMessage(), {}, {}, m_body)
                : new EmptyState(QStringLiteral(":/icons/person_outlined.svg"), l10n->communitySignInToPublish(),
                      l10n->communitySignInToPublishMessage(), {}, {}, m_body);
            m_empty->setObjectName(QStringLiteral("myPublicationsEmpty"));
            m_body->addWidget(m_empty);
        }
        m_body->setCurrentWidget(m_empty);
    } else {
        m_body->setCurrentWidget(m_listRefresh);
    }
    refreshPublishButtons();
}

void CommunityMyPublicationsScreen::rebuildList()
{
    // takeAt hands over the layout item but not its widget, so both have to be released. The
    // widgets go through deleteLater, which lets one that is still handling an event finish first.
    while (QLayoutItem* item = m_cards->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // Cleared along with its card, so eventFilter() does not compare against a widget that is
    // about to go.
    m_invite = nullptr;
    if (m_empty) {
        // Signed in or out may have changed since it was made.
        m_body->removeWidget(m_empty);
        m_empty->deleteLater();
        m_empty = nullptr;
    }
    applyListStyle();
    // Marks batches still waiting for the previous list as out of date: addLaterCards() stops when
    // its number is no longer the current one.
    const quint64 generation = ++m_listGeneration;
    const int firstCards = std::min<int>(kFirstCards, int(m_publications.size()));
    addCards(0, firstCards);
    if (firstCards < m_publications.size()) {
        // The rest follow a few at a time, so the first frame shows without waiting for them.
        QPointer<CommunityMyPublicationsScreen> self(this);
        QTimer::singleShot(0, this, [self, generation, firstCards] {
            if (self)
                self->addLaterCards(generation, firstCards);
        });
        return;
    }
    finishList();
}

void CommunityMyPublicationsScreen::addLaterCards(quint64 generation, int from)
{
    // The start index belongs to the list it was counted in. After a reload it could skip or
    // repeat cards of the new list, so the old chain ends here and the new list runs its own.
    if (generation != m_listGeneration)
        return;
    const int to = std::min<int>(from + kLaterCards, int(m_publications.size()));
    addCards(from, to);
    if (to < m_publications.size()) {
        QPointer<CommunityMyPublicationsScreen> self(this);
        // Going back to the event loop between batches leaves room for painting and input. Each
        // batch passes on where it stopped, and the one that reaches the end calls finishList().
        QTimer::singleShot(0, this, [self, generation, to] {
            if (self)
                self->addLaterCards(generation, to);
        });
        return;
    }
    finishList();
}

void CommunityMyPublicationsScreen::addCards(int from, int to)
{
    // Read once for the whole batch, so the cards made together measure from the same moment.
    const QDateTime now = m_context.clock().nowLocal();
    const QString apiBase = m_context.images().apiBaseUrl().toString();
    QWidget* column = m_cards->parentWidget();
    for (int i = from; i < to; ++i) {
        const MyPublication& publication = m_publications[i];
        auto* card = new PublicationCard(publication, m_context.networkImages(), apiBase, now, column);
        // The handlers hold a copy of the publication, not a reference into m_publications, which
        // the next load replaces.
        connect(card, &PublicationCard::editClicked, this, [this, publication] { editPublication(publication); });
        connect(card, &PublicationCard::pushUpdateClicked, this, [this, publication] { republish(publication); });
        connect(card, &PublicationCard::unpublishClicked, this, [this, publication] { confirmUnpublish(publication); });
        m_cards->addWidget(card);
        // A child added to a parent that is already visible is not shown at once, and later
        // batches arrive when the list is on screen.
        card->show();
    }
}

// Runs once per list, after the last card, since addCards() appends and anything added later would
// land below the stretch. The stretch keeps a short list at the top. The invite card comes with at
// least one publication but fewer than kInviteBelow.
void CommunityMyPublicationsScreen::finishList()
{
    if (!m_publications.isEmpty() && m_publications.size() < kInviteBelow) {
        m_invite = buildInviteCard(m_cards->parentWidget());
        m_cards->addWidget(m_invite);
    }
    m_cards->addStretch(1);
}

QWidget* CommunityMyPublicationsScreen::buildInviteCard(QWidget* parent)
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("publishAnotherCard"));
    card->setCursor(Qt::PointingHandCursor);
    card->setFocusPolicy(Qt::StrongFocus);
    // A QFrame has no clicked signal, so the screen watches its events and eventFilter() turns a
    // click or a key into opening the wizard. The focus policy above lets the keyboard reach the
    // card.
    card->installEventFilter(this);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(18, 16, 18, 16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(l10n->communityPublishAnotherCookbook(), card);
    QFont titleFont = title->font();
    titleFont.setPixelSize(15);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    auto* subtitle = new QLabel(l10n->communityShareMoreWithCommunity(), card);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    auto* arrow = new QLabel(card);
    arrow->setPixmap(AppIcons::icon(QStringLiteral(":/icons/arrow_forward.svg"), colors.inkMuted, 20).pixmap(20, 20));
    row->addWidget(arrow);
    // Mouse events go through the labels to the frame, which is the object the event filter is
    // installed on.
    for (QLabel* label : card->findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return card;
}

void CommunityMyPublicationsScreen::applyListStyle()
{
    const AppColors colors = appColors(this);
    // The arg call belongs to the second literal alone, so it cannot touch a percent sign in the
    // sheet from PublicationCard. Setting the sheet on the column covers the cards there now and
    // those added later.
    m_cards->parentWidget()->setStyleSheet(PublicationCard::styleSheet(colors)
        + QStringLiteral("#publishAnotherCard { background: transparent; border: 2px solid #FFB300; border-radius: 14px; }"
                         "#publishAnotherCard:focus { background: rgba(255,179,0,0.12); }"
                         "#publishAnotherCard QLabel { color: %1; background: transparent; }")
              .arg(colors.ink.name()));
}

// Brings label, icon, enabled state, style and visibility of both publish buttons in line with the
// run, the window width and the scroll direction. Anything that changes one of these calls it
// again.
void CommunityMyPublicationsScreen::refreshPublishButtons()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    const bool running = isRunUnderWay();
    const QString text = running ? l10n->communityUploading() : l10n->communityPublish();
    const QString icon = running ? QStringLiteral(":/icons/schedule.svg") : QStringLiteral(":/icons/public.svg");
    // Measures the window, not this screen, which may be narrower than the window it sits in.
    const bool wide = Responsive::useExpandedSidebar(ResponsiveContext{double(window()->width()), 0, std::nullopt});
    for (QPushButton* button : {m_headerPublish, m_floatingPublish}) {
        button->setText(text);
        button->setEnabled(!running);
        button->setIcon(AppIcons::icon(icon, running ? colors.inkMuted : colors.onAccent, 18));
    }
    // Greyed while a run is under way: a neutral pill with the label in the outline colour.
    m_floatingPublish->setStyleSheet(running
            ? QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 16px; padding: 0 20px; }")
                  .arg(colors.surfaceHigh.name(), colors.inkMuted.name())
            : QStringLiteral("QPushButton { border-radius: 16px; padding: 0 20px; }"));
    m_headerPublish->setVisible(wide);
    // At most one of the two shows: the header button in a wide window, the floating one
    // otherwise, unless scrolling down has hidden it.
    m_floatingPublish->setVisible(!wide && m_fabVisible);
    // Comes last because the button's size hint depends on the text, icon and padding set above.
    placeFloatingButton();
}

void CommunityMyPublicationsScreen::placeFloatingButton()
{
    // The button is in no layout, so it is sized and placed by hand. At 140 × 56 in a screen of
    // 400 × 800 it goes to x = 400 - 140 - 16 = 244 and y = 800 - 56 - 16 = 728. Raising it keeps
    // it above the list.
    const QSize size = m_floatingPublish->sizeHint().expandedTo(QSize(140, 56));
    m_floatingPublish->resize(size);
    m_floatingPublish->move(width() - size.width() - kFabMargin, height() - size.height() - kFabMargin);
    m_floatingPublish->raise();
}

bool CommunityMyPublicationsScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_invite) {
        // The type is tested before the cast, as the cast is valid only for an event of that kind.
        const bool released = event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        const bool keyed = event->type() == QEvent::KeyPress
            && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space);
        if (released || keyed) {
            // Unlike the publish buttons, this way in does not load the list when the wizard
            // closes. Returning true keeps the event from the card itself.
            openPublish(false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CommunityMyPublicationsScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new size can switch between the two buttons and moves the corner the floating one sits in.
    refreshPublishButtons();
}

bool CommunityMyPublicationsScreen::event(QEvent* event)
{
    if (event->type() == ThemeApplier::themeChangeEventType()) {
        refreshPublishButtons();
        applyListStyle();
    }
    return QWidget::event(event);
}

void CommunityMyPublicationsScreen::openPublish(bool reloadAfter)
{
    QPointer<CommunityMyPublicationsScreen> self(this);
    std::function<void()> closed;
    // Without a reload the callback stays empty. With one, it checks the pointer first, since the
    // screen may be gone by the time the wizard closes.
    if (reloadAfter)
        closed = [self] {
            if (self)
                self->load();
        };
    openPublishCookbookWizard(this, std::move(closed));
}

// Takes the publication by value so the coroutine has its own copy across the waits, when a reload
// may already have deleted the card that started it.
QCoro::Task<void> CommunityMyPublicationsScreen::editPublication(MyPublication publication)
{
    QPointer<CommunityMyPublicationsScreen> self(this);
    auto asking = askPublicationEdit(this, publication);
    const std::optional<PublicationEdit> edit = co_await std::move(asking);
    // Ends quietly when the dialog gave no edit, so nothing is sent and no message appears.
    if (!self || !edit)
        co_return;
    // The tags travel as one string: "soup" and "quick" become "soup,quick".
    auto saving = m_context.community().updatePublication(publication.id, edit->description, edit->tags.join(u','), std::nullopt);
    const bool saved = co_await std::move(saving);
    if (!self)
        co_return;
    const auto l10n = contextCatalogue(this);
    if (!saved) {
        AppSnackbar::error(this, l10n->communityEditFailed());
        co_return;
    }
    AppSnackbar::success(this, l10n->communityEditSuccess());
    load();
}

QCoro::Task<void> CommunityMyPublicationsScreen::confirmUnpublish(MyPublication publication)
{
    QPointer<CommunityMyPublicationsScreen> self(this);
    const auto l10n = contextCatalogue(this);
    ChoiceDialogParts parts;
    parts.title = l10n->communityUnpublishDialogTitle();
    parts.message = l10n->communityUnpublishDialogMessage();
    parts.declineLabel = l10n->actionCancel();
    parts.confirmLabel = l10n->communityUnpublish();
    parts.destructive = true;
    auto asking = askChoice(this, std::move(parts));
    const std::optional<bool> answer = co_await std::move(asking);
    // The answer has three states, and only an explicit yes goes on: both a no and a dialog closed
    // without an answer differ from true.
    if (!self || answer != true)
        co_return;
    co_await unpublish(publication.id);
}

QCoro::Task<void> CommunityMyPublicationsScreen::unpublish(QString publicationId)
{
    QPointer<CommunityMyPublicationsScreen> self(this);
    // Fetched before the wait, because m_context can no longer be read through this object once
    // the screen is destroyed.
    const CommunityService& community = m_context.community();
    auto removing = community.unpublish(publicationId);
    const bool removed = co_await std::move(removing);
    // Done before the check on the screen, so the stored source is removed after a successful
    // unpublish even if the user has left meanwhile. A failed one keeps it.
    if (removed)
        community.removePublishSource(publicationId);
    if (!self)
        co_return;
    const auto l10n = contextCatalogue(this);
    if (!removed) {
        AppSnackbar::error(this, l10n->communityUnpublishFailed());
        co_return;
    }
    QString title;
    // Only the id was passed in, so the title for the message is looked up in the list as it
    // stands now. If a reload has already dropped the entry, the title stays empty.
    for (const MyPublication& publication : std::as_const(m_publications)) {
        if (publication.id == publicationId)
            title = publication.title;
    }
    AppSnackbar::success(this, l10n->communityUnpublishSuccess(title));
    load();
}

QCoro::Task<void> CommunityMyPublicationsScreen::republish(MyPublication publication)
{
    QPointer<CommunityMyPublicationsScreen> self(this);
    const auto l10n = contextCatalogue(this);
    ChoiceDialogParts parts;
    parts.title = l10n->communityRepublishRecipes();
    parts.message = l10n->communityRepublishRecipesBody();
    parts.declineLabel = l10n->actionCancel();
    parts.confirmLabel = l10n->communityRepublishRecipesAction();
    auto asking = askChoice(this, std::move(parts));
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self || answer != true)
        co_return;
    // Looked up after the answer, so it reflects what is stored when the user confirms.
    const std::optional<CommunityPublishSource> source =
        CommunityService::lookupPublishSource(m_context.preferences(), publication.id);
    // Builds what the publish route needs: for a publication "p1" made from recipe "r7", republish
    // is "p1" and recipe is "r7".
    QList<QPair<QString, QString>> query{{QStringLiteral("republish"), publication.id}};
    if (publication.isSingleRecipe()) {
        // A single recipe cannot go on without knowing which recipe it came from, so a missing
        // source or one of another kind ends here with a message. For other publications the
        // source is optional, and the route then gets just the republish id.
        if (!source || source->kind != u"recipe") {
            AppSnackbar::error(this, contextCatalogue(this)->communityRepublishSourceMissing());
            co_return;
        }
        query.append({QStringLiteral("recipe"), source->sourceId});
    } else if (source && source->kind == u"cookbook") {
        query.append({QStringLiteral("cookbook"), source->sourceId});
    }
    // The ids go in as encoded query values: an id holding "&" or "#" stays one value.
    const std::optional<Navigator> navigator = Navigator::of(this);
    // Does nothing when the screen is not inside a navigator that has a router.
    if (navigator && navigator->router)
        navigator->router->push(routeLocation(Route::CommunityPublish, {}, query));
}

} // namespace quillmere

#include "moc_community_my_publications_screen.cpp"
