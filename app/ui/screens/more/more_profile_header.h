#pragma once

#include <QWidget>

class QVBoxLayout;

namespace quillmere {

class AppContext;
class CommunityStatsCard;
class ElidedLabel;
class NetworkImageView;
class SignInButtons;

// The top of the More page: the signed-in person (avatar, name, address) or "Guest" with the
// sign-in buttons, which start the real Google or Apple sign-in; "Signing in…" while one runs.
// Signed in, the community figures follow. The row opens the account page, except while a
// sign-in runs. Follows the sign-in state. Owned by the More page; UI thread.
class MoreProfileHeader final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MoreProfileHeader)

public:
    explicit MoreProfileHeader(AppContext& context, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    // The letter on the avatar, or empty when the picture or the person icon shows.
    QString initial() const { return m_initial; }
    QWidget* profileRow() const { return m_row; }
    // Null unless shown.
    SignInButtons* signInButtons() const { return m_buttons; }
    CommunityStatsCard* stats() const { return m_stats; }
    NetworkImageView* avatarPicture() const { return m_picture; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void openAccount();

    AppContext& m_context;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_row = nullptr;
    QWidget* m_avatar = nullptr;
    NetworkImageView* m_picture = nullptr;
    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_subtitle = nullptr;
    SignInButtons* m_buttons = nullptr;
    CommunityStatsCard* m_stats = nullptr;
    QString m_initial;
    bool m_loading = false;
};

} // namespace quillmere
