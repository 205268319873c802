/*
 * Checks the wide settings layout, where a list of sections sits beside a pane that shows their
 * content. A first table runs one action per case and then compares the highlighted row, the
 * pane's base content and its depth. A second table leaves a page with unsaved changes in three
 * ways and answers the resulting question both ways. Every test starts at 1280 pixels, and the
 * tests that need the touch layout shrink the window to 899.
 */
#include "settings_screen_fixture.h"

#include "data/allergen.h"
#include "l10n/localization_scope.h"
#include "support/param_name.h"
#include "ui/screens/account/account_screen.h"
#include "ui/screens/settings/allergy_settings_screen.h"
#include "ui/screens/settings/settings_account_view.h"
#include "ui/screens/settings/settings_pane.h"
#include "ui/screens/settings/settings_section_view.h"
#include "ui/shell/nav_row.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

using namespace quillmere;
using namespace quillmere::test;

namespace settings_two_pane_test {

using S = SettingsSectionId;

// What lies at the base of the pane. Section and Results are the same widget, the sections page:
// the first shows one section under a common heading, the second the matching sections under their
// own headers.
enum class Content { Section, Results, Account, NoMatch };

struct PaneCase {
    const char* name;
    // Runs with the screen open and wide. It may make checks of its own halfway, which the final
    // comparison could not see.
    std::function<void(SettingsScreenTest&, SettingsScreen*)> act;
    std::optional<S> highlighted; // the section row shown selected, if any
    bool accountHighlighted;
    Content content;
    std::optional<S> section; // the section the page shows (Content::Section)
    // Counts the base content as 1, so a page opened on top of it makes 2.
    int depth;
};

// The helpers are static and public, and typeQuery is made public too, because the lambdas in the
// case table are not members of the fixture.
class TwoPaneFixture : public SettingsScreenTest {
public:
    using SettingsScreenTest::typeQuery;

    // The qualified settle is the free function, which a static helper can call without a fixture
    // object.
    static void clickSection(SettingsScreen* screen, S id)
    {
        QTest::mouseClick(screen->twoPane()->sectionRow(id), Qt::LeftButton);
        quillmere::test::settle();
    }

