#pragma once

#include "database/schema_rows.h"
#include "services/cooking/tick_source.h"
#include "services/shopping/shopping_categories.h"
#include "ui/screens/shopping/shop_member.h"
#include "ui/screens/shopping/shopping_group_mode.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppContext;
class AuthNotifier;
class CollabService;
class FamilyService;
class PreferenceStore;
class RecipeDao;
class ShoppingDao;
class ShoppingSelectionNotifier;
class SyncNotifier;
class UserIngredientMappingsDao;
template <typename T>
class LiveQuery;

// Everything the shopping screen keeps apart from how it is drawn: the current list and how it
// is chosen and remembered, the grouping mode, the learned category mappings, the items of the
// current list with their recipe titles, the aisles and the other lists' counts, the delayed
// ticks, the share counts and members, the 6 s exchange of collaborative lists, and the writes
// of the selection's bulk actions (each one job in one transaction). Owns no widget, so tests
// drive it alone. Owned by the screen; UI thread.
class ShoppingScreenController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingScreenController)

public:
    static constexpr char kLastListKey[] = "shoppingLastListId";
    static constexpr char kGroupModeKey[] = "shoppingGroupMode";
    static constexpr char kFallbackListId[] = "list_default";
    static constexpr int kTickDelayMs = 2'000;
    static constexpr int kCollabSyncMs = 6'000;

    struct Parts {
        ShoppingDao& shopping;
        UserIngredientMappingsDao& mappings;
        RecipeDao& recipes;
        PreferenceStore& preferences;
        const CollabService& collab;
        const FamilyService& family;
        const AuthNotifier& auth;
        SyncNotifier& sync;
        ShoppingSelectionNotifier& selection;
        LiveQuery<QList<ShoppingCategory>>& categories;
        LiveQuery<QHash<QString, int>>& openCounts;
        // One timer per tick and one for the exchange; real timers unless a test hands its own.
        std::function<std::unique_ptr<TickSource>()> makeTimer;
    };
    static Parts partsOf(AppContext& context);

    explicit ShoppingScreenController(Parts parts, QObject* parent = nullptr);
    // Ticks still waiting for their 2 s are written now, so leaving loses none.
    ~ShoppingScreenController() override;

    // The restore chain, the stored group mode, the mappings, the shares and the first exchange;
    // the exchange timer starts.
    void start();

    const QString& currentListId() const { return m_listId; }
    const QString& currentListName() const { return m_listName; }
    ShoppingGroupMode groupMode() const { return m_groupMode; }
    const IngredientCategoryMappings& userMappings() const { return m_userMappings; }
    const QSet<QString>& pendingTicks() const { return m_pending; }
    const QHash<QString, int>& shareCounts() const { return m_shareCounts; }
    QList<ShopMember> membersOf(const QString& listId) const { return m_members.value(listId); }
    QList<ShopMember> currentMembers() const { return membersOf(m_listId); }

    // None until the item stream of the current list first delivers.
    const std::optional<QList<ShoppingListItem>>& items() const { return m_items; }
    // Unchecked items and those whose tick waits; then the checked rest. Stream order.
    QList<ShoppingListItem> openItems() const;
    QList<ShoppingListItem> checkedItems() const;
    // Empty until the aisles first arrive.
    QList<ShoppingCategory> categories() const;
    int otherListsOpenCount() const;
    // Live recipe id to title, read once per item emission; a missing or trashed recipe is absent.
    const QHash<QString, QString>& recipeTitles() const { return m_recipeTitles; }

    bool canEdit() const;
    bool canCheck() const;
    // The current list is a collaborative one the user may not edit: the banner's permission.
    std::optional<QString> bannerPermission() const;

    void setCurrentList(const QString& listId, const QString& listName);
    // The list's new name at once when it is the current one.
    void listRenamed(const QString& listId, const QString& name);
    // After a deletion of the current list: "list_default" with its name once read, or the
    // list marked default when "list_default" is gone too. The preference is not written.
    QCoro::Task<void> leaveDeletedList(QString deletedId);
    // The list's shares were revoked.
    void dropShareCount(const QString& listId);
    void setGroupMode(ShoppingGroupMode mode);
    void onItemChecked(const QString& itemId);
    void onItemUnchecked(const QString& itemId);
    // Item and mapping in one job; false (and nothing written) on a failure.
    QCoro::Task<bool> onItemCategoryChanged(QString itemId, QString itemName, QString categoryId);
    QCoro::Task<void> loadUserMappings();

    // The selection's bulk writes. Each is one job: on a failure nothing is written, the
    // selection stays and the answer says so; on success the selection is cleared.
    // The selected rows of the current list as the file has them; nothing when it cannot be read.
    QCoro::Task<std::optional<QList<ShoppingListItem>>> selectedItems();
    QCoro::Task<bool> bulkToggleChecked();
    QCoro::Task<std::optional<int>> bulkMoveToList(QString targetListId);
    QCoro::Task<bool> bulkChangeCategory(QString categoryId);
    // The deleted rows, for the undo; none on a failure.
    QCoro::Task<std::optional<QList<ShoppingListItem>>> bulkDelete();
    // Puts deleted rows back whole; false on a failure.
    QCoro::Task<bool> restore(QList<ShoppingListItem> rows);
    // Lists the selection may move to: every other list the user may edit, by name.
    QCoro::Task<QList<ShoppingList>> moveTargets();

    ShoppingDao& shopping() { return m_parts.shopping; }
    ShoppingSelectionNotifier& selection() { return m_parts.selection; }
    const CollabService& collab() const { return m_parts.collab; }

signals:
    // Something the screen draws changed: list, mode, items, titles, ticks, counts, members.
    void changed();

private:
    QCoro::Task<void> restoreCurrentList();
    // Makes a list that was looked up current, unless it is already; the preference is not written.
    void adopt(const ShoppingList& list);
    void restoreGroupMode();
    QCoro::Task<void> loadSharedStatus();
    QCoro::Task<void> loadRecipeTitles(quint64 generation, QStringList ids);
    void watchItems();
    void itemsArrived();
    void tickFired(const QString& itemId);
    void setCheckedLocally(const QString& itemId, bool checked);
    QCoro::Task<void> writeTick(QString itemId);
    void syncCollab();
    void dropFinishedTimers();

    Parts m_parts;
    QString m_listId = QString::fromLatin1(kFallbackListId);
    QString m_listName = QStringLiteral("Shopping List");
    ShoppingGroupMode m_groupMode = ShoppingGroupMode::section;
    IngredientCategoryMappings m_userMappings;
    QSet<QString> m_pending;
    QHash<QString, int> m_shareCounts;
    QHash<QString, QList<ShopMember>> m_members;
    std::unique_ptr<LiveQuery<QList<ShoppingListItem>>> m_itemStream;
    std::optional<QList<ShoppingListItem>> m_items;
    QHash<QString, QString> m_recipeTitles;
    quint64 m_itemGeneration = 0;
    std::vector<std::unique_ptr<TickSource>> m_tickTimers;
    std::unique_ptr<TickSource> m_syncTimer;
    bool m_started = false;
    // Async steps that finish after the controller ends stop at their next step.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace quillmere
