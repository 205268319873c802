/*
 * Shows one community publication as a scrolling page with a bar and a download button floating
 * above it, and runs its rating, report, edit and download flows. load() fetches the detail,
 * rebuild() recreates the widgets from it, and the refresh methods push the remaining member state
 * into those widgets. Choosing recipes, rating and downloading change that state first, then
 * refresh and emit stateChanged. Requests and sheets run in coroutines that hold a QPointer to the
 * page and test it after a wait before touching the page again. A started download carries on even
 * if the page is closed.
 */
#include "ui/screens/community/community_detail_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/account/auth_service.h"
#include "services/community/community_library_saver.h"
#include "services/community/community_recipe_hierarchy.h"
#include "services/community/community_service.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/community/community_cover_shade.h"
#include "ui/screens/community/community_detail_tag_chips.h"
#include "ui/screens/community/community_download_section.h"
#include "ui/screens/community/community_download_sheets.h"
#include "ui/screens/community/community_publication_sheets.h"
#include "ui/screens/community/community_rating_section.h"
#include "ui/screens/community/community_recipe_card_delegate.h"
#include "ui/screens/community/community_recipe_card_model.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/community/community_image.h"
#include "ui/widgets/community/meta_line.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/person_avatar.h"
#include "ui/widgets/progress_ring.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"
#include "utils/duration_format.h"
#include "utils/relative_time.h"
#include "utils/responsive.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kDetailMaxWidth = 1000;
constexpr int kDetailCoverHeight = 240;
constexpr int kDetailFabMaxWidth = 480;
// The 26px corner radius set in rebuild() is half of this height, so the two must change together.
// The room left under the recipe list and the button's position are both derived from it.
constexpr int kDetailFabHeight = 52;
const QString kAnonymousChef = QStringLiteral("Anonymous Chef");

// Plain text format shows any markup in a publisher's title or description literally instead of
// rendering it.
QLabel* detailSelectableText(const QString& text, const TextLook& look, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFont(controlFont(parent, look));
    return label;
}

// The 20px radius is half of the fixed 40px side, which makes the button a circle. The white icon
// sits on translucent black so that it shows over a picture.
QToolButton* detailRoundButton(const QString& icon, const QString& tip, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(AppIcons::icon(icon, Qt::white, 20));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(40, 40);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { background: rgba(0, 0, 0, 110); border: none; border-radius: 20px; }"
                                         "QToolButton:hover { background: rgba(0, 0, 0, 150); }"));
    return button;
}

} // namespace

