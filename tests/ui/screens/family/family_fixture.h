#pragma once

#include "../share/share_ui_fixture.h"

#include "services/family/family_service.h"
#include "support/screenshot.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_context_scope.h"
#include "ui/widgets/sign_in_buttons.h"

#include <QPushButton>

namespace quillmere::test {

// The shell over the fake service for the family pages and the share sheet: the fake's people
// are u1 Ann and u2 Ben; sheets left open are closed at the end.
class FamilyTest : public ShareUiTest {
protected:
    void SetUp() override
    {
        ShareUiTest::SetUp();
        AppContextScope::attach(m_window.get(), *m_context);
    }

    void TearDown() override
    {
        closeSheets();
        ShareUiTest::TearDown();
    }

    void closeSheets()
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>())
            sheet->finish();
        settle();
    }

    AdaptiveSheet* visibleSheet() const
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>()) {
            if (sheet->isVisible())
                return sheet;
        }
        return nullptr;
    }

    template <typename Content>
    Content* sheetContent() const
    {
        AdaptiveSheet* sheet = visibleSheet();
        return sheet ? sheet->findChild<Content*>() : nullptr;
    }

    // Answers the sign-in prompt shown with the Google button, which signs in u1.
    void signInThroughPrompt()
    {
        ASSERT_TRUE(waitUntil([this] { return sheetContent<SignInButtons>() != nullptr; }));
        sheetContent<SignInButtons>()->googleButton()->click();
        ASSERT_TRUE(waitUntil([this] { return m_context->authService().isSignedIn(); }));
        m_account.finishBrowsing();
    }

    // Ann owns "Home" with Ben and whoever else is given; gives the invite code.
    QString annsFamily(const QList<FakeFamilyStore::Person>& others = {}, int maxMembers = 5)
    {
        QList<FakeFamilyStore::Person> members{m_account.fake.person(QStringLiteral("u2"))};
        members.append(others);
        return m_account.fake.families().addFamily(QStringLiteral("Home"), m_account.fake.person(QStringLiteral("u1")),
            members, maxMembers);
    }

    static FakeFamilyStore::Person someone(const QString& id, const QJsonValue& name, const QJsonValue& email = {})
    {
        return FakeFamilyStore::Person{id, name, email, QJsonValue::Null};
    }

    int calls(QByteArrayView method, QStringView path) const { return m_account.fake.callCount(method, path); }
};

} // namespace quillmere::test