    // The allergies row belongs to the Recipes section, so that section has to be showing before
    // the row can be clicked.
    static void openAllergies(SettingsScreen* screen)
    {
        clickSection(screen, S::Recipes);
        QTest::mouseClick(screen->row(SettingsEntryId::Allergies), Qt::LeftButton);
        quillmere::test::settle();
    }
};

class SettingsTwoPane : public TwoPaneFixture, public ::testing::WithParamInterface<PaneCase> {};

TEST_P(SettingsTwoPane, TheSelectionAndThePaneFollowEachAction)
{
    const PaneCase& c = GetParam();
    SettingsScreen* screen = open(1280);
    ASSERT_TRUE(screen->isWide());
    c.act(*this, screen);
    settle();
    // Checked again after the action, since the comparisons below describe only the two-pane
    // layout.
    ASSERT_TRUE(screen->isWide());
    // Qualified because the test class of the same name hides the widget inside this namespace.
    quillmere::SettingsTwoPane* twoPane = screen->twoPane();
    for (const auto& [id, row] : twoPane->sectionRows()) {
        SCOPED_TRACE(row->label().toStdString());
        // An empty optional equals no id, so a case without a highlight requires each section row
        // to be unselected.
        EXPECT_EQ(row->isSelected(), c.highlighted == id);
    }
    EXPECT_EQ(twoPane->accountRow()->isSelected(), c.accountHighlighted);
    EXPECT_EQ(twoPane->pane()->depth(), c.depth);
    // This is the base content, not the page on top, so it can be checked even while an opened
    // page covers it.
    QWidget* content = twoPane->pane()->content();
    switch (c.content) {
    case Content::Account:
        EXPECT_NE(qobject_cast<AccountScreen*>(content), nullptr);
        break;
    case Content::NoMatch:
        EXPECT_EQ(content, twoPane->noMatchView());
        break;
    case Content::Results:
    case Content::Section: {
        ASSERT_EQ(content, twoPane->sectionsPage());
        const bool one = c.content == Content::Section;
        // The common heading appears for a single section only. Visibility is asked relative to
        // the page, so a page hidden behind another still gives a meaningful answer.
        EXPECT_EQ(twoPane->sectionHeading()->isVisibleTo(content), one);
        for (const auto& [id, view] : twoPane->views().sections) {
            if (!view->isVisibleTo(content))
                continue;
            // With one section the common heading already names it, so the section's own header is
            // hidden. Among results the headers are what tells the sections apart.
            EXPECT_EQ(view->isHeaderShown(), !one) << view->title().toStdString();
            if (one)
                EXPECT_EQ(id, c.section);
        }
        if (one)
            EXPECT_EQ(twoPane->sectionHeading()->text(), twoPane->sectionRow(*c.section)->label());
        break;
    }
    }
}

// The casts to TwoPaneFixture hold because the object passed to act is the running SettingsTwoPane
// test, which derives from it.
INSTANTIATE_TEST_SUITE_P(StatesAndActions, SettingsTwoPane,
    ::testing::Values(
        PaneCase{"FirstVisit", [](SettingsScreenTest&, SettingsScreen*) {}, S::Appearance, false, Content::Section, S::Appearance, 1},
        PaneCase{"Typing", [](SettingsScreenTest& t, SettingsScreen* s) { static_cast<TwoPaneFixture&>(t).typeQuery(s, QStringLiteral("ma")); },
            std::nullopt, false, Content::Results, std::nullopt, 1},
        PaneCase{"Clearing",
            [](SettingsScreenTest& t, SettingsScreen* s) {
                // Moves away from Appearance, the section of a first visit, so that clearing the
                // query must restore the last choice and not just the default.
                TwoPaneFixture::clickSection(s, S::Manage);
                static_cast<TwoPaneFixture&>(t).typeQuery(s, QStringLiteral("tags"));
                s->twoPane()->searchField()->clearButton()->click();
            },
            S::Manage, false, Content::Section, S::Manage, 1},
        PaneCase{"SectionRowWithAQuery",
            [](SettingsScreenTest& t, SettingsScreen* s) {
                static_cast<TwoPaneFixture&>(t).typeQuery(s, QStringLiteral("trash"));
                TwoPaneFixture::clickSection(s, S::Data);
                // The query and the text in the field are checked separately, since one could be
                // emptied while the other stays.
                EXPECT_TRUE(s->query().isEmpty());
                EXPECT_TRUE(s->twoPane()->searchField()->text().isEmpty());
            },
            S::Data, false, Content::Section, S::Data, 1},
        PaneCase{"PageThenAnotherSection",
            [](SettingsScreenTest&, SettingsScreen* s) {
                TwoPaneFixture::openAllergies(s);
                // Proves that the page really was open, so the depth of 1 at the end means that
                // the section click closed it.
                EXPECT_EQ(s->twoPane()->pane()->depth(), 2);
                TwoPaneFixture::clickSection(s, S::Data);
            },
            S::Data, false, Content::Section, S::Data, 1},
        PaneCase{"PageBack",
            [](SettingsScreenTest&, SettingsScreen* s) {
                TwoPaneFixture::openAllergies(s);
                s->twoPane()->pane()->topPage()->findChild<HeaderBackButton*>()->button()->click();
            },
            S::Recipes, false, Content::Section, S::Recipes, 1},
        PaneCase{"TypingUnderAnOpenPageKeepsIt",
            [](SettingsScreenTest& t, SettingsScreen* s) {
                // The page stays on top while the base below it changes to the no-match view,
                // which is why this case expects depth 2.
                TwoPaneFixture::openAllergies(s);
                static_cast<TwoPaneFixture&>(t).typeQuery(s, QStringLiteral("zzz"));
            },
            std::nullopt, false, Content::NoMatch, std::nullopt, 2},
        PaneCase{"AccountRow",
            [](SettingsScreenTest&, SettingsScreen* s) { QTest::mouseClick(s->twoPane()->accountRow(), Qt::LeftButton); },
            std::nullopt, true, Content::Account, std::nullopt, 1},
        PaneCase{"AccountRowWithAQueryEmptiesIt",
            [](SettingsScreenTest& t, SettingsScreen* s) {
                static_cast<TwoPaneFixture&>(t).typeQuery(s, QStringLiteral("tags"));
                QTest::mouseClick(s->twoPane()->accountRow(), Qt::LeftButton);
                EXPECT_TRUE(s->query().isEmpty());
            },
            std::nullopt, true, Content::Account, std::nullopt, 1},
        PaneCase{"LanguageChange",
            [](SettingsScreenTest&, SettingsScreen* s) {
                TwoPaneFixture::clickSection(s, S::Recipes);
                s->window()->findChild<LocalizationScope*>()->setLocale(AppLocale(QStringLiteral("de")));
                quillmere::test::settle();
                // The label is translated, while the key that identifies the selection stays the
                // same in each language.
                EXPECT_EQ(s->twoPane()->sectionRow(S::Recipes)->label(), QStringLiteral("Rezepte"));
                EXPECT_EQ(s->selectedKey(), QStringLiteral("Recipes"));
            },
            std::nullopt, false, Content::Account, std::nullopt, 1}),
    ParamName());

// --- A page in the pane that holds the window's question (the allergy page with changes) ---

enum class Way { SectionRow, Back, Narrow };

// One way of leaving the page and one answer to the question. With discard false the user stays
// and keeps editing.
struct GuardCase {
    const char* name;
    Way way;
    bool discard;
};

class SettingsTwoPaneGuard : public TwoPaneFixture, public ::testing::WithParamInterface<GuardCase> {
protected:
    AdaptiveSheet* question() const { return openSheet(); }

