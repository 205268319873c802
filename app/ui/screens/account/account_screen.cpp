/*
 * Keeps one of two bodies under the page header, chosen by the auth state. The constructor lays
 * out the header, subscribes refresh() to the state and calls it once itself; after that each
 * state change runs through refresh(). That method updates the body on show when it still fits,
 * otherwise retires it and adds the other to the same layout.
 */
#include "ui/screens/account/account_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "ui/screens/account/signed_in_body.h"
#include "ui/screens/account/signed_out_body.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/sign_in_buttons.h"

#include <QVBoxLayout>

namespace quillmere {

namespace {

// A body may be the one whose action changed the state (sign-out runs inside its card), so it
// goes once the event has returned.
void retire(QWidget* body)
{
    if (!body)
        return;
    // Deletion waits for the event loop, so the old body is hidden now; a hidden widget takes no
    // room in the layout beside its successor.
    body->hide();
    body->deleteLater();
}

} // namespace

AccountScreen::AccountScreen(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("accountScreen"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    PageHeader::Parts parts;
    parts.title = contextCatalogue(parent ? static_cast<QObject*>(parent) : this)->accountTitle();
    m_layout->addWidget(new PageHeader(std::move(parts), this));
    watch(m_context.auth().state(), this, [this](const AuthState&) { refresh(); });
    // Fills the page from the current state, so one body exists before the constructor returns.
    refresh();
}

void AccountScreen::refresh()
{
    const AuthState& state = m_context.auth().value();
    if (state.isSignedIn()) {
        if (m_signedIn && m_signedIn->userId() == state.user->id) {
            m_signedIn->setUser(*state.user);
            return;
        }
        // Another account gets fresh cards.
        retire(m_signedOut);
        // The retired body is still alive at this point but about to go, so the raw pointer is
        // cleared with it.
        m_signedOut = nullptr;
        retire(m_signedIn);
        m_signedIn = new SignedInBody(m_context, *state.user, this);
        m_layout->addWidget(m_signedIn, 1);
        return;
    }
    retire(m_signedIn);
    m_signedIn = nullptr;
    // The signed-out body survives changes of the loading flag and error; it is built only when
    // coming from the signed-in body or at the start.
    if (!m_signedOut) {
        AuthNotifier& auth = m_context.auth();
        m_signedOut = new SignedOutBody({[&auth] { auth.signInWithGoogle(); }, [&auth] { auth.signInWithApple(); },
                                            [&auth] { auth.clearError(); }},
            this);
        m_signedOut->buttons()->setAppleAvailable(auth.appleSignInAvailable());
        m_layout->addWidget(m_signedOut, 1);
    }
    m_signedOut->setState(state.isLoading, state.error);
}

} // namespace quillmere

#include "moc_account_screen.cpp"
