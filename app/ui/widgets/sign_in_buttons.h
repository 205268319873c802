#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace quillmere {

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

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();

    QPushButton* m_google = nullptr;
    QPushButton* m_apple = nullptr;
    int m_height = 46;
};

} // namespace quillmere