// rebuild() runs while there is no detail yet, so the page has a face and a back button before the
// answer arrives. The task returned by load() is dropped on purpose: a QCoro task starts at once
// and keeps running without its handle.
CommunityDetailScreen::CommunityDetailScreen(AppContext& context, QString id, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_id(std::move(id))
{
    setObjectName(QStringLiteral("communityDetailScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    rebuild();
    load(QPointer<CommunityDetailScreen>(this));
}

CommunityDetailScreen::~CommunityDetailScreen() = default;

void CommunityDetailScreen::setRecipePreviewHandler(RecipePreviewHandler handler)
{
    m_preview = std::move(handler);
    // The list's tooltip depends on whether a handler is set, so it is worked out again here.
    // Before the publication is built this call returns without effect.
    refreshSelection();
}

bool CommunityDetailScreen::isOwner() const
{
    const std::optional<AuthUser>& user = m_context.authService().currentUser();
    // The empty check keeps a user without an id from matching a publisher without one, which
    // would offer editing to the wrong person.
    return user && m_detail && !user->id.isEmpty() && user->id == m_detail->publisher.id;
}

// Loading --------------------------------------------------------------------------------------

QCoro::Task<void> CommunityDetailScreen::load(QPointer<CommunityDetailScreen> self)
{
    // Each call takes a new number, and an answer is used only if its number is still the latest.
    // If load 1 answers after load 2 has started, 1 no longer equals 2 and the late answer is
    // dropped. The page must be alive on entry, because self is not tested before the first wait.
    const quint64 generation = ++self->m_loadGeneration;
    auto fetching = self->m_context.community().getPublication(self->m_id);
    std::optional<CommunityDetail> detail = co_await std::move(fetching);
    if (!self || generation != self->m_loadGeneration)
        co_return;
    // A publication holding a single recipe has no page of its own here: the route is replaced
    // with that recipe, at position 0, rather than pushed. Nothing is rebuilt and loaded() is not
    // emitted on this path.
    if (detail && detail->isSingleRecipe() && !detail->recipes.isEmpty()) {
        self->navigate(routeLocation(Route::CommunityRecipe, {detail->id, QStringLiteral("0")}), false);
        co_return;
    }
    const bool first = self->m_loading;
    self->m_loading = false;
    self->m_detail = std::move(detail);
    self->m_average = self->m_detail ? self->m_detail->averageRating : 0.0;
    self->m_ratingCount = self->m_detail ? self->m_detail->ratingCount : 0;
    // Chosen positions survive a reload; positions the new list no longer has are dropped.
    if (self->m_detail) {
        // With positions 0, 3 and 5 chosen and four recipes in the new list, 5 is dropped while 0
        // and 3 stay. refreshSelection() relies on this when it compares the number chosen with
        // the total.
        const int count = int(self->m_detail->recipes.size());
        self->m_selected.removeIf([count](int index) { return index < 0 || index >= count; });
    }
    // Read before rebuild(), which deletes the scroll area and with it the position. The first
    // load has no position worth keeping.
    const int scrolled = !first && self->m_scroll ? self->m_scroll->verticalScrollBar()->value() : 0;
    self->rebuild();
    if (self->m_scroll)
        self->m_scroll->verticalScrollBar()->setValue(scrolled);
    emit self->loaded();
    emit self->stateChanged();
    if (self->m_detail)
        loadOwnRating(self);
}

// Runs after the page is already up, so the stars are filled in later. Without an answer the
// rating held so far stays as it is.
QCoro::Task<void> CommunityDetailScreen::loadOwnRating(QPointer<CommunityDetailScreen> self)
{
    auto asking = self->m_context.community().getMyRating(self->m_id);
    const std::optional<qint64> rating = co_await std::move(asking);
    if (!self || !rating)
        co_return;
    // Clamped to the range of the stars, where 0 means not rated: an answer of 7 would be held as
    // 5.
    self->m_ownRating = int(std::clamp<qint64>(*rating, 0, 5));
    self->refreshRating();
    emit self->stateChanged();
}

// Faces ----------------------------------------------------------------------------------------

QWidget* CommunityDetailScreen::buildBar(bool overCover)
{
    // The bar has two forms. Over the cover it floats above the page and carries the report
    // button, plus the edit button for the owner. Otherwise rebuild() places it in the
    // placeholder's layout with only the back button. Ownership is read once, at build time, so a
    // change of account shows after the next rebuild.
    const auto l10n = contextCatalogue(this);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("communityDetailBar"));
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    auto* back = detailRoundButton(QStringLiteral(":/icons/arrow_back.svg"), l10n->backLabel(), QStringLiteral("communityDetailBack"), bar);
    // There is no picture behind the bar in this form, so the icon takes the ink colour on a clear
    // background. The comma joins both calls into the one statement that the condition governs.
    if (!overCover)
        back->setIcon(AppIcons::icon(QStringLiteral(":/icons/arrow_back.svg"), appColors(this).ink, 20)),
            back->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; border-radius: 20px; }"));
    connect(back, &QToolButton::clicked, this, [this] {
        const std::optional<Navigator> navigator = Navigator::of(this);
        // back() returning false means there was nothing to go back to, for instance when the page
        // was opened directly; the community route is the fallback.
        if (navigator && navigator->router && !navigator->router->back())
            navigator->router->go(routeLocation(Route::Community));
    });
    row->addWidget(back);
    row->addStretch(1);
    if (overCover) {
        if (isOwner()) {
            m_edit = detailRoundButton(QStringLiteral(":/icons/edit.svg"), l10n->communityDetailEdit(), QStringLiteral("communityDetailEdit"), bar);
            connect(m_edit, &QToolButton::clicked, this, &CommunityDetailScreen::showEditSheet);
            row->addWidget(m_edit);
        }
        m_report = detailRoundButton(QStringLiteral(":/icons/flag.svg"), l10n->communityReport(), QStringLiteral("communityDetailReport"), bar);
        connect(m_report, &QToolButton::clicked, this, &CommunityDetailScreen::showReportSheet);
        row->addWidget(m_report);
    }
    return bar;
}

// Replaces the whole face of the page. The deletes are immediate, so this must not be called from
// a signal handler of one of the widgets being deleted. Child widgets go with the face, bar and
// button, and the pointers to them are cleared because the refresh methods use null to tell that a
// section is absent.
void CommunityDetailScreen::rebuild()
{
    delete m_face;
    m_face = nullptr;
    delete m_bar;
    m_bar = nullptr;
    delete m_fab;
    m_fab = nullptr;
    m_scroll = nullptr;
    m_notFound = nullptr;
    m_edit = nullptr;
    m_report = nullptr;
    m_byline = nullptr;
    m_age = nullptr;
    m_avatar = nullptr;
    m_publisherRow = nullptr;
    m_rating = nullptr;
    m_download = nullptr;
    m_heading = nullptr;
    m_selectAll = nullptr;
    m_cancelSelection = nullptr;
    m_hint = nullptr;
    m_list = nullptr;
    m_model = nullptr;
    m_fabRoom = nullptr;

    auto* page = static_cast<QVBoxLayout*>(layout());
    // Two cases share this placeholder: still waiting, with a ring, and no publication found, with
    // a message. m_bar and m_fab stay null in both, so placeOverlays() has nothing to place.
    if (m_loading || !m_detail) {
        m_face = new QWidget(this);
        auto* column = new QVBoxLayout(m_face);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(buildBar(false));
        if (m_loading) {
            column->addWidget(new ProgressRing(36, [](const AppColors& c) { return c.accent; }, m_face), 1, Qt::AlignCenter);
        } else {
            m_notFound = new QLabel(contextCatalogue(this)->communityPublicationNotFound(), m_face);
            m_notFound->setObjectName(QStringLiteral("communityPublicationNotFound"));
            m_notFound->setAlignment(Qt::AlignCenter);
            column->addWidget(m_notFound, 1);
        }
        page->addWidget(m_face);
        return;
    }
    m_face = buildPublication();
    page->addWidget(m_face);
    m_bar = buildBar(true);
    m_fab = new QPushButton(contextCatalogue(this)->communityDownloadRecipes(0), this);
    m_fab->setObjectName(QStringLiteral("communityDownloadSelected"));
    m_fab->setIcon(AppIcons::icon(QStringLiteral(":/icons/download.svg"), appColors(this).onAccent, 18));
    m_fab->setFixedHeight(kDetailFabHeight);
    m_fab->setStyleSheet(QStringLiteral("QPushButton { border-radius: 26px; }"));
    connect(m_fab, &QPushButton::clicked, this, [this] {
        // The chosen positions are kept in a set without a fixed order, so they are sorted into
        // list order: 4, 0 and 2 become 0, 2 and 4.
        QList<int> chosen(m_selected.cbegin(), m_selected.cend());
        std::sort(chosen.begin(), chosen.end());
        showDownloadChoice(chosen);
    });
    // The new widgets start blank, so the rating, selection and download state that outlived the
    // old ones is written into them. This has to follow the creation of m_fab, which
    // refreshSelection() uses without a check.
    refreshRating();
    refreshSelection();
    refreshDownload();
    placeOverlays();
    // Qt does not show a child that is added outside a layout to a parent already on screen, so
    // the bar needs an explicit show(). Raising it puts it above the face.
    m_bar->show();
    m_bar->raise();
}

// Builds the scroll area with every section of the publication and stores the ones that change
// later in members. Those are left without their final state here; rebuild() fills them in through
// the refresh methods.
QWidget* CommunityDetailScreen::buildPublication()
{
    const CommunityDetail& detail = *m_detail;
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    const QString apiBase = m_context.buildSettings().apiBaseUrl;

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("communityDetailScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* outer = new QWidget(m_scroll);
    auto* centre = new QHBoxLayout(outer);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget(outer);
    // placeOverlays() caps the floating bar at the same width, so column and bar stay equally wide
    // on a broad window.
    body->setMaximumWidth(kDetailMaxWidth);
    centre->addStretch(0);
    centre->addWidget(body, 1);
    centre->addStretch(0);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);

    auto* cover = new CommunityImage(m_context.networkImages(), apiBase, detail.id, detail.imagePath,
        {std::nullopt, double(kDetailCoverHeight), 1200, 0, true}, body);
    cover->setObjectName(QStringLiteral("communityDetailCover"));
    cover->setFixedHeight(kDetailCoverHeight);
    // No pointer is kept: the shade is a child of the cover, which deletes it and whose resizes it
    // follows by itself.
    new CommunityCoverShade(cover);
    column->addWidget(cover);

    auto* block = new QWidget(body);
    auto* blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(20, 16, 20, 0);
    blockColumn->setSpacing(12);
    column->addWidget(block);

    QLabel* title = detailSelectableText(detail.title, {24, 700}, block);
    title->setObjectName(QStringLiteral("communityDetailTitle"));
    blockColumn->addWidget(title);

    m_publisherRow = new QWidget(block);
    m_publisherRow->setObjectName(QStringLiteral("communityDetailPublisher"));
    m_publisherRow->setCursor(Qt::PointingHandCursor);
    m_publisherRow->installEventFilter(this);
    auto* publisher = new QHBoxLayout(m_publisherRow);
    publisher->setContentsMargins(0, 0, 0, 0);
    publisher->setSpacing(8);
    const QString name = detail.publisher.name.value_or(QString());
    auto* avatar = new PersonAvatar(m_context.networkImages(), apiBase, 28, m_publisherRow);
    avatar->setObjectName(QStringLiteral("communityDetailAvatar"));
    // A missing or empty name falls back to the first letter of the anonymous name, giving "A".
    avatar->setLetter((name.isEmpty() ? kAnonymousChef : name).left(1).toUpper());
    if (detail.publisher.avatarUrl && !detail.publisher.avatarUrl->isEmpty())
        avatar->setPicture(*detail.publisher.avatarUrl);
    // Clicks on the avatar fall through to the row, where eventFilter() waits for them.
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_avatar = avatar;
    publisher->addWidget(avatar);
    m_byline = new QLabel(l10n->bylineByAuthor(detail.publisher.name ? *detail.publisher.name : kAnonymousChef), m_publisherRow);
    m_byline->setObjectName(QStringLiteral("communityDetailByline"));
    m_byline->setTextFormat(Qt::PlainText);
    m_byline->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_byline->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name()));
    // Ignoring the width hint lets a long name be cut short instead of widening the row and
    // pushing the age label out.
    m_byline->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The label handles the mouse itself for text selection, so it is watched separately from the
    // row around it.
    m_byline->installEventFilter(this);
    publisher->addWidget(m_byline, 1);
    m_age = new QLabel(formatRelativeTime(detail.createdAt, m_context.clock().nowUtc()), m_publisherRow);
    m_age->setObjectName(QStringLiteral("communityDetailAge"));
    m_age->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_age->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkMuted.name()));
    publisher->addWidget(m_age);
    blockColumn->addWidget(m_publisherRow);

    if (detail.description && !detail.description->isEmpty()) {
        QLabel* description = detailSelectableText(*detail.description, {14, 400}, block);
        description->setObjectName(QStringLiteral("communityDetailDescription"));
        blockColumn->addWidget(description);
    }

    QList<std::optional<MetaSeg>> meta;
    meta.append(MetaSeg{l10n->countRecipes(int(detail.recipeCount)), QString::number(detail.recipeCount)});
    meta.append(MetaSeg::maybe(countOrNull(int(detail.imageCount), [&l10n](int n) { return l10n->countPhotos(n); })));
    // The size is shown in units of 1048576 bytes with one decimal: 5242880 bytes become "5.0". A
    // total of zero leaves the segment out.
    if (detail.totalImageBytes > 0)
        meta.append(MetaSeg{l10n->cookbookSize(QString::number(double(detail.totalImageBytes) / 1048576.0, 'f', 1)), std::nullopt});
    auto* metaLine = new MetaLine(meta, false, std::nullopt, block);
    metaLine->setObjectName(QStringLiteral("communityDetailMeta"));
    blockColumn->addWidget(metaLine);

    if (const QStringList tags = detail.tagList(); !tags.isEmpty())
        blockColumn->addWidget(new CommunityDetailTagChips(tags, block));

    m_rating = new CommunityRatingSection([this](int stars) { rate(stars); }, block);
    blockColumn->addWidget(m_rating);

    // The first two callbacks open the same download choice without any positions, which stands
    // for the whole publication. The third starts choosing single recipes.
    m_download = new CommunityDownloadSection(detail.recipeCount, detail.imageCount,
        {[this] { showDownloadChoice(); }, [this] { showDownloadChoice(); }, [this] { enterSelectionMode(); }}, block);
    blockColumn->addWidget(m_download);

    auto* headingRow = new QHBoxLayout;
    headingRow->setSpacing(4);
    m_heading = new QLabel(block);
    m_heading->setObjectName(QStringLiteral("communityRecipesHeading"));
    m_heading->setFont(controlFont(this, {18, 700}));
    headingRow->addWidget(m_heading, 1);
    m_selectAll = new QPushButton(block);
    m_selectAll->setObjectName(QStringLiteral("communitySelectAll"));
    m_selectAll->setProperty("variant", QStringLiteral("text"));
    connect(m_selectAll, &QPushButton::clicked, this, &CommunityDetailScreen::toggleSelectAll);
    headingRow->addWidget(m_selectAll);
    m_cancelSelection = new QPushButton(l10n->actionCancel(), block);
    m_cancelSelection->setObjectName(QStringLiteral("communityCancelSelection"));
    m_cancelSelection->setProperty("variant", QStringLiteral("text"));
    connect(m_cancelSelection, &QPushButton::clicked, this, &CommunityDetailScreen::leaveSelectionMode);
    headingRow->addWidget(m_cancelSelection);
    blockColumn->addSpacing(4);
    blockColumn->addLayout(headingRow);
    m_hint = new QLabel(l10n->communityTapToPreview(), block);
    m_hint->setObjectName(QStringLiteral("communityTapToPreview"));
    m_hint->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkMuted.name()));
    blockColumn->addWidget(m_hint);

    m_model = new CommunityRecipeCardModel(l10n, this);
    m_model->setRecipes(detail.recipes);
    m_list = new QListView(block);
    m_list->setObjectName(QStringLiteral("communityRecipeList"));
    m_list->setModel(m_model);
    // A view does not take ownership of its delegate, so the delegate is made a child of the list
    // and goes away with it.
    m_list->setItemDelegate(new CommunityRecipeCardDelegate(m_context.networkImages(), QUrl(apiBase), detail.id,
        l10n->communitySubRecipe(), m_list));
    // The list must not scroll on its own inside the scrolling page, and fitList() gives it the
    // height of all its cards.
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setUniformItemSizes(false);
    m_list->setMouseTracking(true);
    m_list->setStyleSheet(QStringLiteral("QListView::item { padding: 0; background: transparent; }"));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        // The position comes from the model's role and refers to the publication's recipe list,
        // which is also what m_selected and the preview handler work with.
        activateRecipe(index.data(CommunityRecipeCardModel::IndexRole).toInt());
    });
    blockColumn->addWidget(m_list);
    m_fabRoom = new QWidget(block);
    // The button's top edge lies 68 above the bottom of the page, 16 of margin plus 52 of height.
    // These 76 let the last card scroll clear of it. The room is only visible while choosing, like
    // the button.
    m_fabRoom->setFixedHeight(kDetailFabHeight + 24);
    blockColumn->addWidget(m_fabRoom);

    m_scroll->setWidget(outer);
    // Once the cover has scrolled away the pinned bar takes the page's colour behind its buttons.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // The bar is null while this page is being built, since rebuild() creates it afterwards.
        if (!m_bar)
            return;
        // The limit is 240 - 56 = 184, the offset at which the cover's lower edge meets the bar's.
        // At 184 the bar is still clear, from 185 on it is filled. The 56 is also the bar's height
        // in buildBar() and placeOverlays(), so all three must agree.
        const bool solid = value > kDetailCoverHeight - 56;
        // The last state is kept on the bar as a property, so the palette is only touched when the
        // limit is crossed and not on every scroll step. A new bar lacks the property, which reads
        // as false.
        if (m_bar->property("solid").toBool() == solid)
            return;
        m_bar->setProperty("solid", solid);
        m_bar->setAutoFillBackground(solid);
        QPalette palette = m_bar->palette();
        palette.setColor(QPalette::Window, appColors(this).canvas);
        m_bar->setPalette(palette);
    });
    fitList();
    return m_scroll;
}

