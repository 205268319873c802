#pragma once

#include "services/family/family_info.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace quillmere {

class ElidedLabel;
class NetworkImageCache;
class PersonAvatar;

// The family face of the family page: the header card with the role and the count of members
// over the limit, the invite card (or the full card), the members with their remove buttons,
// and the owner's or the others' buttons, all as the role table allows. It only shows; every
// action goes to the page. Owned by the family page; GUI thread.
class FamilyView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FamilyView)

public:
    struct Actions {
        std::function<void()> invite;
        std::function<void()> copyCode;
        std::function<void()> copyLink;
        std::function<void()> regenerateCode;
        std::function<void(FamilyMemberInfo)> remove;
        std::function<void()> rename;
        std::function<void()> deleteFamily;
        std::function<void()> leave;
    };
    struct Viewer {
        std::optional<QString> userId;
        std::optional<QString> lastReadOwnerId; // the owner of the family the service last read
    };
    struct MemberRow {
        FamilyMemberInfo member;
        PersonAvatar* avatar = nullptr;
        ElidedLabel* name = nullptr;
        QLabel* you = nullptr;   // null on others' rows
        QLabel* owner = nullptr; // the OWNER badge; null on others' rows
        QLabel* email = nullptr;
        QToolButton* remove = nullptr; // null where the rule shows none
    };

    FamilyView(const FamilyInfo& family, Viewer viewer, Actions actions, NetworkImageCache& pictures, const QString& apiBaseUrl,
        QWidget* parent = nullptr);

    // While an action runs every button of the view is disabled, so a second press sends nothing.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    QLabel* nameLabel() const { return m_name; }
    QLabel* roleBadge() const { return m_role; }
    QProgressBar* bar() const { return m_bar; }
    QLabel* countLabel() const { return m_count; }
    QLabel* seatsLabel() const { return m_seats; }
    QWidget* inviteCard() const { return m_inviteCard; }
    QLabel* aloneHint() const { return m_alone; }
    QLabel* codeLabel() const { return m_code; }
    QWidget* fullCard() const { return m_fullCard; }
    QLabel* fullBody() const { return m_fullBody; }
    const QList<MemberRow>& memberRows() const { return m_rows; }
    // Each null when the role has no such button.
    QPushButton* inviteButton() const { return m_inviteButton; }
    QToolButton* copyCodeButton() const { return m_copyCode; }
    QPushButton* copyLinkButton() const { return m_copyLink; }
    QPushButton* regenerateButton() const { return m_regenerate; }
    QPushButton* renameButton() const { return m_rename; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* leaveButton() const { return m_leave; }

private:
    QWidget* card(const QString& name, const QColor& tint);
    QWidget* headerCard(const FamilyInfo& family);
    QWidget* inviteCardFor(const FamilyInfo& family, const Viewer& viewer);
    QWidget* fullCardFor(const FamilyInfo& family);
    QWidget* membersCard(const FamilyInfo& family, const Viewer& viewer, NetworkImageCache& pictures, const QString& apiBaseUrl);
    QPushButton* button(const QString& name, const QString& icon, const QString& text, int look);

    Actions m_actions;
    bool m_busy = false;
    QLabel* m_name = nullptr;
    QLabel* m_role = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_seats = nullptr;
    QWidget* m_inviteCard = nullptr;
    QLabel* m_alone = nullptr;
    QLabel* m_code = nullptr;
    QWidget* m_fullCard = nullptr;
    QLabel* m_fullBody = nullptr;
    QList<MemberRow> m_rows;
    QPushButton* m_inviteButton = nullptr;
    QToolButton* m_copyCode = nullptr;
    QPushButton* m_copyLink = nullptr;
    QPushButton* m_regenerate = nullptr;
    QPushButton* m_rename = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_leave = nullptr;
};

} // namespace quillmere
