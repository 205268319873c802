/*
 * Checks the tag rules of community publications without any service: sanitizeCommunityTag turns
 * typed text into a storable tag, and CommunityTagSelection keeps the chosen tags in order, up to
 * five. A custom tag goes through the sanitizer before it is compared or stored. The selection
 * also holds a generation number, which decides whether a list handed in by its owner replaces the
 * current choice.
 */
#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "services/community/community_tag_selection.h"

namespace quillmere {

using Outcome = CommunityTagSelection::CustomOutcome;

TEST(CommunityTagSanitizer, MakesTypedTextStorableOneHyphenPerCharacter)
{
    struct Case {
        const char* typed;
        const char* tag;
    };
    // Trimming comes first and replacing second: " Gluten Free! " loses its outer spaces and then
    // becomes "gluten-free-", where the other order would leave a hyphen in front as well. A
    // trailing hyphen made from punctuation stays.
    const Case cases[] = {
        {"Spicy Thai", "spicy-thai"},
        {"Crème brûlée", "cr-me-br-l-e"},
        {" BBQ! ", "bbq-"},
        {" Gluten Free! ", "gluten-free-"},
        {"Vegan", "vegan"},
        {"   ", ""},
        {"", ""},
        {"🍜ramen", "-ramen"},       // one code point, one hyphen, though two UTF-16 units
        {"a--b", "a--b"},            // runs are kept
        {"ÄÖ_9", "---9"},
        {"\tTab\n", "tab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(sanitizeCommunityTag(QString::fromUtf8(c.typed)), QString::fromUtf8(c.tag));
    }
}

TEST(CommunityTagSelection, TogglesUpToFiveAndRefusesTheSixth)
{
    CommunityTagSelection selection;
    for (const char* tag : {"vegan", "keto", "soups", "salads", "drinks"})
        EXPECT_TRUE(selection.toggle(QString::fromLatin1(tag)));
    EXPECT_TRUE(selection.atLimit());
    EXPECT_EQ(selection.counterText(), QStringLiteral("5/5 tags selected"));
    EXPECT_FALSE(selection.toggle(QStringLiteral("baking")));
    EXPECT_EQ(selection.addCustom(QStringLiteral("extra")), Outcome::AtLimit);
    EXPECT_EQ(selection.tags().size(), 5);
    // A chosen one is still removed at the limit.
    EXPECT_TRUE(selection.toggle(QStringLiteral("keto")));
    EXPECT_EQ(selection.tags(), (QStringList{"vegan", "soups", "salads", "drinks"}));
    EXPECT_EQ(selection.counterText(), QStringLiteral("4/5 tags selected"));
}

TEST(CommunityTagSelection, AddsCustomTagsOnceAndReportsWhyNot)
{
    CommunityTagSelection selection(QStringList{QStringLiteral("vegan")});
    // The comparison uses the sanitized form, so "Vegan" meets the stored "vegan", and "spicy
    // thai" below meets "spicy-thai".
    EXPECT_EQ(selection.addCustom(QStringLiteral("Vegan")), Outcome::AlreadySelected);
    EXPECT_EQ(selection.addCustom(QStringLiteral("  ")), Outcome::Empty);
    EXPECT_EQ(selection.addCustom(QStringLiteral("Spicy Thai")), Outcome::Added);
    EXPECT_EQ(selection.addCustom(QStringLiteral("spicy thai")), Outcome::AlreadySelected);
    EXPECT_EQ(selection.tags(), (QStringList{"vegan", "spicy-thai"}));
}

TEST(CommunityTagSelection, KeepsALongerListHandedInAndOnlyLetsItShrink)
{
    // The constructor does not cut a list above the limit. With seven tags both ways of adding are
    // refused, and after one removal the six left are still over five.
    const QStringList seven{"a", "b", "c", "d", "e", "f", "g"};
    CommunityTagSelection selection(seven);
    EXPECT_FALSE(selection.toggle(QStringLiteral("vegan")));
    EXPECT_EQ(selection.addCustom(QStringLiteral("x")), Outcome::AtLimit);
    EXPECT_TRUE(selection.toggle(QStringLiteral("a")));
    EXPECT_EQ(selection.tags().size(), 6);
}

TEST(CommunityTagSelection, FollowsTheOwnersListOnlyUnderANewGeneration)
{
    // follow compares generations, not lists: under 1 again it returns false and keeps "keto", and
    // under 2 it takes both the new list and the new number.
    CommunityTagSelection selection(QStringList{QStringLiteral("vegan")}, 1);
    selection.toggle(QStringLiteral("keto"));
    // The owner redraws with the list it had: same generation, the chooser's state stays.
    EXPECT_FALSE(selection.follow(QStringList{QStringLiteral("vegan")}, 1));
    EXPECT_EQ(selection.tags(), (QStringList{"vegan", "keto"}));
    // The owner starts over (another publication, a reset): a new generation replaces it.
    EXPECT_TRUE(selection.follow(QStringList{QStringLiteral("soups")}, 2));
    EXPECT_EQ(selection.tags(), QStringList{QStringLiteral("soups")});
    EXPECT_EQ(selection.generation(), 2u);
}

} // namespace quillmere
