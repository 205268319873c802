#pragma once

#include "services/account/auth_user.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

class QPushButton;

namespace quillmere {

class AppContext;
class ElidedLabel;
class ProfileAvatar;

// The top of the signed-in account page: the picture (tap: choose or remove it), the display
// name with a pencil (tap: the name sheet) and the e-mail address. Changes go through
// AuthNotifier::updateProfile, whose new user the page hands back through setUser. Busy while a
// picture is uploaded or removed; the name row stays usable then. Owned by the account page's
// body; GUI thread.
class ProfileHeader final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProfileHeader)

public:
    ProfileHeader(AppContext& context, const AuthUser& user, QWidget* parent = nullptr);

    void setUser(const AuthUser& user);
    const AuthUser& user() const { return m_user; }

    // The first character of the display name in upper case, or "?" when it is empty.
    static QString avatarFallback(const AuthUser& user);

    ProfileAvatar* avatar() const { return m_avatar; }
    QPushButton* nameRow() const { return m_nameRow; }
    QString nameText() const;
    QString emailText() const;
    bool isBusy() const { return m_busy; }

    void showEditNameSheet();
    void showAvatarSheet();

private:
    QCoro::Task<> saveName(QString name);
    QCoro::Task<> pickAvatarFromLibrary();
    QCoro::Task<> removeAvatar();
    QCoro::Task<> changePicture(bool remove);
    void setBusy(bool busy);

    AppContext& m_context;
    AuthUser m_user;
    ProfileAvatar* m_avatar = nullptr;
    QPushButton* m_nameRow = nullptr;
    ElidedLabel* m_name = nullptr;
    ElidedLabel* m_email = nullptr;
    bool m_busy = false;
};

} // namespace quillmere
