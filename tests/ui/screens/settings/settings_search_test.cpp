/*
 * Checks which settings rows a search query leaves, in the touch and the wide layout and in three
 * languages. Each case types its query once at 700, compares the rows, then widens the same window
 * to 1280 and expects the query and its result to carry over. Two further tests cover clearing the
 * query and the matching rule on its own, called directly without the screen.
 */
#include "settings_screen_fixture.h"

#include "support/param_name.h"
#include "ui/screens/settings/settings_account_view.h"
#include "ui/screens/settings/settings_pane.h"
#include "ui/shell/nav_row.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace settings_search_test {

using E = SettingsEntryId;
using S = SettingsSectionId;

// Both lists are compared as whole vectors, so their order matters. Two empty lists mean that the
// no-match view is expected.
struct SearchCase {
    const char* name;
    const char* language;
    const char* query;
    std::vector<E> entries;   // the rows left, in page order
    std::vector<S> sections;  // the wide layout's section rows left
};

class SettingsSearch : public SettingsScreenTest, public ::testing::WithParamInterface<SearchCase> {
protected:
    // Overrides the shell fixture's language, so each case runs in its own one.
    QString language() const override { return QString::fromLatin1(GetParam().language); }
};

TEST_P(SettingsSearch, TheQueryLeavesTheEntriesItMatchesInBothLayouts)
{
    const SearchCase& c = GetParam();
    SettingsScreen* screen = open(700);
    ASSERT_FALSE(screen->isWide());
    typeQuery(screen, QString::fromUtf8(c.query));
    EXPECT_EQ(shownEntries(screen), c.entries);
    // The account card shows only while the query is empty.
    EXPECT_FALSE(screen->touchLayout()->accountCard()->isVisibleTo(screen));
    // The no-match view has to show exactly when no entry is left, so this line covers both
    // outcomes.
    EXPECT_EQ(screen->touchLayout()->noMatchView()->isVisibleTo(screen), c.entries.empty());

    // The query survives the change of layout.
    m_window->resize(1280, 800);
    settle();
    ASSERT_TRUE(screen->isWide());
    // The wide layout has a search field of its own, so equal text shows that the query was handed
    // over.
    EXPECT_EQ(screen->twoPane()->searchField()->text(), QString::fromUtf8(c.query));
    std::vector<S> rows;
    // Collects the section rows still visible, in the order the view lists them, for the
    // comparison with the case.
    for (const auto& [id, row] : screen->twoPane()->sectionRows()) {
        if (row->isVisibleTo(screen))
            rows.push_back(id);
        EXPECT_FALSE(row->isSelected()) << "a query leaves no row highlighted";
    }
    EXPECT_EQ(rows, c.sections);
    if (c.entries.empty()) {
        // The pane swaps its whole content: the no-match view for an empty result, otherwise the
        // page of sections with the matching entries.
        EXPECT_EQ(screen->twoPane()->pane()->content(), screen->twoPane()->noMatchView());
    } else {
        EXPECT_EQ(screen->twoPane()->pane()->content(), screen->twoPane()->sectionsPage());
        EXPECT_EQ(shownEntries(screen), c.entries);
    }
}

// The query is matched as one piece, so "metric units" finds nothing although "METRIC" alone finds
// Measurements. English keywords still work in German, while "categories" without its accent
// misses the French title. "household" leaves neither an entry nor a section, whereas "invite"
// leaves Family in both lists.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsSearch,
    ::testing::Values(SearchCase{"SpacesAroundTagsAreTrimmed", "en", " tags ", {E::ManageTags}, {S::Manage}},
        SearchCase{"CaseIsIgnoredForKeywords", "en", "METRIC", {E::Measurements}, {S::Recipes}},
        SearchCase{"APartOfASectionTitle", "en", "notif", {E::Notifications}, {S::Notifications}},
        SearchCase{"WordsAreNotSplit", "en", "metric units", {}, {}},
        SearchCase{"AccentsAreNotFoldedInFrench", "fr", "categories", {}, {}},
        SearchCase{"TheAccentedFrenchTitleMatches", "fr", "catégories", {E::ManageCategories}, {S::Manage}},
        SearchCase{"KeywordsStayEnglishInGerman", "de", "allergy", {E::Allergies}, {S::Recipes}},
        SearchCase{"HouseholdPassesTheFamilyGateButNotItsEntry", "en", "household", {}, {}},
        SearchCase{"InviteShowsTheFamilySection", "en", "invite", {E::Family}, {S::Family}},
        SearchCase{"AboutShowsOnlyTheAboutSection", "en", "about", {E::About}, {S::About}},
        SearchCase{"VersionShowsOnlyTheAboutSection", "en", "version", {E::About}, {S::About}},
        SearchCase{"NoMatch", "en", "zzz", {}, {}}),
    ParamName());

TEST_F(SettingsScreenTest, AnEmptyQueryShowsTheAccountCardAndEveryEntry)
{
    SettingsScreen* screen = open(390);
    EXPECT_TRUE(screen->touchLayout()->accountCard()->isVisibleTo(screen));
    // The touch layout shows all sections on one page, so with no query its rows equal the full
    // list.
    EXPECT_EQ(shownEntries(screen), allSettingsEntries());
    typeQuery(screen, QStringLiteral("tags"));
    EXPECT_EQ(shownEntries(screen), std::vector<E>{E::ManageTags});
    // The clear button empties the query.
    screen->touchLayout()->searchField()->clearButton()->click();
    settle();
    // The query itself is checked as well as the rows, so clearing only the field's text would not
    // be enough.
    EXPECT_TRUE(screen->query().isEmpty());
    EXPECT_EQ(shownEntries(screen), allSettingsEntries());
}

TEST_F(SettingsScreenTest, TheSearchRuleMatchesTitleThenKeywordsAsOnePiece)
{
    struct Case {
        const char* query;
        const char* title;
        const char* keywords;
        bool matches;
    };
    // "imp" is not in the title Measurements but is part of "imperial" in the keywords, so it
    // matches. "metric units" fails because that exact text is in neither string. "MESURES"
    // matches whatever its case, yet "mesurés" does not, since accents count. The empty query
    // matches everything.
    for (const Case& c : {Case{"", "Theme", "", true}, Case{"them", "Theme", "", true}, Case{"imp", "Measurements", "metric imperial", true},
             Case{"metric units", "Measurements", "metric imperial", false}, Case{"mesurés", "Mesures", "", false},
             Case{"MESURES", "Mesures", "", true}}) {
        // Names the query in a failure message, as all cases share one assertion.
        SCOPED_TRACE(c.query);
        EXPECT_EQ(settingsQueryMatches(QString::fromUtf8(c.query), QString::fromLatin1(c.title), QString::fromLatin1(c.keywords)),
            c.matches);
    }
}

} // namespace settings_search_test
