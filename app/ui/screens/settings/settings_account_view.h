#pragma once

#include "services/account/auth_state.h"
#include "ui/widgets/painted_button.h"

namespace quillmere {

class ElidedLabel;
class NetworkImageCache;
class NetworkImageView;

// Who is signed in, at the top of the settings list: in the touch layout a card over the
// sections (avatar with the initial, name and e-mail address, chevron), in the wide layout the
// left pane's account row (a smaller avatar with the person icon, highlighted while the account
// page shows). Signed out both read "Sign in". An avatar stored as a server path is turned into
// the service's address first, as the sidebar's row does. Owned by its layout; UI thread.
class SettingsAccountView final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsAccountView)

public:
    enum class Look { Card, Row };

    SettingsAccountView(Look look, NetworkImageCache& pictures, QString apiBaseUrl, std::function<void()> action,
        QWidget* parent = nullptr);

    void setState(const AuthState& auth);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    QString titleText() const;
    QString subtitleText() const;
    // The letter drawn when there is no picture ("?" with no user); empty in the row look.
    QString initial() const { return m_initial; }
    // The picture's address, empty when none is asked for.
    QString avatarSource() const;
    NetworkImageView* avatar() const { return m_avatar; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF avatarRect() const;

    Look m_look;
    NetworkImageCache& m_pictures;
    QString m_apiBaseUrl;
    bool m_selected = false;
    QString m_initial;
    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_subtitle = nullptr;
    NetworkImageView* m_avatar = nullptr;
};

} // namespace quillmere
