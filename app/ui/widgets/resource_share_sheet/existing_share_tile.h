#pragma once

#include "services/family/family_share_info.h"
#include "ui/widgets/resource_share_sheet/share_permission_options.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace quillmere {

class AppContextMenu;
class NetworkImageCache;
class PersonAvatar;

// One person who has access to a shared cookbook or list: their avatar (picture, else the
// name's first letter, else "?"), their name (else e-mail, else "Unknown"), a chip with their
// permission that opens the menu of every option, and the revoke button. While a change of
// theirs runs the chip and the button are disabled. Owned by the share sheet; GUI thread.
class ExistingShareTile final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExistingShareTile)

public:
    struct Actions {
        std::function<void(QString permission)> permissionChanged;
        std::function<void()> revoke;
    };

    ExistingShareTile(const FamilyShareInfo& share, QList<SharePermissionOption> options, Actions actions,
        NetworkImageCache& pictures, const QString& apiBaseUrl, QWidget* parent = nullptr);

    static QString titleFor(const FamilyShareInfo& share, const AppLocalizations& l10n);
    static QString letterFor(const FamilyShareInfo& share);

    void setBusy(bool busy);
    const FamilyShareInfo& share() const { return m_share; }
    PersonAvatar* avatar() const { return m_avatar; }
    QLabel* title() const { return m_title; }
    QPushButton* chip() const { return m_chip; }
    QToolButton* revokeButton() const { return m_revoke; }
    AppContextMenu* openMenu();

private:
    FamilyShareInfo m_share;
    QList<SharePermissionOption> m_options;
    Actions m_actions;
    PersonAvatar* m_avatar = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_chip = nullptr;
    QToolButton* m_revoke = nullptr;
};

} // namespace quillmere
