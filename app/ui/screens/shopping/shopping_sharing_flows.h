#pragma once

#include "database/schema_rows.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppContext;
class ShareSheetClient;
class ShoppingScreenController;

// How a shopping list leaves the screen: the share sheet (a one-time link carrying a snapshot
// of the list, the family's live share, the list as plain text), the link sheet, and the text
// share. Holds no state of its own beyond the screen it reports to; a flow whose screen went
// away shows nothing more. Owned by the shopping screen; UI thread.
class ShoppingSharingFlows final {
public:
    static constexpr char kResourceType[] = "shopping_list";

    // `screen` is where sheets and toasts appear.
    ShoppingSharingFlows(QWidget* screen, ShoppingScreenController& controller, AppContext& context);
    ~ShoppingSharingFlows();
    ShoppingSharingFlows(const ShoppingSharingFlows&) = delete;
    ShoppingSharingFlows& operator=(const ShoppingSharingFlows&) = delete;

    // The share sheet of that list; the current one when none is named.
    void showShareSheet(std::optional<QString> listId = std::nullopt, std::optional<QString> listName = std::nullopt);
    QCoro::Task<void> createOneTimeLink(QString listId);
    void showLinkResult(const QString& url);
    QCoro::Task<void> shareAsText(QString listId, QString listName);

    // The text the share sheet gets: the name, a rule of 20, a line per item in sort order.
    static QString textForShare(const QString& listName, const QList<ShoppingListItem>& items);

    // The client shares go through: a test's, else the window's.
    const ShareSheetClient& shareSheetClient() { return shareSheet(); }
    // Tests share through their own client; otherwise the window's.
    void setShareSheet(const ShareSheetClient* client) { m_shareSheetOverride = client; }
    // What the family row does; drawn disabled while none is set (no family share sheet yet).
    using FamilyShare = std::function<void(QWidget* screen, const QString& listId, const QString& listName)>;
    void setFamilyShare(FamilyShare open) { m_familyShare = std::move(open); }

private:
    const ShareSheetClient& shareSheet();

    QPointer<QWidget> m_screen;
    ShoppingScreenController& m_controller;
    AppContext& m_context;
    const ShareSheetClient* m_shareSheetOverride = nullptr;
    std::unique_ptr<ShareSheetClient> m_ownShareSheet;
    FamilyShare m_familyShare;
};

} // namespace quillmere
