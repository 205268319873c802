/*
 * Drives the community filter sheet against the fake service and checks the tags it lists, its
 * search, the result count on its Apply button and the choice it hands back. Each sheet gets
 * manual debounce timers, so a wait ends when a test elapses the timer; the helpers then poll
 * until the answer has arrived. Most tests publish tagged entries first, open the sheet with a
 * starting state, change it, and compare both the widgets and the requests the fake recorded. The
 * timer helpers refer to the sheet opened last, so openSheet() has to come before them.
 */
#include "my_publications_fixture.h"

#include "support/manual_debounce_timer.h"
#include "ui/screens/community/filter_sheet/community_filter_sheet.h"
#include "ui/screens/community/filter_sheet/filter_row.h"
#include "ui/widgets/sheet_chrome.h"

#include <QLabel>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

namespace quillmere::test {

class CommunityFilterSheetTest : public CommunityPageTest {
protected:
    using Mode = CommunityFilterSheet::BrowseMode;

    // The state lists the browse mode, the chosen tags, the images flag, the feed's sort and its
    // search text, in that order. The width picks the presentation: 390 gives a draggable bottom
    // sheet, 1280 one that cannot be dragged. Returns null after a recorded failure, so callers
    // assert on the result before using it.
    CommunityFilterSheet* openSheet(CommunityFilterSheet::State state, int width = 1280)
    {
        m_window->resize(width, 800);
        settle();
        // Drops the previous sheet's timers, so that positions 0 and 1 belong to the sheet about
        // to be created.
        m_timers.clear();
        // The unique_ptr passes ownership to the caller of the factory, while m_timers keeps plain
        // pointers that are valid only as long as that owner keeps the timers. The int argument is
        // ignored, since time passes here only through elapse().
        auto factory = [this](int) -> std::unique_ptr<DebounceTimer> {
            auto timer = std::make_unique<ManualDebounceTimer>();
            m_timers.append(timer.get());
            return timer;
        };
        showCommunityFilterSheet(m_window.get(), m_context->community(), std::move(state),
            [this](CommunityFilterSheet::Choice choice) { m_applied.append(choice); }, factory);
        settle();
        auto* sheet = shown<CommunityFilterSheet>();
        EXPECT_NE(sheet, nullptr);
        return sheet;
    }

    // Relies on the sheet asking the factory for its search timer first and its count timer
    // second. If that order changes, these two accessors must change with it.
    ManualDebounceTimer& searchTimer() { return *m_timers.at(0); }
    ManualDebounceTimer& countTimer() { return *m_timers.at(1); }

    // Lets the count wait pass and its answer arrive.
    void counted(CommunityFilterSheet* sheet)
    {
        countTimer().elapse();
        // A failing ASSERT leaves only this helper; the calling test carries on with its next
        // line.
        ASSERT_TRUE(waitUntil([sheet] { return !sheet->isCounting(); }));
    }

    // Ends the wait after typing and polls until the answer is in. isSearching() is already true
    // while the timer is pending, so the poll covers the request as well as the wait.
    void searched(CommunityFilterSheet* sheet)
    {
        searchTimer().elapse();
        ASSERT_TRUE(waitUntil([sheet] { return !sheet->isSearching(); }));
    }

    static QStringList rowTitles(CommunityFilterSheet* sheet)
    {
        QStringList titles;
        for (FilterRow* row : sheet->tagRows())
            titles.append(row->title());
        return titles;
    }

    // Finds a row by its exact title, or returns null. Case matters: a trending tag is looked up
    // as "vegan", while the curated fallback list starts with "Vegan".
    static FilterRow* row(CommunityFilterSheet* sheet, const QString& title)
    {
        for (FilterRow* each : sheet->tagRows()) {
            if (each->title() == title)
                return each;
        }
        return nullptr;
    }

    int searches() const { return calls("GET", QStringLiteral("/v1/community/tags/search")); }
    // This is the path on which cookbooks mode counts; recipes mode asks /v1/community/recipes
    // instead.
    int counts() const { return calls("GET", QStringLiteral("/v1/community")); }