void CommunityDetailScreen::fitList()
{
    if (!m_list)
        return;
    // The page scrolls as one; the list is as tall as its cards.
    int height = 0;
    // The default option carries no width, and resizeEvent() does not fit the list again, so the
    // delegate's card heights must not depend on how wide the list is.
    const QStyleOptionViewItem option;
    for (int row = 0; row < m_model->rowCount(); ++row)
        height += m_list->itemDelegate()->sizeHint(option, m_model->index(row)).height();
    // Three cards of 90 add up to 270, and the list is fixed at 272.
    m_list->setFixedHeight(height + 2);
}

// Positions the widgets that no layout manages, so it has to run after each resize and whenever
// they are recreated. refreshSelection() calls it as well, because the hint depends on the
// selection mode.
void CommunityDetailScreen::placeOverlays()
{
    if (m_bar) {
        // A page 1400 wide gives a bar of 1000 starting at x = 200; below 1000 the bar spans the
        // full width.
        const int width = std::min(this->width(), kDetailMaxWidth);
        m_bar->setGeometry((this->width() - width) / 2, 0, width, 56);
        m_bar->raise();
    }
    if (m_fab) {
        // On a page 360 wide the button is 328 wide with 16 on either side; on one 1000 wide it
        // stops at 480 and starts at x = 260.
        const int width = std::min(this->width() - 32, kDetailFabMaxWidth);
        m_fab->setGeometry((this->width() - width) / 2, height() - kDetailFabHeight - 16, width, kDetailFabHeight);
        m_fab->raise();
    }
    if (m_hint)
        m_hint->setVisible(!m_selectionMode && window()->width() < Responsive::kNavRailWidth);
}

void CommunityDetailScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
}

// Turns a left click on the publisher row or the byline into a visit to the creator's profile. A
// publisher without an id has no profile to open. The event is passed on in every case, so text
// selection keeps working.
bool CommunityDetailScreen::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_publisherRow || watched == m_byline) && event->type() == QEvent::MouseButtonRelease && m_detail) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A drag that selected part of the byline is not a tap.
        if (mouse->button() == Qt::LeftButton && !(m_byline && m_byline->hasSelectedText()) && !m_detail->publisher.id.isEmpty())
            navigate(routeLocation(Route::CreatorProfile, {m_detail->publisher.id}), true);
    }
    return QWidget::eventFilter(watched, event);
}

// Pushing keeps this page behind the new one, while replacing takes its place. Without a router or
// a location the call does nothing.
void CommunityDetailScreen::navigate(const QString& location, bool push)
{
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (!navigator || !navigator->router || location.isEmpty())
        return;
    if (push)
        navigator->router->push(location);
    else
        navigator->router->replace(location);
}

// Refreshing the sections -----------------------------------------------------------------------

void CommunityDetailScreen::refreshRating()
{
    // Null while the placeholder is up; the values stay in the members and rebuild() applies them
    // later.
    if (m_rating)
        m_rating->setState({m_average, m_ratingCount, m_ownRating, m_ratingBusy, isOwner()});
}