    // Discarding presses the button named choiceDialogDecline. Staying is a click at (4, 4), near
    // the corner of the sheet and away from the dialog, so dismissing the question counts as keep
    // editing. The assertion leaves only this helper; the test body goes on after it.
    void answer(bool discard)
    {
        AdaptiveSheet* sheet = question();
        ASSERT_NE(sheet, nullptr) << "leaving did not ask";
        if (discard)
            sheet->findChild<QPushButton*>(QStringLiteral("choiceDialogDecline"))->click();
        else
            QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(4, 4)); // keep editing
        settle();
    }
};

TEST_P(SettingsTwoPaneGuard, ClosingTheChangedPageAsksFirstAndNothingIsLostOnKeepEditing)
{
    const GuardCase& c = GetParam();
    SettingsScreen* screen = open(1280);
    openAllergies(screen);
    // A QPointer becomes null when the page is deleted, so the later checks can ask whether the
    // page survived without touching freed memory.
    QPointer<AllergySettingsScreen> page = qobject_cast<AllergySettingsScreen*>(screen->twoPane()->pane()->topPage());
    ASSERT_NE(page, nullptr);
    // This one toggle makes the page count as changed. The selection was empty, so afterwards it
    // holds exactly sesame.
    page->toggleAllergen(Allergen::sesame);

    switch (c.way) {
    case Way::SectionRow:
        clickSection(screen, S::Data);
        break;
    case Way::Back:
        page->findChild<HeaderBackButton*>()->button()->click();
        settle();
        break;
    case Way::Narrow:
        m_window->resize(899, 800);
        settle();
        // Crossing the width asks nothing: the page moves onto the app's router as it was.
        EXPECT_EQ(question(), nullptr);
        ASSERT_TRUE(page);
        EXPECT_FALSE(screen->isWide());
        // The router's current entry carries a page builder, the sign that it now holds the moved
        // page and not just a plain location.
        EXPECT_TRUE(m_router.current().pageBuilder);
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(page->selection(), QList<Allergen>{Allergen::sesame});
        // The page has left the pane, so only the base content remains there.
        EXPECT_EQ(screen->twoPane()->pane()->depth(), 1);
        // Narrowing did not ask, so Back is what raises the question that answer() expects in this
        // case too.
        page->findChild<HeaderBackButton*>()->button()->click();
        settle();
        break;
    }
    answer(c.discard);
    if (!c.discard) {
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(page->selection(), QList<Allergen>{Allergen::sesame});
        // After staying, the page must still be where it was: on the router in the narrow window,
        // otherwise on top of the pane's content.
        if (c.way == Way::Narrow)
            EXPECT_TRUE(m_router.current().pageBuilder);
        else
            EXPECT_EQ(screen->twoPane()->pane()->depth(), 2);
        return;
    }
    settle();
    // Sesame was only ticked on the page, so after discarding nothing may have reached the
    // settings.
    EXPECT_TRUE(m_context->settings().value().allergens.isEmpty());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/settings"));
    // The section click was held back by the question; once the changes are discarded it has to
    // complete.
    if (c.way == Way::SectionRow)
        EXPECT_TRUE(screen->twoPane()->sectionRow(S::Data)->isSelected());
    // The narrow case is left out because its pane was already found at depth 1 above, right after
    // the page moved away.
    if (c.way != Way::Narrow)
        EXPECT_EQ(screen->twoPane()->pane()->depth(), 1);
}

// Three ways out times two answers gives six cases.
INSTANTIATE_TEST_SUITE_P(WaysOut, SettingsTwoPaneGuard,
    ::testing::Values(GuardCase{"SectionRowKeepEditing", Way::SectionRow, false}, GuardCase{"SectionRowDiscard", Way::SectionRow, true},
        GuardCase{"BackKeepEditing", Way::Back, false}, GuardCase{"BackDiscard", Way::Back, true},
        GuardCase{"NarrowThenBackKeepEditing", Way::Narrow, false}, GuardCase{"NarrowThenBackDiscard", Way::Narrow, true}),
    ParamName());

// The counterpart of the narrowing case above: with no edits to keep, the page is not carried over
// to the router.
TEST_F(TwoPaneFixture, APageWithoutChangesIsClosedWhenTheWindowNarrows)
{
    SettingsScreen* screen = open(1280);
    openAllergies(screen);
    QPointer<QWidget> page = screen->twoPane()->pane()->topPage();
    m_window->resize(899, 800);
    settle();
    // A widget released with deleteLater is destroyed only when its DeferredDelete event is
    // handled. Sending those events here makes the QPointer null before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(page);
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/settings"));
    EXPECT_TRUE(screen->touchLayout()->isVisible());
}

TEST_F(TwoPaneFixture, TheAccountRowSignedOutReadsSignInOverSignInToSync)
{
    SettingsScreen* screen = open(1280);
    SettingsAccountView* row = screen->twoPane()->accountRow();
    EXPECT_EQ(row->titleText(), QStringLiteral("Sign in"));
    EXPECT_EQ(row->subtitleText(), QStringLiteral("Sign in to sync"));
    // With nobody signed in there is no picture, and the address must be empty, not a service
    // address without a file.
    EXPECT_TRUE(row->avatarSource().isEmpty());
}

} // namespace settings_two_pane_test
