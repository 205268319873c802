#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace quillmere {

class SignInButtons;

// The account page while nobody is signed in, and while a sign-in runs: the account badge, the
// invitation to sign in, the last failure in a box the user can close, and the Google and Apple
// buttons (disabled, with a ring in the Google button, while loading). A centred column at most
// 400 px wide. It only calls back; the page runs the sign-in. Owned by the account page; GUI
// thread.
class SignedOutBody final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignedOutBody)

public:
    struct Actions {
        std::function<void()> google;
        std::function<void()> apple;
        std::function<void()> closeError;
    };

    SignedOutBody(Actions actions, QWidget* parent = nullptr);

    void setState(bool loading, const std::optional<QString>& error);

    SignInButtons* buttons() const { return m_buttons; }
    // Shown only while there is an error.
    QWidget* errorBox() const { return m_errorBox; }
    QLabel* errorText() const { return m_errorText; }
    QToolButton* closeErrorButton() const { return m_closeError; }

private:
    SignInButtons* m_buttons = nullptr;
    QWidget* m_errorBox = nullptr;
    QLabel* m_errorText = nullptr;
    QToolButton* m_closeError = nullptr;
};

} // namespace quillmere
