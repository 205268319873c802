#pragma once

#include "services/family/family_share_info.h"
#include "services/family/share_link_info.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace quillmere {

class AppContext;
class ExistingShareTile;
class PermissionDropdown;
class ShareLinkCard;

// The sheet in which the owner of a cookbook or a shopping list sees who has access to it,
// changes each person's permission or revokes it, and creates a live invite link with a chosen
// permission. A list's link carries its snapshot and makes the list collaborative here. While a
// person's change runs their chip and revoke button are disabled; while a link is made the
// create button is. Results after the sheet closed change nothing. Built inside a draggable
// sheet, which owns it; GUI thread.
class ResourceShareSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResourceShareSheet)

public:
    struct Resource {
        QString id;
        QString name;
        QString type; // "cookbook" or "shopping_list"
    };

    ResourceShareSheet(AppContext& context, Resource resource, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool isCreating() const { return m_creating; }
    const QList<FamilyShareInfo>& shares() const { return m_shares; }
    const std::optional<ShareLinkInfo>& collabLink() const { return m_link; }
    const QString& collabPermission() const { return m_permission; }

    QLabel* titleLabel() const { return m_title; }
    QLabel* nameLabel() const { return m_name; }
    QToolButton* closeButton() const { return m_close; }
    // The parts of the body; null while loading or where not shown.
    QLabel* descriptionLabel() const { return m_description; }
    QWidget* signInCard() const { return m_signInCard; }
    QLabel* peopleLabel() const { return m_people; }
    const QList<ExistingShareTile*>& tiles() const { return m_tiles; }
    PermissionDropdown* dropdown() const { return m_dropdown; }
    QPushButton* createButton() const { return m_create; }
    ShareLinkCard* linkCard() const { return m_linkCard; }

    // Reads the shares of the resource again.
    QCoro::Task<void> loadData();
    void createCollabLink();

signals:
    void changed();

private:
    static QCoro::Task<void> load(QPointer<ResourceShareSheet> self);
    static QCoro::Task<void> create(QPointer<ResourceShareSheet> self);
    static QCoro::Task<void> changePermission(QPointer<ResourceShareSheet> self, QString shareId, QString permission);
    static QCoro::Task<void> revoke(QPointer<ResourceShareSheet> self, QString shareId);

    bool isSignedIn() const;
    void rebuild();
    QWidget* buildBody();
    void setPermission(const QString& permission);

    AppContext& m_context;
    Resource m_resource;
    bool m_loading = true;
    bool m_creating = false;
    QList<FamilyShareInfo> m_shares;
    std::optional<ShareLinkInfo> m_link;
    QString m_permission;
    QSet<QString> m_busyShares;
    quint64 m_loadGeneration = 0;

    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_name = nullptr;
    QToolButton* m_close = nullptr;
    QLabel* m_description = nullptr;
    QWidget* m_signInCard = nullptr;
    QLabel* m_people = nullptr;
    QList<ExistingShareTile*> m_tiles;
    PermissionDropdown* m_dropdown = nullptr;
    QPushButton* m_create = nullptr;
    ShareLinkCard* m_linkCard = nullptr;
};

// Opens the sheet for one cookbook or shopping list over the window of context: a bottom sheet
// that opens at half the height and is dragged between 30 % and 85 % of it, or a centred
// dialog on wide windows. Returns at once; nothing without a window or an application context.
// For a list: showResourceShareSheet(widget, list.id, list.name, "shopping_list").
void showResourceShareSheet(QWidget* context, const QString& resourceId, const QString& resourceName,
    const QString& resourceType);

} // namespace quillmere
