/*
 * Drives the sharing of one resource: it reads who has access, draws that as a body widget, and
 * runs the changes the user asks for as coroutines. The header is built once, while the body is
 * thrown away and rebuilt from the member state whenever a load or a link creation changes it.
 * Changing or revoking a share ends in a new load, so the rows show what the service reports and
 * not a local guess. Each coroutine holds a guarded pointer and checks it after every wait, since
 * the sheet can be closed meanwhile.
 */
#include "ui/widgets/resource_share_sheet/resource_share_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/clipboard_text.h"
#include "providers/app_context.h"
#include "services/account/auth_service.h"
#include "services/collab/collab_service.h"
#include "services/family/family_service.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_context_scope.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/resource_share_sheet/existing_share_tile.h"
#include "ui/widgets/resource_share_sheet/permission_dropdown.h"
#include "ui/widgets/resource_share_sheet/share_link_card.h"
#include "ui/widgets/resource_share_sheet/share_permission_options.h"
#include "ui/widgets/sheet_chrome.h"
#include "utils/diagnostics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Text is set as plain because a resource name typed by a user passes through here and must not be
// read as markup.
QLabel* sheetLabel(const QString& text, QWidget* parent, int pixelSize, int weight, const QColor& ink)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name(QColor::HexArgb)));
    return label;
}

} // namespace

