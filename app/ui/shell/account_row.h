#pragma once

#include "services/account/auth_state.h"
#include "providers/sync_state.h"

#include "ui/shell/sidebar_button.h"
#include <QDateTime>

#include <functional>

namespace quillmere {

class AppLocalizations;
class NetworkImageCache;
class NetworkImageView;
class ToolbarIconButton;

// The status line under the account name: sign-in hint, running sync, or the age of the last
// sync (minutes, then hours, then the date).
QString syncLine(const AppLocalizations& l10n, const AuthState& auth, const SyncState& sync, const QDateTime& now);
// The name on the account row: the user's display name (or "Account") when signed in, else "Sign in".
QString accountName(const AppLocalizations& l10n, const AuthState& auth);
// The letter on the avatar: the first character of a signed-in user's name, upper case; empty
// when signed out or the name is empty (the person icon shows instead).
QString avatarInitial(const AuthState& auth, const QString& name);

// The avatar's link: the signed-in user's avatar resolved on the service, or empty when signed
// out or the user has none.
QString avatarLink(const AuthState& auth, const QString& apiBaseUrl);

// The bottom row of the sidebar: avatar, name, sync line and the small menu button. A press
// opens the account page; the menu button opens the account menu. An avatar picture comes
// through the network picture cache; while it loads or when it fails the tinted circle stays
// empty. Owned by the sidebar; GUI thread.
class AccountRow final : public SidebarButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountRow)

public:
    AccountRow(NetworkImageCache& pictures, std::function<void()> onOpenAccount,
        std::function<void(QWidget* anchor)> onMenu, QWidget* parent = nullptr);

    void setState(const QString& name, const QString& status, const QString& initial, bool syncing);
    // An empty link shows the initial or the person icon instead.
    void setAvatarLink(const QString& link);
    void setCollapsed(bool collapsed);
    void setSelected(bool selected);

    QString name() const { return m_name; }
    QString status() const { return m_status; }
    QString initial() const { return m_initial; }
    bool isCollapsed() const { return m_collapsed; }
    bool isSelected() const { return m_selected; }
    ToolbarIconButton* menuButton() const { return m_menuButton; }
    // The avatar picture, or none while the row shows an initial or the icon.
    NetworkImageView* avatar() const { return m_avatar; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    QRect avatarRect() const;

    NetworkImageCache& m_pictures;
    QString m_name;
    QString m_status;
    QString m_initial;
    bool m_syncing = false;
    bool m_collapsed = false;
    bool m_selected = false;
    ToolbarIconButton* m_menuButton = nullptr;
    NetworkImageView* m_avatar = nullptr;
};

} // namespace quillmere