// Derives everything that depends on the selection from m_selectionMode and m_selected, so callers
// only change those two and then call this. The heading stands for the whole publication face:
// once it exists, m_fab must exist too before this runs.
void CommunityDetailScreen::refreshSelection()
{
    if (!m_detail || !m_heading)
        return;
    const auto l10n = contextCatalogue(this);
    const int total = int(m_detail->recipes.size());
    // Comparing sizes is enough because the set holds no duplicates and load() and
    // activateRecipe() keep its positions within the list. The total > 0 test stops an empty
    // publication from offering to deselect.
    const bool all = total > 0 && m_selected.size() == total;
    m_heading->setText(m_selectionMode ? QStringLiteral("%1 of %2 selected").arg(m_selected.size()).arg(total) : l10n->recipesTitle());
    m_selectAll->setText(all ? l10n->communityDeselectAllRecipes() : l10n->communitySelectAllRecipes());
    m_selectAll->setVisible(m_selectionMode);
    m_cancelSelection->setVisible(m_selectionMode);
    m_download->setVisible(!m_selectionMode);
    m_fab->setVisible(m_selectionMode);
    m_fab->setEnabled(!m_selected.isEmpty());
    m_fab->setText(l10n->communityDownloadRecipes(int(m_selected.size())));
    m_fabRoom->setVisible(m_selectionMode);
    m_model->setSelection(m_selectionMode, m_selected);
    // Only a tap that would do nothing is explained: outside selection mode with no preview
    // handler set.
    m_list->setToolTip(m_selectionMode || m_preview ? QString() : l10n->communityRecipePreviewUnavailable());
    placeOverlays();
}