// The default permission is computed from m_resource, not from the moved-from parameter. This
// relies on m_resource being declared before m_permission in the class, as members are initialized
// in that order.
ResourceShareSheet::ResourceShareSheet(AppContext& context, Resource resource, QWidget* parent)
    : QWidget(parent), m_context(context), m_resource(std::move(resource)),
      m_permission(SharePermissionOptions::defaultFor(m_resource.type))
{
    setObjectName(QStringLiteral("resourceShareSheet"));
    const auto l10n = contextCatalogue(parent ? parent : this);
    const AppColors colors = appColors(parent ? parent : this);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 16);
    m_column->setSpacing(0);
    m_column->addWidget(new SheetHandle(8, 4, this));

    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 8, 12, 12);
    header->setSpacing(12);
    header->addWidget(new IconView(QStringLiteral(":/icons/share.svg"), 24, [](const AppColors& c) { return c.accent; }, this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    const bool cookbook = SharePermissionOptions::isCookbook(m_resource.type);
    m_title = sheetLabel(cookbook ? l10n->shareCookbook() : l10n->shareShoppingList(), this, 18, 700, colors.ink);
    m_title->setObjectName(QStringLiteral("resourceShareTitle"));
    titles->addWidget(m_title);
    m_name = sheetLabel(m_resource.name, this, 12, 400, colors.inkMuted);
    m_name->setObjectName(QStringLiteral("resourceShareName"));
    // Keeps a long resource name from setting the width of the header; it gets the space left
    // beside the close button.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titles->addWidget(m_name);
    header->addLayout(titles, 1);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("resourceShareClose"));
    m_close->setIcon(AppIcons::icon(QStringLiteral(":/icons/close.svg"), colors.inkSecondary, 22));
    m_close->setIconSize({22, 22});
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setToolTip(l10n->closeLabel());
    connect(m_close, &QToolButton::clicked, this, [this] {
        // The enclosing sheet is looked up at the click, and without one the button does nothing.
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    header->addWidget(m_close, 0, Qt::AlignTop);
    m_column->addLayout(header);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(colors.border.name(QColor::HexArgb)));
    m_column->addWidget(divider);
    rebuild();
    // The task is not kept: the coroutine starts at once, runs on by itself and ends quietly if
    // the sheet is gone when it resumes.
    load(QPointer<ResourceShareSheet>(this));
}

bool ResourceShareSheet::isSignedIn() const
{
    return m_context.authService().isSignedIn();
}

QCoro::Task<void> ResourceShareSheet::loadData()
{
    return load(QPointer<ResourceShareSheet>(this));
}

// Static with a guarded pointer held by value, because a member coroutine would resume on a
// dangling this once the sheet is deleted. The pointer must be valid on entry, as it is used
// before the first check.
QCoro::Task<void> ResourceShareSheet::load(QPointer<ResourceShareSheet> self)
{
    // Numbers the loads so that only the newest one may write its result. If load 1 is still
    // waiting when load 2 starts, load 1 resumes with 1 against a counter of 2 and leaves; load 2
    // then ends the loading state.
    const quint64 generation = ++self->m_loadGeneration;
    self->m_loading = true;
    self->rebuild();
    QList<FamilyShareInfo> shares;
    // Signed out, nothing is requested: the function runs through without waiting and leaves the
    // list empty, which also clears people read earlier.
    if (self->isSignedIn()) {
        auto reading = self->m_context.family().getSharesForResource(self->m_resource.type, self->m_resource.id);
        shares = co_await std::move(reading);
        // The pointer is tested first, since reading the counter needs a living sheet.
        if (!self || generation != self->m_loadGeneration)
            co_return;
    }
    self->m_shares = std::move(shares);
    self->m_loading = false;
    self->rebuild();
}

// Replaces the whole body and then emits changed(). A load that is not overtaken does this twice,
// once for the progress ring and once for the result. Widgets taken from the body's accessors must
// not be kept across a call.
void ResourceShareSheet::rebuild()
{
    // These point into the old body. They are cleared first because buildBody() sets only those it
    // shows, and the rest would otherwise point at deleted widgets.
    m_description = nullptr;
    m_signInCard = nullptr;
    m_people = nullptr;
    m_tiles.clear();
    m_dropdown = nullptr;
    m_create = nullptr;
    m_linkCard = nullptr;
    QWidget* body = buildBody();
    if (m_body) {
        m_column->replaceWidget(m_body, body);
        // The old body stays a child of the sheet until the event loop deletes it, so it is hidden
        // to stop it showing beside the new one. Deletion is deferred because a rebuild can run
        // inside a click on one of its own buttons, as with the create button.
        m_body->hide();
        m_body->deleteLater();
    } else {
        m_column->addWidget(body);
    }
    m_body = body;
    emit changed();
}

// Builds one of three bodies from the current state: the ring alone while loading, the
// introduction with a sign-in card when signed out, or the introduction with people and link
// controls. An early return leaves the later part pointers null.
QWidget* ResourceShareSheet::buildBody()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("resourceShareBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 16, 20, 0);
    column->setSpacing(10);
    if (m_loading) {
        column->addSpacing(24);
        column->addWidget(new ProgressRing(32, [](const AppColors& c) { return c.accent; }, body), 0, Qt::AlignHCenter);
        column->addSpacing(24);
        return body;
    }

    auto* section = new QHBoxLayout;
    section->setSpacing(12);
    section->addWidget(new IconView(QStringLiteral(":/icons/groups_outlined.svg"), 22, [](const AppColors& c) { return c.accent; }, body),
        0, Qt::AlignTop);
    auto* sectionTexts = new QVBoxLayout;
    sectionTexts->setSpacing(2);
    sectionTexts->addWidget(sheetLabel(l10n->shareCollaborateLive(), body, 15, 700, colors.ink));
    m_description = sheetLabel(SharePermissionOptions::linkDescription(m_resource.type, m_permission, *l10n), body, 13, 400,
        colors.inkSecondary);
    m_description->setObjectName(QStringLiteral("resourceShareDescription"));
    m_description->setWordWrap(true);
    sectionTexts->addWidget(m_description);
    section->addLayout(sectionTexts, 1);
    column->addLayout(section);

    if (!isSignedIn()) {
        m_signInCard = new QWidget(body);
        m_signInCard->setObjectName(QStringLiteral("resourceShareSignIn"));
        m_signInCard->setAttribute(Qt::WA_StyledBackground);
        m_signInCard->setStyleSheet(QStringLiteral("#resourceShareSignIn { background: %1; border-radius: 12px; }")
                .arg(colors.surfaceHigh.name(QColor::HexArgb)));
        auto* row = new QHBoxLayout(m_signInCard);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(12);
        // No sign-in glyph in the icon set; the account circle stands for it.
        row->addWidget(new IconView(QStringLiteral(":/icons/account_circle.svg"), 22, [](const AppColors& c) { return c.inkSecondary; },
            m_signInCard));
        auto* text = sheetLabel(l10n->shareFamilySignIn(), m_signInCard, 14, 400, colors.inkSecondary);
        text->setWordWrap(true);
        row->addWidget(text, 1);
        column->addWidget(m_signInCard);
        return body;
    }

    const QList<SharePermissionOption> options = SharePermissionOptions::of(m_resource.type, *l10n);
    if (!m_shares.isEmpty()) {
        m_people = sheetLabel(l10n->sharePeopleWithAccess(), body, 13, 600, colors.inkSecondary);
        m_people->setObjectName(QStringLiteral("resourceSharePeople"));
        column->addSpacing(6);
        column->addWidget(m_people);
        const QString apiBase = m_context.buildSettings().apiBaseUrl;
        for (const FamilyShareInfo& share : std::as_const(m_shares)) {
            const QPointer<ResourceShareSheet> self(this);
            ExistingShareTile::Actions actions;
            // The id is copied into the callback, as the share being looped over belongs to a list
            // that the next load replaces.
            actions.permissionChanged = [self, id = share.id](QString permission) {
                if (self)
                    changePermission(self, id, std::move(permission));
            };
            actions.revoke = [self, id = share.id] {
                if (self)
                    revoke(self, id);
            };
            auto* tile = new ExistingShareTile(share, options, std::move(actions), m_context.networkImages(), apiBase, body);
            // The busy state is kept in the sheet by share id and not in the row, so a row rebuilt
            // while its change still runs comes out disabled again.
            tile->setBusy(m_busyShares.contains(share.id));
            column->addWidget(tile);
            m_tiles.append(tile);
        }
        column->addSpacing(8);
    }
    column->addSpacing(6);
    column->addWidget(sheetLabel(l10n->shareInviteWithLink(), body, 13, 600, colors.inkSecondary));
    // Starts from m_permission, so the user's choice survives each rebuild.
    m_dropdown = new PermissionDropdown(m_permission, options, [this](QString value) { setPermission(value); }, body);
    column->addWidget(m_dropdown);
    // m_link is never cleared, so after one success the link card takes the place of the create
    // button for the rest of the sheet's life.
    if (m_link) {
        m_linkCard = new ShareLinkCard(*m_link, m_context.plugins(), body);
        column->addWidget(m_linkCard);
    } else {
        // While the link is being made the icon gives way to the ring laid over the left of the
        // button below; the label stays.
        m_create = new QPushButton(m_creating ? QIcon() : AppIcons::icon(QStringLiteral(":/icons/link.svg"), colors.onAccent, 18),
            l10n->shareCreateInviteLink(), body);
        m_create->setObjectName(QStringLiteral("resourceShareCreate"));
        m_create->setMinimumHeight(46);
        m_create->setCursor(Qt::PointingHandCursor);
        m_create->setEnabled(!m_creating);
        m_create->setStyleSheet(QStringLiteral("#resourceShareCreate { background: %1; color: %2; border: none; border-radius: 23px;"
                                               " padding: 0 16px; min-height: 46px; font-weight: 600; } #resourceShareCreate:disabled { background: %3; }")
                .arg(colors.accent.name(QColor::HexArgb), colors.onAccent.name(QColor::HexArgb),
                    QColor(colors.accent.red(), colors.accent.green(), colors.accent.blue(), 120).name(QColor::HexArgb)));
        if (m_creating) {
            auto* row = new QHBoxLayout(m_create);
            row->setContentsMargins(16, 0, 0, 0);
            row->addWidget(new ProgressRing(16, [](const AppColors& c) { return c.onAccent; }, m_create), 0, Qt::AlignVCenter);
            row->addStretch(1);
        }
        connect(m_create, &QPushButton::clicked, this, &ResourceShareSheet::createCollabLink);
        column->addWidget(m_create);
    }
    return body;
}

// Changes the text in place instead of rebuilding, which would replace the dropdown whose callback
// is running. The label is null while a load shows the ring, and the next body then picks up
// m_permission.
void ResourceShareSheet::setPermission(const QString& permission)
{
    m_permission = permission;
    // The link already made keeps its permission; only the words follow the choice.
    if (m_description)
        m_description->setText(SharePermissionOptions::linkDescription(m_resource.type, m_permission, *contextCatalogue(this)));
}

void ResourceShareSheet::createCollabLink()
{
    // Refuses a second start. This holds because create() sets m_creating before it first waits.
    if (!m_creating)
        create(QPointer<ResourceShareSheet>(this));
}

// Makes the link in a fixed order: snapshot for a list, request, mark the list, store the link,
// reload, copy. When it succeeds undisturbed, changed() is emitted three times, once here and
// twice by the load.
QCoro::Task<void> ResourceShareSheet::create(QPointer<ResourceShareSheet> self)
{
    const auto l10n = contextCatalogue(self);
    if (!self->isSignedIn()) {
        AppSnackbar::error(self, l10n->shareSignInRequired());
        co_return;
    }
    self->m_creating = true;
    self->rebuild();
    AppContext& context = self->m_context;
    // The resource and permission are copied before any wait. If the user picks another permission
    // meanwhile, the link still carries the one chosen when creation began.
    const ResourceShareSheet::Resource resource = self->m_resource;
    const QString permission = self->m_permission;
    const bool list = !SharePermissionOptions::isCookbook(resource.type);
    // Stays empty for a cookbook, which is passed on as no snapshot.
    std::optional<Json> snapshot;
    if (list) {
        auto building = context.collab().buildListSnapshot(resource.id);
        snapshot = co_await std::move(building);
        if (!self)
            co_return;
    }
    auto creating = context.family().createCollabLink(resource.type, resource.id, permission, snapshot);
    const std::optional<ShareLinkInfo> link = co_await std::move(creating);
    // The server may have made the link; a closed sheet still marks and copies nothing.
    if (!self)
        co_return;
    // On failure m_link stays empty, so the rebuild brings back an enabled create button and the
    // user can try again.
    if (!link) {
        self->m_creating = false;
        self->rebuild();
        AppSnackbar::error(self, l10n->shareCreateFailed());
        co_return;
    }
    if (list) {
        // The owner's own list is collaborative with full rights here, whatever the link carries.
        const PreferenceWriteResult marked = context.collab().markCollab(resource.id, QStringLiteral("full"));
        // A failed mark is only logged: the link already exists and is still shown and copied.
        if (!marked.ok)
            logLine(u"Share", QStringLiteral("marking the list collaborative failed: ") + marked.error);
    }
    // Both are set before the load, whose final rebuild then draws the link card. With m_creating
    // left true, isCreating() would stay true and later calls would be refused.
    self->m_link = link;
    self->m_creating = false;
    auto reloading = load(self);
    co_await std::move(reloading);
    // The reload waits too, so the sheet can vanish here; the clipboard is then left alone.
    if (!self)
        co_return;
    ClipboardText::write(link->url);
    AppSnackbar::success(self, l10n->shareInviteLinkCopied());
}

// The id and permission are taken by value, because the row and menu that supplied them may be
// deleted while the request runs.
QCoro::Task<void> ResourceShareSheet::changePermission(QPointer<ResourceShareSheet> self, QString shareId, QString permission)
{
    // One change at a time for each share, while different people can be changed in parallel. If A
    // finishes first, the reload rebuilds every row and B's stays disabled, as its id is still in
    // the set.
    if (self->m_busyShares.contains(shareId))
        co_return;
    self->m_busyShares.insert(shareId);
    // Disables the existing row directly, without a rebuild that would put the ring in place of
    // the list.
    for (ExistingShareTile* tile : std::as_const(self->m_tiles)) {
        if (tile->share().id == shareId)
            tile->setBusy(true);
    }
    auto updating = self->m_context.family().updateSharePermission(shareId, permission);
    // The result is not used: the reload below shows the permission the service holds, whether or
    // not it changed.
    static_cast<void>(co_await std::move(updating));
    if (!self)
        co_return;
    // Must come before the reload, or the new row would be built disabled with nothing left to
    // enable it.
    self->m_busyShares.remove(shareId);
    auto reloading = load(self);
    co_await std::move(reloading);
}

// Shares m_busyShares with changePermission(), so a revoke cannot overlap a permission change of
// the same share.
QCoro::Task<void> ResourceShareSheet::revoke(QPointer<ResourceShareSheet> self, QString shareId)
{
    if (self->m_busyShares.contains(shareId))
        co_return;
    self->m_busyShares.insert(shareId);
    for (ExistingShareTile* tile : std::as_const(self->m_tiles)) {
        if (tile->share().id == shareId)
            tile->setBusy(true);
    }
    auto revoking = self->m_context.family().revokeShare(shareId);
    const bool revoked = co_await std::move(revoking);
    if (!self)
        co_return;
    self->m_busyShares.remove(shareId);
    auto reloading = load(self);
    co_await std::move(reloading);
    // The sheet is checked again after the reload. When the revoke did not succeed no message
    // appears, and the reloaded list tells who still has access.
    if (revoked && self)
        AppSnackbar::success(self, contextCatalogue(self)->shareRevoked());
}

void showResourceShareSheet(QWidget* context, const QString& resourceId, const QString& resourceName,
    const QString& resourceType)
{
    AppContext* app = AppContextScope::of(context);
    if (!app || !context || !context->window())
        return;
    // Copies the strings, since the builders below hold them beyond this call and the parameters
    // are only references.
    const ResourceShareSheet::Resource resource{resourceId, resourceName, resourceType};
    showAdaptiveSheet(context, [app, resource](QWidget* host) {
        return new AdaptiveDraggableSheet({0.5, 0.3, 0.85, false},
            [app, resource](QScrollArea* scroller) { return new ResourceShareSheet(*app, resource, scroller); }, host);
    });
}

} // namespace quillmere

#include "moc_resource_share_sheet.cpp"
