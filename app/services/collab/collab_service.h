#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

#include <qcoro/qcorotask.h>

#include "platform/preference_store.h"
#include "services/collab/collab_owner.h"
#include "utils/json.h"

namespace quillmere {

class AppDatabase;

// Which shopping lists are collaborative and which cookbooks are shared with this user, with the
// permission held on each, the owners of shared cookbooks and the shared-cookbook recipes edited
// here that still wait to be pushed. Kept device-wide in the preference store, not per account:
// sign-out leaves it. Every change replaces a set or map whole. The answers are for the screens
// only and fail open (an unknown word, a map that did not load): the server enforces the rights.
// Owned by the application context; UI thread.
class CollabService final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CollabService)

public:
    static const QString listIdsKey;
    static const QString listPermissionsKey;
    static const QString cookbookPermissionsKey;
    static const QString cookbookOwnersKey;
    static const QString dirtyRecipesKey;

    explicit CollabService(PreferenceStore& preferences, QObject* parent = nullptr);

    void setDatabase(AppDatabase* database);
    AppDatabase* database() const;

    // Reads the five keys. A permission or owner map replaces the current one only when every key
    // and value has the expected kind; otherwise that map stays as it was.
    void load();

    // Bumped on every change of membership or permissions; screens rebuild on it.
    int revision() const { return m_revision; }

    bool isCollab(const QString& listId) const;
    std::optional<QString> permissionFor(const QString& listId) const;
    bool canEdit(const QString& listId) const;
    bool canCheck(const QString& listId) const;
    bool isCollabCookbook(const QString& cookbookId) const;
    bool canEditCookbook(const QString& cookbookId) const;
    QSet<QString> collabCookbookIds() const;
    std::optional<CollabOwner> cookbookOwner(const QString& cookbookId) const;
    const QStringList& collabListIds() const { return m_listIds; }
    const QStringList& dirtyCookbookRecipeIds() const { return m_dirtyRecipeIds; }
    // The lists' channel's push cursor, in ms: rows of collaborative lists stamped before its
    // second were sent or received by the channel. None before the first exchange.
    std::optional<qint64> channelPushCursorMs() const;

    // Write failures of the store come back to the caller.
    [[nodiscard]] PreferenceWriteResult markCollab(const QString& listId, const QString& permission);
    // The full permission map of a collaboration answer. When it differs from the held one (keys
    // or words) it replaces it and the collaborative lists become exactly its keys, the kept ones
    // in their order first; a list the user left stops being collaborative, its rows stay.
    // Nothing is written when nothing differs.
    [[nodiscard]] PreferenceWriteResult replaceListPermissions(const std::map<QString, QString>& permissions);
    // An absent owner id keeps the owner recorded before.
    [[nodiscard]] PreferenceWriteResult markCollabCookbook(const QString& cookbookId, const QString& permission,
        const std::optional<QString>& ownerAvatarUrl = std::nullopt, const std::optional<QString>& ownerId = std::nullopt,
        const std::optional<QString>& ownerName = std::nullopt);
    // Replaces permissions and owners from the server's share objects; bumps the revision only
    // when the permissions differ (owners alone never do).
    [[nodiscard]] PreferenceWriteResult setCookbookAccess(const QList<Json>& shares);
    [[nodiscard]] PreferenceWriteResult markRecipeDirty(const QString& recipeId);
    [[nodiscard]] PreferenceWriteResult unmarkRecipesDirty(const QStringList& recipeIds);

    // What a share link of a list carries: {"name", "color" (text or null), "items": the items not
    // in the trash, in sort order, each {"id", "name", "quantity", "unit", "isChecked", "note",
    // "sortOrder"}}. None without a database or without such a list. Database errors reach the caller.
    QCoro::Task<std::optional<Json>> buildListSnapshot(QString listId) const;

signals:
    void revisionChanged(int revision);

private:
    PreferenceWriteResult persistMembership();
    PreferenceWriteResult persistCookbookAccess(bool bumpRevision = true);
    void bump();

    PreferenceStore& m_preferences;
    QPointer<AppDatabase> m_database;
    int m_revision = 0;
    QStringList m_listIds;
    std::map<QString, QString> m_listPermissions;
    std::map<QString, QString> m_cookbookPermissions;
    std::map<QString, CollabOwner> m_cookbookOwners;
    QStringList m_dirtyRecipeIds;
};

} // namespace quillmere
