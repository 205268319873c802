/*
 * Checks the text that names a shortcut, the key sequence behind it and the size of the drawn
 * keycap. Labels are built from a key, an optional Shift and a widget whose window decides the
 * language; a null widget is accepted too. The finished label can then be appended to a tooltip.
 */
#include "ui/widgets/keycap.h"

#include "l10n/app_locale.h"
#include "l10n/localization_scope.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(Keycaps, LabelsNameCtrlAndShiftBeforeTheKey)
{
    struct Case {
        const char* key;
        bool shift;
        const char* label;
    };
    for (const Case& c : {Case{"K", false, "Ctrl+K"}, Case{"K", true, "Ctrl+Shift+K"},
             Case{",", false, "Ctrl+,"}, Case{"1", false, "Ctrl+1"}}) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(shortcutLabel(nullptr, QString::fromUtf8(c.key), c.shift), QString::fromUtf8(c.label));
    }
}

TEST(Keycaps, TooltipAppendsTheLabelAfterThreeSpacesOnlyWhenThereIsOne)
{
    EXPECT_EQ(withShortcut("Search", shortcutLabel(nullptr, "F")), "Search   Ctrl+F");
    // With no label the text comes back unchanged, without trailing spaces.
    EXPECT_EQ(withShortcut("Help"), "Help");
}

// The desktop names the modifier in its language; the label says what the key is called there.
TEST(Keycaps, LabelsNameTheModifierInTheWindowsLanguage)
{
    struct Case {
        const char* code;
        const char* label;
    };
    // German is the case that differs, with Strg; Japanese keeps Ctrl, so a changed language does
    // not by itself change the modifier's name.
    for (const Case& c : {Case{"en", "Ctrl+K"}, Case{"de", "Strg+K"}, Case{"ja", "Ctrl+K"}}) {
        SCOPED_TRACE(c.code);
        QWidget window;
        auto* scope = new LocalizationScope(&window);
        scope->setLocale(AppLocale(QString::fromUtf8(c.code)));
        // The label is requested for a child, so the locale must be looked up through the window
        // that holds it.
        QWidget* inside = new QWidget(&window);
        EXPECT_EQ(shortcutLabel(inside, QStringLiteral("K")), QString::fromUtf8(c.label));
    }
    // In English it is exactly what the desktop's own key names give.
    EXPECT_EQ(shortcutLabel(nullptr, QStringLiteral("K")), primaryShortcut(Qt::Key_K).toString(QKeySequence::NativeText));
}

TEST(Keycaps, PrimaryShortcutIsTheKeyWithCtrlAlone)
{
    // Key sequences are compared here instead of display text, so the result does not depend on a
    // language.
    EXPECT_EQ(primaryShortcut(Qt::Key_K), QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_EQ(primaryShortcut(Qt::Key_Comma), QKeySequence(QStringLiteral("Ctrl+,")));
}

TEST(Keycaps, CompactCapIsSmallerThanTheNormalOne)
{
    // Both caps carry the same text, so any difference in size comes from the compact flag.
    const Keycap normal("Esc");
    const Keycap compact("Esc", true);
    EXPECT_LT(compact.sizeHint().height(), normal.sizeHint().height());
    EXPECT_LT(compact.sizeHint().width(), normal.sizeHint().width());
}

} // namespace
} // namespace quillmere
