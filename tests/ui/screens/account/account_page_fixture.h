#pragma once

#include "../../account_shell_fixture.h"

#include "router/route_table.h"
#include "support/await_task.h"
#include "ui/screens/account/account_screen.h"
#include "ui/screens/account/signed_in_body.h"
#include "ui/widgets/adaptive_sheet.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quillmere::test {

// The account page in the shell over the fake service. Signing in goes through the app's own
// AuthNotifier with a token the fake minted, so the page's requests carry a live session.
class AccountPageTest : public AccountShellTest {
protected:
    AccountScreen* openAccount(int width = 1200)
    {
        // From home, so that the page's "back one page" has somewhere to go.
        go(routeLocation(Route::Home));
        return open<AccountScreen>(routeLocation(Route::Account), width);
    }

    void signIn(const QString& userId = QStringLiteral("u1"))
    {
        auto restoring = m_context->auth().restoreFromTransfer(Secret(m_account.fake.mintToken(userId)));
        ASSERT_TRUE(await(std::move(restoring)));
        settle();
        AppSnackbar::dismiss(); // the shell's "Signed in as" toast
        settle();
    }

    SignedInBody* signedInPage(int width = 1200)
    {
        signIn();
        AccountScreen* screen = openAccount(width);
        return screen ? screen->signedInBody() : nullptr;
    }

    // The content of the sheet on screen; a finished sheet is hidden until it is deleted.
    template <typename Content>
    Content* openSheetContent() const
    {
        settle();
        return shownContent<Content>();
    }

    template <typename Content>
    Content* shownContent() const
    {
        for (Content* content : m_window->findChildren<Content*>()) {
            if (content->isVisible())
                return content;
        }
        return nullptr;
    }

    // Whether the sheet has gone from the screen.
    template <typename Content>
    bool sheetClosed() const
    {
        return waitUntil([this] { return shownContent<Content>() == nullptr; });
    }

    bool toastSays(const QString& text) const
    {
        return waitUntil([this, &text] { return toastText() == text; });
    }

    static QJsonObject jsonObject(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

    QString toastText() const { return AppSnackbar::current() ? AppSnackbar::current()->message() : QString(); }
};

} // namespace quillmere::test