    QList<ManualDebounceTimer*> m_timers;
    // Collects every choice handed back during a test. openSheet() does not clear it, so choices
    // from several sheets add up.
    QList<CommunityFilterSheet::Choice> m_applied;
};

TEST_F(CommunityFilterSheetTest, TheStripShowsTheFeedsTagsCuratedByNameOthersBehindAHash)
{
    own(QStringLiteral("A"), [](FakePublication& p) { p.tags = QStringLiteral("miso,vegan"); });
    CommunityFilterSheet* sheet = openSheet({Mode::cookbooks, {QStringLiteral("vegan"), QStringLiteral("miso")}, false, {}, {}});
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([sheet] { return sheet->tagRows().size() == 2; }));
    QStringList chips;
    for (QPushButton* chip : sheet->stripChips())
        chips.append(chip->text());
    // The chips keep the order of the tags in the state, vegan before miso. "miso" is not a
    // curated tag, so it gets the hash instead of an emoji and a display name.
    EXPECT_EQ(chips, (QStringList{QStringLiteral("🌱 Vegan"), QStringLiteral("#miso")}));
    for (FilterRow* each : sheet->tagRows())
        EXPECT_TRUE(each->isChecked()) << each->title().toStdString();
    EXPECT_EQ(row(sheet, QStringLiteral("miso"))->subtitle(), u"1 recipe");
    EXPECT_EQ(sheet->sectionLabel()->text(), u"TRENDING");
    // Copied once, so that begin() and end() below belong to the same list.
    const QList<HttpRequest> requests = m_account.fake.requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
        [](const HttpRequest& r) { return r.path.endsWith(u"/tags/trending") && r.query == u"limit=12&context=cookbooks"; }));

    // Removing a chip unchecks its row and counts again.
    const int starts = countTimer().starts();
    // The first chip is vegan, which leaves miso as the only pending tag.
    sheet->stripChips().first()->click();
    settle();
    EXPECT_EQ(sheet->pendingTags(), QStringList{QStringLiteral("miso")});
    EXPECT_FALSE(row(sheet, QStringLiteral("vegan"))->isChecked());
    // This counts timer starts, not requests: the removal schedules a new count, which is not sent
    // until the timer elapses.
    EXPECT_EQ(countTimer().starts(), starts + 1);
}

