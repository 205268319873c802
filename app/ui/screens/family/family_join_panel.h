#pragma once

#include "services/family/family_info.h"
#include "services/family/invite_error_kind.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace quillmere {

class AppLocalizations;
class NetworkImageCache;
class PersonAvatar;
class ProgressRing;

// What a button of the family join page does.
enum class FamilyJoinAction { none, join, signIn, signInAgain, close, openFamily, tryAnother, goHome, retry };

// The state of the join page that decides its face.
struct FamilyJoinState {
    QString code;
    bool needsSignIn = false;
    bool unsupported = false;
    bool joining = false;
    std::optional<FamilyInvitePreview> preview;
    std::optional<InviteErrorKind> error;
};

// One face of the join page: an icon or the owner's avatar, the texts and up to two buttons.
struct FamilyJoinFace {
    QString icon;                     // a resource path; empty when the avatar shows
    std::optional<QString> avatarUrl; // set: the avatar shows (an empty link: the family icon on it)
    QString title;
    QString message;
    QString detail;
    QString primaryLabel;
    FamilyJoinAction primary = FamilyJoinAction::none;
    bool primaryEnabled = true;
    bool primaryBusy = false;
    QString secondaryLabel;
    FamilyJoinAction secondary = FamilyJoinAction::none;
    bool secondaryEnabled = true;
};

// The first rule of the page's table that applies: sign-in, no preview, already a member, in
// another family, full, the invitation, then the errors. Pure.
FamilyJoinFace familyJoinFace(const FamilyJoinState& state, const AppLocalizations& l10n);

// The panel that shows one face, top to bottom: avatar or icon, title, message, detail, a gap,
// the filled primary button (a spinner in place of its label while busy) and the text button
// under it; absent parts are left out. Owned by the join page; GUI thread.
class FamilyJoinPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FamilyJoinPanel)

public:
    FamilyJoinPanel(const FamilyJoinFace& face, std::function<void(FamilyJoinAction)> act, NetworkImageCache& pictures,
        const QString& apiBaseUrl, QWidget* parent = nullptr);

    const FamilyJoinFace& face() const { return m_face; }
    QLabel* iconLabel() const { return m_icon; }
    PersonAvatar* avatar() const { return m_avatar; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* messageLabel() const { return m_message; }
    QLabel* detailLabel() const { return m_detail; }
    QPushButton* primaryButton() const { return m_primary; }
    QPushButton* secondaryButton() const { return m_secondary; }
    ProgressRing* spinner() const { return m_spinner; }

private:
    FamilyJoinFace m_face;
    QLabel* m_icon = nullptr;
    PersonAvatar* m_avatar = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_detail = nullptr;
    QPushButton* m_primary = nullptr;
    QPushButton* m_secondary = nullptr;
    ProgressRing* m_spinner = nullptr;
};

} // namespace quillmere
