#pragma once

#include "settings_screen_fixture.h"

#include "support/preference_file.h"

namespace quillmere::test {

// The shell with every built screen over a fresh preference file, for the pages that only show
// and store preferences.
class PreferencePageTest : public SettingsScreenTest {
protected:
    template <typename Page>
    Page* openPage(Route route, int windowWidth = 700, int windowHeight = 900)
    {
        m_window->resize(windowWidth, windowHeight);
        settle();
        m_router.push(routeLocation(route));
        settle();
        auto* page = m_window->findChild<Page*>();
        EXPECT_NE(page, nullptr);
        return page;
    }

    QVariant stored(const char* key) const { return storedOnDisk(preferenceFile(), QString::fromLatin1(key)); }

    // The keys a case expects on disk, an invalid value for a key that must not be there.
    void expectStored(const std::vector<std::pair<const char*, QVariant>>& keys) const
    {
        for (const auto& [key, value] : keys)
            EXPECT_EQ(stored(key), value) << key;
    }

    static QVariant text(const char* value) { return QVariant(QString::fromLatin1(value)); }
};

} // namespace quillmere::test