void CommunityDetailScreen::refreshDownload()
{
    if (m_download)
        m_download->setDownloading(m_downloading, m_status);
}

// The running state is read from m_downloading at the same time, so a caller that changes it must
// do so before calling this.
void CommunityDetailScreen::setStatus(const QString& status)
{
    m_status = status;
    refreshDownload();
    emit stateChanged();
}

// Choosing --------------------------------------------------------------------------------------

void CommunityDetailScreen::enterSelectionMode()
{
    // A running download blocks choosing, since its result would have nowhere to go until the
    // download ends. Each round starts with nothing chosen.
    if (!m_detail || m_downloading)
        return;
    m_selectionMode = true;
    m_selected.clear();
    refreshSelection();
    emit stateChanged();
}

void CommunityDetailScreen::leaveSelectionMode()
{
    m_selectionMode = false;
    m_selected.clear();
    refreshSelection();
    emit stateChanged();
}

void CommunityDetailScreen::toggleSelectAll()
{
    if (!m_detail || !m_selectionMode)
        return;
    const int total = int(m_detail->recipes.size());
    // With two of five chosen the set is filled up to five, and inserting the two again changes
    // nothing. Only a full set is cleared.
    if (m_selected.size() == total) {
        m_selected.clear();
    } else {
        for (int i = 0; i < total; ++i)
            m_selected.insert(i);
    }
    refreshSelection();
    emit stateChanged();
}

// In selection mode a tap toggles the recipe; otherwise it opens the preview if a handler was
// given. The range check also covers a position left over from a longer list.
void CommunityDetailScreen::activateRecipe(int index)
{
    if (!m_detail || index < 0 || index >= m_detail->recipes.size())
        return;
    if (m_selectionMode) {
        // remove() returns false when the position was not in the set, and that is the case in
        // which it gets added.
        if (!m_selected.remove(index))
            m_selected.insert(index);
        refreshSelection();
        emit stateChanged();
        return;
    }
    if (m_preview)
        m_preview(this, *m_detail, index);
}

// Rating ----------------------------------------------------------------------------------------

void CommunityDetailScreen::rate(int stars)
{
    // One rating at a time: rateTask() sets m_ratingBusy before its first wait, so a second tap is
    // already refused when this returns.
    if (m_ratingBusy || !m_detail || stars < 1 || stars > 5)
        return;
    rateTask(QPointer<CommunityDetailScreen>(this), stars);
}

// Shows the new stars at once and settles them when the answer comes. Going from 3 to 5 shows 5
// immediately; a failed save returns to 3, while a good answer brings the service's own average,
// count and rating.
QCoro::Task<void> CommunityDetailScreen::rateTask(QPointer<CommunityDetailScreen> self, int stars)
{
    const int before = self->m_ownRating;
    self->m_ratingBusy = true;
    self->m_ownRating = stars;
    self->refreshRating();
    emit self->stateChanged();
    auto sending = self->m_context.community().rate(self->m_id, stars);
    const std::optional<CommunityRating> answer = co_await std::move(sending);
    // Logged before the page is tested, which is fine because only the local answer and stars are
    // read.
    logLine(u"Community", QStringLiteral("rate(%1) result: %2")
                              .arg(stars)
                              .arg(answer ? QStringLiteral("%1 / %2 / %3").arg(answer->averageRating).arg(answer->ratingCount).arg(answer->yourRating)
                                          : QStringLiteral("none")));
    if (!self)
        co_return;
    if (answer) {
        self->m_average = answer->averageRating;
        self->m_ratingCount = answer->ratingCount;
        self->m_ownRating = int(answer->yourRating);
    } else {
        // The rating held before comes back: a failed save must not read as "never rated".
        self->m_ownRating = before;
        AppSnackbar::error(self, contextCatalogue(self)->communityFailedToSaveRating());
    }
    // Cleared on success and failure alike, or the stars would refuse every later tap.
    self->m_ratingBusy = false;
    self->refreshRating();
    emit self->stateChanged();
}

