#pragma once

#include "theme/bundled_assets.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <gtest/gtest.h>

#include <memory>

namespace quillmere::test {

// Gives a test a theme applier on the test program's application and puts the application's
// palette, style sheet, font and theme back afterwards, so widget tests do not leak looks.
class ThemedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_palette = QApplication::palette();
        m_font = QApplication::font();
        m_styleSheet = qApp->styleSheet();
        static const bool fontsLoaded = !BundledAssets::loadFonts().isEmpty();
        EXPECT_TRUE(fontsLoaded);
        m_applier = std::make_unique<ThemeApplier>(*qApp);
    }

    void TearDown() override
    {
        m_applier.reset();
        detachTheme(qApp);
        qApp->setStyleSheet(m_styleSheet);
        QApplication::setPalette(m_palette);
        QApplication::setFont(m_font);
    }

    void apply(AppColorTheme theme, ThemeMode mode)
    {
        ThemeSettings settings;
        settings.appTheme = theme;
        settings.themeMode = mode;
        m_applier->setSettings(settings);
    }

    std::unique_ptr<ThemeApplier> m_applier;

private:
    QPalette m_palette;
    QFont m_font;
    QString m_styleSheet;
};

} // namespace quillmere::test
