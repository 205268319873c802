#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace quillmere {

class ProgressRing;

// The two sign-in buttons, full width and stacked: an outlined "Continue with Google" led by
// the letter G, and a filled "Continue with Apple", black on white in the light theme and
// white on black in the dark one. They only call back; the caller runs the sign-in. Owned by
// its parent (the More page's header, the sign-in prompt); GUI thread.
class SignInButtons final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignInButtons)

public:
    struct Look {
        int height = 46;
        int letterSize = 17; // the G
        int spacing = 8;
    };

    SignInButtons(const Look& look, std::function<void()> onGoogle, std::function<void()> onApple,
        QWidget* parent = nullptr);

    QPushButton* googleButton() const { return m_google; }
    QPushButton* appleButton() const { return m_apple; }
    // While a sign-in runs: both buttons disabled and a progress ring in place of the G.
    void setLoading(bool loading);
    // Where the desktop has no Sign in with Apple its button stays, disabled, saying so.
    void setAppleAvailable(bool available);
    bool isLoading() const { return m_loading; }
    ProgressRing* progressRing() const { return m_ring; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();

    QPushButton* m_google = nullptr;
    QPushButton* m_apple = nullptr;
    bool m_appleAvailable = true;
    QLabel* m_letter = nullptr;
    ProgressRing* m_ring = nullptr;
    int m_height = 46;
    bool m_loading = false;
};

} // namespace quillmere