TEST_F(CommunityFilterSheetTest, WithoutTrendingTagsTheCuratedOnesShowWithoutCounts)
{
    own(QStringLiteral("A"), [](FakePublication& p) { p.tags = QStringLiteral("miso"); });
    // An empty list, a malformed tag and a 500 are three different failures that must all end in
    // the same curated list.
    const struct {
        const char* name;
        bool malformed;
        std::optional<FakeFault> fault;
    } cases[] = {{"nothing trends", false, FakeFault{200, R"({"tags":[]})"}}, {"one malformed tag", true, std::nullopt},
        {"server error", false, FakeFault{500, "{}"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_account.fake.community().setMalformedTags(c.malformed);
        // Faults stay registered across rounds, so each case starts by removing those of the one
        // before.
        m_account.fake.clearFaults();
        if (c.fault)
            m_account.fake.addFault("GET", QStringLiteral("/v1/community/tags/trending"), 0, *c.fault);
        const int before = calls("GET", QStringLiteral("/v1/community/tags/trending"));
        CommunityFilterSheet* sheet = openSheet({Mode::recipes, {}, false, {}, {}});
        ASSERT_NE(sheet, nullptr);
        // Waiting for this round's request keeps the checks below from passing on a list shown
        // before the service was asked. The comparison is relative because the call count grows
        // over the rounds.
        ASSERT_TRUE(waitUntil([&] { return calls("GET", QStringLiteral("/v1/community/tags/trending")) == before + 1; }));
        settle();
        const QStringList titles = rowTitles(sheet);
        // The same twenty rows are expected in all three cases, so one malformed tag discards the
        // whole answer instead of being skipped.
        ASSERT_EQ(titles.size(), 20);
        EXPECT_EQ(titles.first(), u"Vegan");
        for (FilterRow* each : sheet->tagRows())
            EXPECT_TRUE(each->subtitle().isEmpty());
        // The sheet is closed here so that the next openSheet() finds the new one and not this
        // one.
        AdaptiveSheet::of(sheet)->finish();
        settle();
    }
    m_account.fake.community().setMalformedTags(false);
}

TEST_F(CommunityFilterSheetTest, SearchWaitsForTheLastChangeTrimsAndSaysWhenNothingIsFound)
{
    own(QStringLiteral("A"), [](FakePublication& p) { p.tags = QStringLiteral("miso,mint"); });
    CommunityFilterSheet* sheet = openSheet({Mode::recipes, {}, false, {}, {}});
    ASSERT_NE(sheet, nullptr);
    // Three changes without elapsing the timer must lead to a single request, and the result has
    // to fit the last text: "mis" matches miso but not mint.
    for (const char* typed : {"m", "mi", "mis"})
        sheet->searchField()->setText(QString::fromLatin1(typed));
    EXPECT_TRUE(sheet->isSearching());
    EXPECT_EQ(searches(), 0);
    searched(sheet);
    EXPECT_EQ(searches(), 1);
    EXPECT_EQ(rowTitles(sheet), QStringList{QStringLiteral("miso")});
    EXPECT_EQ(sheet->sectionLabel()->text(), u"Tags");

    // A found tag stays chosen when the text changes.
    emit row(sheet, QStringLiteral("miso"))->clicked();
    sheet->searchField()->setText(QStringLiteral("   "));
    EXPECT_FALSE(sheet->isSearchMode());
    EXPECT_FALSE(sheet->isSearching());
    // Blank text trims to nothing and ends search mode. Elapsing the timer anyway shows that no
    // search was left waiting, as the request count stays at 1.
    searchTimer().elapse();
    settle();
    EXPECT_EQ(searches(), 1);
    EXPECT_EQ(sheet->sectionLabel()->text(), u"TRENDING");
    EXPECT_EQ(sheet->pendingTags(), QStringList{QStringLiteral("miso")});

    // The spaces around the text must not reach the message, which quotes the trimmed "zzz".
    sheet->searchField()->setText(QStringLiteral("  zzz "));
    searched(sheet);
    EXPECT_TRUE(sheet->notFoundLabel()->isVisible());
    EXPECT_EQ(sheet->notFoundLabel()->text(), u"No tags found for \"zzz\"");
    EXPECT_EQ(sheet->stripChips().size(), 1);
}

TEST_F(CommunityFilterSheetTest, AnOlderSearchAnswerNeverReplacesANewerOne)
{
    own(QStringLiteral("A"), [](FakePublication& p) { p.tags = QStringLiteral("miso,mint"); });
    CommunityFilterSheet* sheet = openSheet({Mode::recipes, {}, false, {}, {}});
    ASSERT_NE(sheet, nullptr);
    // Slows the answer to the first search, so that the second one overtakes it.
    m_account.fake.addFault("GET", QStringLiteral("/v1/community/tags/search"), 1, FakeFault{0, {}, 150});
    sheet->searchField()->setText(QStringLiteral("mi"));
    // Sends the search for "mi" without waiting for its answer; "min" is typed while that request
    // is still open.
    searchTimer().elapse();
    sheet->searchField()->setText(QStringLiteral("min"));
    searched(sheet);
    EXPECT_EQ(rowTitles(sheet), QStringList{QStringLiteral("mint")});
    // The slow first answer arrives and is dropped.
    ASSERT_TRUE(waitUntil([this] { return searches() == 2; }));
    // Nothing visible should change, so there is no condition to wait for. Events run for 250 ms
    // instead, longer than the 150 given to the fault. Had the late answer for "mi" been accepted,
    // miso would be listed next to mint.
    QEventLoop loop;
    QTimer::singleShot(250, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(rowTitles(sheet), QStringList{QStringLiteral("mint")});
}

TEST_F(CommunityFilterSheetTest, TogglesCountOnceAfterTheLastWithTheFeedsQueryAndNoMatchesDisablesApply)
{
    own(QStringLiteral("Miso soup"), [](FakePublication& p) { p.tags = QStringLiteral("miso,vegan"); });
    own(QStringLiteral("Miso bake"), [](FakePublication& p) { p.tags = QStringLiteral("miso"); });
    own(QStringLiteral("Pie"), [](FakePublication& p) { p.tags = QStringLiteral("miso"); });
    CommunityFilterSheet* sheet = openSheet({Mode::cookbooks, {}, false, QStringLiteral("top_rated"), QStringLiteral("miso")});
    ASSERT_NE(sheet, nullptr);
    // Before the first count arrives the button reads 0 but stays enabled; it is disabled only
    // once a count has actually come back empty.
    EXPECT_EQ(sheet->applyButton()->text(), u"Show 0 results");
    EXPECT_TRUE(sheet->applyButton()->isEnabled());
    counted(sheet);
    EXPECT_EQ(sheet->applyButton()->text(), u"Show 2 results"); // "Pie" is not in the feed's search

    const int before = counts();
    // Vegan goes on, quick goes on and off again, which leaves vegan alone. The three toggles must
    // cost one request, not three.
    sheet->toggleTag(QStringLiteral("vegan"));
    sheet->toggleTag(QStringLiteral("quick"));
    sheet->toggleTag(QStringLiteral("quick"));
    EXPECT_EQ(sheet->applyButton()->text(), u"Show 2 results"); // the last count while counting
    counted(sheet);
    EXPECT_EQ(counts(), before + 1);
    // Of the two entries matching the search "miso", only "Miso soup" is tagged vegan. The
    // singular form is checked along with the number.
    EXPECT_EQ(sheet->applyButton()->text(), u"Show 1 result");
    const HttpRequest last = m_account.fake.requests().last();
    // The count must repeat the feed's own sort and search text, or its number would not match
    // what the feed shows after applying.
    EXPECT_EQ(last.query, u"sort=top_rated&page=1&limit=20&q=miso&tags=vegan");

    sheet->toggleImages();
    counted(sheet);
    EXPECT_EQ(sheet->applyButton()->text(), u"No matches");
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    // Switching images off again starts a new count, so the button is enabled at once, still
    // showing the last count of 0.
    sheet->toggleImages();
    EXPECT_EQ(sheet->applyButton()->text(), u"Show 0 results");
    EXPECT_TRUE(sheet->applyButton()->isEnabled());

    // A count that fails reads as no matches.
    m_account.fake.addFault("GET", QStringLiteral("/v1/community"), 0, FakeFault{500, "{}"});
    // The count started by the toggle above is still waiting, so it is the one that meets the 500.
    counted(sheet);
    EXPECT_EQ(sheet->applyButton()->text(), u"No matches");
    EXPECT_TRUE(m_applied.isEmpty());
}

TEST_F(CommunityFilterSheetTest, TheRecipeFeedCountsWithPopularForTopRated)
{
    CommunityFilterSheet* sheet = openSheet({Mode::recipes, {QStringLiteral("vegan")}, true, QStringLiteral("top_rated"), {}});
    ASSERT_NE(sheet, nullptr);
    counted(sheet);
    const QList<HttpRequest> requests = m_account.fake.requests();
    // Searched from the end to get the newest request on this path, because the sheet also sends
    // others, such as the one for trending tags.
    const auto found = std::find_if(requests.rbegin(), requests.rend(), [](const HttpRequest& r) { return r.path == u"/v1/community/recipes"; });
    ASSERT_NE(found, requests.rend());
    // Recipes mode translates top_rated to popular, whereas cookbooks mode sends it unchanged. The
    // empty search text leaves out q entirely.
    EXPECT_EQ(found->query, u"sort=popular&page=1&limit=20&tags=vegan&hasImages=1");
}

TEST_F(CommunityFilterSheetTest, OnlyApplyHandsThePendingChoiceBackClearAndDismissDoNot)
{
    CommunityFilterSheet* sheet = openSheet({Mode::cookbooks, {QStringLiteral("vegan")}, true, {}, {}});
    ASSERT_NE(sheet, nullptr);
    // Clear resets the pending tags and the images flag inside the sheet, but reports nothing to
    // the feed by itself.
    sheet->clearButton()->click();
    EXPECT_TRUE(sheet->pendingTags().isEmpty());
    EXPECT_FALSE(sheet->pendingHasImages());
    EXPECT_FALSE(sheet->imagesRow()->isChecked());
    AdaptiveSheet::of(sheet)->finish();
    settle();
    countTimer().elapse();
    settle();
    EXPECT_TRUE(m_applied.isEmpty());

    sheet = openSheet({Mode::cookbooks, {QStringLiteral("vegan")}, false, {}, {}});
    ASSERT_NE(sheet, nullptr);
    sheet->toggleTag(QStringLiteral("miso"));
    emit sheet->imagesRow()->clicked();
    // The count timer has not elapsed since the toggles, so this also shows that Apply does not
    // wait for a count.
    sheet->applyButton()->click();
    settle();
    ASSERT_EQ(m_applied.size(), 1);
    // A newly toggled tag is appended after those the sheet was opened with.
    EXPECT_EQ(m_applied[0].tags, (QStringList{QStringLiteral("vegan"), QStringLiteral("miso")}));
    EXPECT_TRUE(m_applied[0].hasImages);
    EXPECT_EQ(shown<CommunityFilterSheet>(), nullptr);
}

TEST_F(CommunityFilterSheetTest, AsABottomSheetItOpensAtOverHalfTheWindowAndDragsBetweenItsBounds)
{
    CommunityFilterSheet* narrow = openSheet({Mode::recipes, {}, false, {}, {}}, 390);
    ASSERT_NE(narrow, nullptr);
    AdaptiveDraggableSheet* body = narrow->body();
    ASSERT_TRUE(body->isDraggable());
    EXPECT_DOUBLE_EQ(body->extent(), 0.55);
    // Dragging up is negative. 2000 px is more than the whole 800 px window, so each drag runs
    // into a limit: 0.85 at the top, 0.35 at the bottom.
    body->dragBy(-2000);
    EXPECT_DOUBLE_EQ(body->extent(), 0.85);
    body->dragBy(2000);
    EXPECT_DOUBLE_EQ(body->extent(), 0.35);
    // With the window 800 px high, the smallest extent gives a body of 280 px.
    EXPECT_EQ(body->height(), int(0.35 * narrow->window()->height()));
    AdaptiveSheet::of(narrow)->finish();
    settle();
    CommunityFilterSheet* wide = openSheet({Mode::recipes, {}, false, {}, {}}, 1280);
    ASSERT_NE(wide, nullptr);
    EXPECT_FALSE(wide->body()->isDraggable());
    AdaptiveSheet::of(wide)->finish();
}

TEST_F(CommunityFilterSheetTest, Screenshots)
{
    own(QStringLiteral("A"), [](FakePublication& p) { p.tags = QStringLiteral("vegan,miso,weeknight"); });
    own(QStringLiteral("B"), [](FakePublication& p) { p.tags = QStringLiteral("miso"); });
    // Two themes at two widths with four pictures each make sixteen screenshots, told apart by a
    // suffix such as "dark_390". The test checks only that each save returns a non-empty result.
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString theme = mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const int width : {390, 1280}) {
            const QString suffix = QStringLiteral("%1_%2").arg(theme).arg(width);
            CommunityFilterSheet* sheet = openSheet({Mode::cookbooks, {QStringLiteral("vegan"), QStringLiteral("miso")}, false, {}, {}}, width);
            ASSERT_NE(sheet, nullptr);
            ASSERT_TRUE(waitUntil([sheet] { return !sheet->tagRows().isEmpty(); }));
            counted(sheet);
            EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("filter_sheet_trending_") + suffix).isEmpty());
            // The search timer is deliberately not elapsed, so the picture catches the sheet while
            // it is still searching.
            sheet->searchField()->setText(QStringLiteral("mi"));
            settle();
            EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("filter_sheet_searching_") + suffix).isEmpty());
            sheet->searchField()->setText(QStringLiteral("zzz"));
            searched(sheet);
            EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("filter_sheet_not_found_") + suffix).isEmpty());
            // Neither publication is tagged quick; it is added to get the picture without matches.
            sheet->toggleTag(QStringLiteral("quick"));
            counted(sheet);
            EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("filter_sheet_no_matches_") + suffix).isEmpty());
            AdaptiveSheet::of(sheet)->finish();
            settle();
        }
    }
}

} // namespace quillmere::test
