#pragma once

#include <QWidget>

class QVBoxLayout;

namespace quillmere {

class AppContext;
class SignedInBody;
class SignedOutBody;

// The page of "/settings/account": where the user signs in and, signed in, manages the account.
// It holds no data of its own and follows AuthNotifier's state: a user with a token shows the
// signed-in body (kept while the same user stays signed in, so its cards keep their state),
// anything else the signed-out body with the loading flag and the error. An error the state
// still holds while signed in is not shown. Owned by the router view; UI thread.
class AccountScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccountScreen)

public:
    explicit AccountScreen(AppContext& context, QWidget* parent = nullptr);

    // Exactly one of the two is non-null.
    SignedOutBody* signedOutBody() const { return m_signedOut; }
    SignedInBody* signedInBody() const { return m_signedIn; }

private:
    void refresh();

    AppContext& m_context;
    QVBoxLayout* m_layout = nullptr;
    SignedOutBody* m_signedOut = nullptr;
    SignedInBody* m_signedIn = nullptr;
};

} // namespace quillmere