// Report and edit -------------------------------------------------------------------------------

void CommunityDetailScreen::showReportSheet()
{
    if (m_detail)
        reportTask(QPointer<CommunityDetailScreen>(this));
}

QCoro::Task<void> CommunityDetailScreen::reportTask(QPointer<CommunityDetailScreen> self)
{
    // No reason means the sheet was left without sending, and the task ends silently.
    auto asking = askCommunityReportReason(self);
    const std::optional<QString> reason = co_await std::move(asking);
    if (!self || !reason)
        co_return;
    const auto l10n = contextCatalogue(self);
    // Tested after the sheet closes, so it is judged by the account signed in at that moment.
    // Nothing is sent for one's own publication.
    if (self->isOwner()) {
        AppSnackbar::info(self, l10n->communityCannotReportOwn());
        co_return;
    }
    auto sending = self->m_context.community().report(self->m_id, *reason);
    const bool sent = co_await std::move(sending);
    if (!self)
        co_return;
    if (sent)
        AppSnackbar::success(self, l10n->communityReportSuccess());
    else if (self->m_context.authService().isSignedIn())
        AppSnackbar::error(self, l10n->errorGeneric());
    else
        AppSnackbar::error(self, l10n->communitySignInToReport());
}

void CommunityDetailScreen::showEditSheet()
{
    if (m_detail && isOwner())
        editTask(QPointer<CommunityDetailScreen>(this));
}

QCoro::Task<void> CommunityDetailScreen::editTask(QPointer<CommunityDetailScreen> self)
{
    // A copy, because a reload may replace m_detail while the sheet is open and the comparisons
    // below need the values the sheet started from.
    const CommunityDetail current = *self->m_detail;
    auto asking = askCommunityPublicationEdit(self, {current.title, current.description.value_or(QString()), current.tagList()});
    const std::optional<CommunityPublicationEdit> edit = co_await std::move(asking);
    if (!self || !edit)
        co_return;
    const QString title = edit->title.trimmed();
    const QString description = edit->description.trimmed();
    // A title is sent only if it is non-blank and changed: " Soups " trims to "Soups" and counts
    // as unchanged. A description that was emptied is a change and is sent as an empty string,
    // while an unchanged one is left out.
    const std::optional<QString> sendTitle = !title.isEmpty() && title != current.title ? std::optional<QString>(title) : std::nullopt;
    const std::optional<QString> sendDescription
        = description != current.description.value_or(QString()) ? std::optional<QString>(description) : std::nullopt;
    // The tags go out every time as one comma-joined string, whether or not they were edited.
    auto sending = self->m_context.community().updatePublication(self->m_id, sendDescription, edit->tags.join(u','), sendTitle);
    const bool saved = co_await std::move(sending);
    if (!self)
        co_return;
    const auto l10n = contextCatalogue(self);
    if (!saved) {
        AppSnackbar::error(self, l10n->communityFailedToUpdate());
        co_return;
    }
    AppSnackbar::success(self, l10n->communityCookbookUpdated());
    // Fetches the publication again instead of patching m_detail, so the page shows what the
    // service stored.
    load(self);
}

// Downloading -----------------------------------------------------------------------------------

void CommunityDetailScreen::showDownloadChoice(std::optional<QList<int>> selection)
{
    if (m_detail && !m_downloading)
        downloadChoiceTask(QPointer<CommunityDetailScreen>(this), std::move(selection));
}

// Asks up to three questions in turn: destination, which cookbook, and whether to take the
// pictures. Leaving any sheet ends the task before anything is downloaded. A selection of nullopt
// means the whole publication, which is not the same as an empty list.
QCoro::Task<void> CommunityDetailScreen::downloadChoiceTask(QPointer<CommunityDetailScreen> self, std::optional<QList<int>> selection)
{
    const CommunityDetail detail = *self->m_detail;
    const int count = selection ? int(selection->size()) : int(detail.recipes.size());
    auto destination = askCommunityDownloadDestination(self, detail.title, count, selection.has_value());
    const std::optional<CommunityDownloadDestination> where = co_await std::move(destination);
    if (!self || !where)
        co_return;
    std::optional<QString> cookbookId;
    if (*where == CommunityDownloadDestination::existingCookbook) {
        const QList<Cookbook>* known = self->m_context.cookbooks().cookbooks().value().valueOrNull();
        // If the cookbooks have no value at this moment, the sheet is given an empty list.
        auto picking = askCommunityCookbook(self, known ? *known : QList<Cookbook>());
        cookbookId = co_await std::move(picking);
        if (!self || !cookbookId)
            co_return;
    }
    bool withImages = false;
    // Without pictures there is nothing to ask and withImages stays false.
    if (detail.imageCount > 0) {
        auto choosing = askCommunityImageChoice(self, detail.downloadSizeLabel(), int(detail.imageCount));
        const std::optional<bool> images = co_await std::move(choosing);
        if (!self || !images)
            co_return;
        withImages = *images;
    }
    self->startDownload(std::move(selection), std::move(cookbookId), withImages);
}

