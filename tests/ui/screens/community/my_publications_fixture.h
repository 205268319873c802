#pragma once

#include "../share/share_ui_fixture.h"

#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "services/community/community_service.h"
#include "support/fake_service/fake_community_store.h"
#include "support/screenshot.h"
#include "ui/widgets/adaptive_sheet.h"

#include <QJsonDocument>
#include <QPushButton>

namespace quillmere::test {

// The shell over the fake service for the user's publications and the feed's filter sheet:
// Ann (u1) owns what `own` adds; sheets and dialogs left open are closed at the end.
class CommunityPageTest : public ShareUiTest {
protected:
    void TearDown() override
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>())
            sheet->finish();
        settle();
        ShareUiTest::TearDown();
    }

    QString own(const QString& title, const std::function<void(FakePublication&)>& more = {})
    {
        FakePublication p;
        p.ownerId = QStringLiteral("u1");
        p.title = title;
        p.createdAtMs = kNowMs - 3LL * 24 * 3600 * 1000;
        if (more)
            more(p);
        m_owned.append(m_account.fake.community().add(p));
        return m_owned.last();
    }

    // Removes what `own` added, as its owner would (signed in).
    void clearOwned()
    {
        for (const QString& id : std::as_const(m_owned))
            static_cast<void>(await(m_context->community().unpublish(id)));
        m_owned.clear();
    }

    void addListed(const char* json)
    {
        m_account.fake.addPublication(QStringLiteral("u1"), QJsonDocument::fromJson(QByteArray(json)).object());
    }

    void setSources(const char* json)
    {
        ASSERT_TRUE(m_context->preferences()
                        .write(PreferenceChange::set(QLatin1String(CommunityService::kPublishSourcesKey), QString::fromUtf8(json)))
                        .ok);
    }

    std::optional<QString> sources() const
    {
        return m_context->preferences().readString(QLatin1String(CommunityService::kPublishSourcesKey)).value;
    }

    // The visible button of that name (a closed dialog may linger until it is deleted).
    QPushButton* button(const char* name) const
    {
        for (QPushButton* found : m_window->findChildren<QPushButton*>(QString::fromLatin1(name))) {
            if (found->isVisible())
                return found;
        }
        return nullptr;
    }

    // Clicks the visible button of that name once it shows.
    void press(const char* name)
    {
        ASSERT_TRUE(waitUntil([&] { return button(name) != nullptr; })) << name;
        button(name)->click();
        settle();
    }

    // The page of that type that is shown (one left by the last visit may linger).
    template <typename Screen>
    Screen* shown() const
    {
        for (Screen* screen : m_window->findChildren<Screen*>()) {
            if (screen->isVisible())
                return screen;
        }
        return nullptr;
    }

    QStringList m_owned;

    int calls(QByteArrayView method, QStringView path) const { return m_account.fake.callCount(method, path); }
};

} // namespace quillmere::test
