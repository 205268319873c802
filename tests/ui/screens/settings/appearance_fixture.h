#pragma once

#include "settings_screen_fixture.h"

#include "support/preference_file.h"
#include "ui/screens/settings/appearance_screen.h"
#include "ui/screens/settings/custom_theme_screen.h"
#include "ui/shell/theme_follower.h"

namespace quillmere::test {

// The shell with every built screen, the settings screen's custom theme editor as the app builds
// it, and the app's theme following the settings and the desktop's light/dark as at start-up.
class AppearanceTest : public SettingsScreenTest {
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        m_flows.customThemePage = [this](QWidget* parent) { return new CustomThemeScreen(*m_context, parent); };
        applyThemeFromContext(*m_context, *m_applier);
    }

    AppearanceScreen* openAppearance(int windowWidth = 1280, int windowHeight = 900)
    {
        m_window->resize(windowWidth, windowHeight);
        settle();
        m_router.push(routeLocation(Route::Appearance));
        settle();
        auto* screen = m_window->findChild<AppearanceScreen*>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // The editor on screen; a closed one may wait for deletion, hidden.
    CustomThemeScreen* shownEditor() const
    {
        for (CustomThemeScreen* editor : m_window->findChildren<CustomThemeScreen*>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    QVariant stored(const char* key) const { return storedOnDisk(preferenceFile(), QString::fromLatin1(key)); }

    bool appIsDark() const
    {
        return m_applier->current().brightness == Brightness::dark;
    }
};

} // namespace quillmere::test
