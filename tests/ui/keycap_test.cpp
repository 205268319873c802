#include "ui/widgets/keycap.h"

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
        EXPECT_EQ(shortcutLabel(QString::fromUtf8(c.key), c.shift), QString::fromUtf8(c.label));
    }
}

TEST(Keycaps, TooltipAppendsTheLabelAfterThreeSpacesOnlyWhenThereIsOne)
{
    EXPECT_EQ(withShortcut("Search", shortcutLabel("F")), "Search   Ctrl+F");
    EXPECT_EQ(withShortcut("Help"), "Help");
}

TEST(Keycaps, PrimaryShortcutIsTheKeyWithCtrlAlone)
{
    EXPECT_EQ(primaryShortcut(Qt::Key_K), QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_EQ(primaryShortcut(Qt::Key_Comma), QKeySequence(QStringLiteral("Ctrl+,")));
}

TEST(Keycaps, CompactCapIsSmallerThanTheNormalOne)
{
    const Keycap normal("Esc");
    const Keycap compact("Esc", true);
    EXPECT_LT(compact.sizeHint().height(), normal.sizeHint().height());
    EXPECT_LT(compact.sizeHint().width(), normal.sizeHint().width());
}

} // namespace
} // namespace quillmere
