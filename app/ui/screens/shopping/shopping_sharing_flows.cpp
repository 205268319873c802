/*
 * Sends a shopping list out of the app in three ways, each started from a row of the sheet that
 * showShareSheet builds. The link flow checks the sign-in, takes a snapshot of the list, has a
 * link made from it and hands the URL to showLinkResult; the text flow reads the items and shares
 * them straight away. Both are coroutines that hold a QPointer to the screen and test it again
 * after waiting, since the screen can be destroyed meanwhile. Link and text both go out through
 * the client that shareSheet picks.
 */
#include "ui/screens/shopping/shopping_sharing_flows.h"

#include "database/shopping_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/plugin_registry.h"
#include "platform/share_sheet_client.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "services/account/auth_service.h"
#include "services/collab/collab_service.h"
#include "services/family/family_service.h"
#include "ui/screens/shopping/shopping_action_sheet.h"
#include "ui/screens/shopping/shopping_screen_controller.h"
#include "ui/shell/app_root_view.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/resource_share_sheet/resource_share_sheet.h"
#include "ui/widgets/share_link_sheet.h"
#include "ui/widgets/share_text.h"

namespace quillmere {

namespace {

// The family's live share of a list: who may see or edit it, and its invite links.
ShoppingSharingFlows::FamilyShare familyShareSheet()
{
    return [](QWidget* screen, const QString& listId, const QString& listName) {
        // The type is the same string as kResourceType, under which the one-time link is created;
        // the two have to stay equal.
        showResourceShareSheet(screen, listId, listName, QStringLiteral("shopping_list"));
    };
}

} // namespace

// The family row works from the start; setFamilyShare replaces its action, or disables the row
// when given an empty function.
ShoppingSharingFlows::ShoppingSharingFlows(QWidget* screen, ShoppingScreenController& controller, AppContext& context)
    : m_screen(screen), m_controller(controller), m_context(context), m_familyShare(familyShareSheet())
{
}

// Defined here because the header only forward-declares ShareSheetClient, and the unique_ptr needs
// the complete type to delete it.
ShoppingSharingFlows::~ShoppingSharingFlows() = default;

// Tries the override first, then the AppRootView nearest above the screen, and last a client of
// its own, for a screen that stands outside such a window.
const ShareSheetClient& ShoppingSharingFlows::shareSheet()
{
    if (m_shareSheetOverride)
        return *m_shareSheetOverride;
    for (QWidget* up = m_screen; up; up = up->parentWidget()) {
        if (auto* root = qobject_cast<AppRootView*>(up))
            return root->shareSheet();
    }
    // Made once and kept, so the returned reference stays good for as long as this object lives.
    if (!m_ownShareSheet) {
        // Static, so it outlives a client built on it.
        static const PluginRegistry noPlugins;
        m_ownShareSheet = std::make_unique<ShareSheetClient>(m_context.plugins() ? *m_context.plugins() : noPlugins);
    }
    return *m_ownShareSheet;
}

void ShoppingSharingFlows::showShareSheet(std::optional<QString> listId, std::optional<QString> listName)
{
    if (!m_screen)
        return;
    // Id and name fall back separately: a caller that names a list other than the current one has
    // to pass both.
    const QString id = listId.value_or(m_controller.currentListId());
    const QString name = listName.value_or(m_controller.currentListName());
    const auto l10n = contextCatalogue(m_screen);
    // The flows live as long as the screen: every row asks for it first.
    ShoppingSharingFlows* self = this;
    // Turns null when the widget is destroyed, which the raw self pointer cannot show; the row
    // actions test it before they touch self.
    QPointer<QWidget> alive = m_screen;
    QList<ShoppingSheetEntry> entries;
    entries.append({QStringLiteral("shoppingShareLink"), QStringLiteral(":/icons/link.svg"), {}, l10n->oneTimeLink(),
        l10n->oneTimeLinkDescription(), [self, alive, id] {
            // The returned task is not awaited: a QCoro task starts at once and runs on after its
            // handle is dropped.
            if (alive)
                self->createOneTimeLink(id);
        }});
    ShoppingSheetEntry family{QStringLiteral("shoppingShareFamily"), QStringLiteral(":/icons/family_restroom_outlined.svg"), {},
        l10n->familyShare(), l10n->familyShareDescription(), {}};
    // The function is copied into the row's action, so a later setFamilyShare does not change a
    // sheet that is already built.
    if (FamilyShare open = m_familyShare) {
        QPointer<QWidget> screen = m_screen;
        family.action = [screen, open, id, name] {
            if (screen)
                open(screen, id, name);
        };
    } else {
        family.disabledReason = l10n->shellNotAvailableYet();
    }
    entries.append(family);
    entries.append({QStringLiteral("shoppingShareText"), QStringLiteral(":/icons/notes.svg"), {}, l10n->shareAsText(),
        l10n->shareAsTextDescription(), [self, alive, id, name] {
            if (alive)
                self->shareAsText(id, name);
        }});
    const QString title = l10n->shareNamedList(name);
    // The builder reads title and entries by reference, so it has to run before this method
    // returns.
    showAdaptiveSheet(m_screen, [&](QWidget* host) { return new ShoppingActionSheet(title, entries, host); });
}

// Takes the id by value so that the coroutine's frame owns it; a reference could dangle after the
// first co_await.
QCoro::Task<void> ShoppingSharingFlows::createOneTimeLink(QString listId)
{
    QPointer<QWidget> screen = m_screen;
    if (!screen)
        co_return;
    const auto l10n = contextCatalogue(screen);
    // Being signed out ends the flow here, before the loading toast and before a snapshot is
    // built.
    if (!m_context.authService().isSignedIn()) {
        AppSnackbar::info(screen, l10n->signInToShare());
        co_return;
    }
    AppSnackbar::loading(screen, l10n->generatingLink());
    std::optional<ShareLinkInfo> link;
    std::exception_ptr failure;
    try {
        auto snapshotting = m_context.collab().buildListSnapshot(listId);
        // An empty snapshot is not a failure here; it is passed on to createShareLink as it is.
        std::optional<Json> snapshot = co_await std::move(snapshotting);
        auto creating = m_context.family().createShareLink(QString::fromLatin1(kResourceType), listId, std::move(snapshot));
        link = co_await std::move(creating);
    } catch (...) {
        // Only stored, so that failure and success both pass the screen check and the toast's
        // dismissal below.
        failure = std::current_exception();
    }
    // The page that asked is gone: nothing more is shown, and the loading toast stays until the
    // next toast takes its place.
    if (!screen)
        co_return;
    AppSnackbar::dismiss();
    if (failure) {
        const QString cause = error_report::logged(screen, u"Shopping", u"Share link failed", failure);
        AppSnackbar::error(screen, l10n->errorWithMessage(cause));
        co_return;
    }
    // No exception but no link either: there is no cause to name, so the message is a fixed one.
    if (!link) {
        AppSnackbar::error(screen, l10n->failedToCreateLink());
        co_return;
    }
    showLinkResult(link->url);
}

void ShoppingSharingFlows::showLinkResult(const QString& url)
{
    if (!m_screen)
        return;
    ShoppingSharingFlows* self = this;
    QPointer<QWidget> alive = m_screen;
    const QString copyTip = contextCatalogue(m_screen)->familyCopyLink();
    showAdaptiveSheet(m_screen, [&](QWidget* host) {
        return new ShareLinkSheet(url, [self, alive, host](const QString& text) {
            if (!alive)
                return;
            quillmere::shareText(QPointer<QWidget>(host), self->shareSheet(), text, contextCatalogue(host)->shareFromApp());
        }, host, copyTip);
    });
}

// A list "Food" with Milk open and Eggs ticked gives "Food", the rule, "☐ Milk" and "☑ Eggs", each
// line ending in a newline. An empty list gives just the first two lines.
QString ShoppingSharingFlows::textForShare(const QString& listName, const QList<ShoppingListItem>& items)
{
    QString text = listName + u'\n' + QString(20, QChar(0x2500)) + u'\n';
    for (const ShoppingListItem& item : items)
        text += (item.isChecked ? QStringLiteral("☑ ") : QStringLiteral("☐ ")) + item.name + u'\n';
    return text;
}

QCoro::Task<void> ShoppingSharingFlows::shareAsText(QString listId, QString listName)
{
    QPointer<QWidget> screen = m_screen;
    QList<ShoppingListItem> items;
    try {
        auto reading = m_controller.shopping().getItemsForList(listId);
        items = co_await std::move(reading);
    } catch (...) {
        // Reported before the screen is tested, so a failed read is passed to the log even when no
        // toast can be shown.
        const QString cause = error_report::logged(screen, u"Shopping", u"Items for the text share", std::current_exception());
        if (screen)
            AppSnackbar::error(screen, contextCatalogue(screen)->errorWithMessage(cause));
        co_return;
    }
    if (!screen)
        co_return;
    auto sharing = quillmere::shareText(screen, shareSheet(), textForShare(listName, items), listName);
    co_await std::move(sharing);
}

} // namespace quillmere