void CommunityDetailScreen::startDownload(std::optional<QList<int>> selection, std::optional<QString> cookbookId, bool withImages)
{
    // Tested again although showDownloadChoice() did so, because the sheets were open in between
    // and another download may have started or a reload may have dropped the detail.
    if (m_downloading || !m_detail)
        return;
    // Set before refreshSelection() and setStatus(), so that listeners and the download section
    // see the run as started.
    m_downloading = true;
    m_selectionMode = false;
    m_selected.clear();
    refreshSelection();
    setStatus(contextCatalogue(this)->communityDownloadingCookbook());
    // The context is handed over by reference because the page may be gone before the run ends. It
    // has to outlive the run.
    downloadTask(QPointer<CommunityDetailScreen>(this), m_context, std::move(selection), std::move(cookbookId), withImages);
}

QCoro::Task<void> CommunityDetailScreen::downloadTask(QPointer<CommunityDetailScreen> self, AppContext& context,
    std::optional<QList<int>> selection, std::optional<QString> cookbookId, bool withImages)
{
    // Everything the run needs outside the page, so a closed page does not stop the write.
    const auto l10n = contextCatalogue(self);
    const QString id = self->m_id;
    // Every way out of this task must call finish(), since m_downloading would otherwise stay set
    // and block later downloads. It captures self by reference, which works because the parameter
    // lives in the coroutine's frame. With the page closed it does nothing.
    const auto finish = [&self](bool saved) {
        if (!self)
            return;
        self->m_downloading = false;
        self->setStatus(QString());
        emit self->downloadFinished(saved);
    };
    // Fetches the publication anew for saving. The chosen positions index into this list, so it
    // has to keep the order of the one shown on the page.
    auto fetching = context.community().download(id);
    const std::optional<CommunityDetail> downloaded = co_await std::move(fetching);
    if (!downloaded || downloaded->recipes.isEmpty()) {
        if (self)
            AppSnackbar::error(self, l10n->communityDownloadFailed());
        finish(false);
        co_return;
    }
    QList<int> positions;
    if (selection) {
        // The closure adds the sub-recipes that the chosen recipes need. If choosing 1 brings in 4
        // as well, closed holds two positions and added is 1.
        const QList<int> closed = communitySubRecipeClosure(downloaded->recipes, *selection);
        const int added = int(closed.size() - selection->size());
        QList<int> chosen = *selection;
        // With the page closed there is nobody to ask, so only the recipes that were picked are
        // saved.
        if (added > 0 && self) {
            ChoiceDialogParts parts{l10n->communityDownloadIncludeSubRecipesTitle(), l10n->communityDownloadIncludeSubRecipesBody(added),
                l10n->communityDownloadSkipSubRecipes(), l10n->communityDownloadIncludeSubRecipes()};
            parts.icon = QStringLiteral(":/icons/segment.svg");
            auto asking = askChoice(self, parts);
            const std::optional<bool> include = co_await std::move(asking);
            // Dismissing the dialog counts as skipping the sub-recipes; it does not cancel the
            // download.
            if (include && *include)
                chosen = closed;
        }
        positions = chosen;
        std::sort(positions.begin(), positions.end());
    } else {
        // The whole publication already contains every position, so no question about sub-recipes
        // arises.
        for (int i = 0; i < int(downloaded->recipes.size()); ++i)
            positions.append(i);
    }
    CommunityLibrarySaver saver(context.database().database(), context.images(), QUrl(context.buildSettings().apiBaseUrl));
    // Both callbacks hold their own QPointer and test it, because saving goes on after the page is
    // closed and still reports progress.
    CommunityLibrarySaver::Progress progress{[self, l10n](int place, int total) {
                                                 if (self)
                                                     self->setStatus(l10n->communityDownloadingImages(place, total));
                                             },
        [self, l10n] {
            if (self)
                self->setStatus(l10n->communitySavingRecipes());
        }};
    auto saving = saver.save(*downloaded, positions, cookbookId, withImages, progress);
    const CommunityLibrarySave saved = co_await std::move(saving);
    if (!saved.ok()) {
        if (self)
            AppSnackbar::error(self, l10n->communityDownloadFailedError(saved.error));
        finish(false);
        co_return;
    }
    if (self) {
        // Decided by count and not by how the download began, so choosing all five of five recipes
        // gives the same message as taking the whole publication.
        if (positions.size() == downloaded->recipes.size())
            AppSnackbar::success(self, l10n->communityDownloadSuccess(downloaded->title, int(positions.size())));
        else
            AppSnackbar::success(self, l10n->communityPartialDownloadSuccess(int(positions.size()), downloaded->title));
    }
    finish(true);
}

} // namespace quillmere

#include "moc_community_detail_screen.cpp"
