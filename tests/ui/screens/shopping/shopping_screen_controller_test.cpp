// The shopping screen's state over a real library file: which list opens and what is kept of
// the choice, the stored grouping, the delayed ticks on hand-driven timers, category learning
// in one write, the other lists' count, the members and share counts from the fake service
// (and what a failing answer leaves), the avatars, and the 6 s exchange of shared lists.
#include <gtest/gtest.h>

#include <QTest>

#include "shopping_fixture.h"

#include "providers/sync_notifier.h"
#include "services/ingredients/ingredient_names.h"
#include "support/journal_rows.h"
#include "ui/screens/shopping/shopping_avatar_stack.h"
#include "ui/screens/shopping/shopping_header.h"

using namespace quillmere;
using namespace quillmere::test;

namespace shopping_controller_test {

// The fixture has the same name as the controller it tests, and inside this namespace the plain
// name means the fixture. The controller's constants are therefore reached as
// ::quillmere::ShoppingScreenController.
class ShoppingScreenController : public ShoppingTest {
public:
    void SetUp() override
    {
        // The base set-up runs first because the seeding works on the library and services it
        // prepares.
        ShoppingTest::SetUp();
        seedLibrary();
    }
    PreferenceStore& prefs() { return m_context->preferences(); }
    // Returns void because the ASSERT macros need it. A failed write ends this helper but not the
    // test that called it.
    void store(const char* key, const QString& value)
    {
        ASSERT_TRUE(prefs().write(PreferenceChange::set(QString::fromLatin1(key), value)).ok);
    }
    // A missing key reads as an empty string, so a test cannot tell it from a stored empty value
    // through this helper.
    QString stored(const char* key)
    {
        return prefs().readString(QString::fromLatin1(key)).value.value_or(QString());
    }
    // The timers the controller made for its ticks, oldest first (the first is the exchange's).
    ManualTicker& tickTimer(std::size_t n) { return m_tickers.at(n + 1); }
};

// One start of the screen: setUp changes the library or the preferences first, then the controller
// is expected to open the list with expectedId and expectedName.
struct RestoreCase {
    const char* name;
    std::function<void(ShoppingScreenController&)> setUp;
    const char* expectedId;
    const char* expectedName;
};

// The cases share one library and run in order, so each builds on what the earlier ones left. The
// stored id list_gone from the second case, for instance, still stands in the third and fourth,
// where it matches no list.
TEST_F(ShoppingScreenController, RestoresTheStoredListThenTheDefaultThenListDefaultElseStaysEmpty)
{
    using Fixture = ShoppingScreenController;
    // The order of preference, one case per step: the stored list, the list marked default, the
    // row with the id list_default, and finally an empty screen that still carries that id and the
    // name "Shopping List".
    const std::vector<RestoreCase> cases{
        {"stored", [](Fixture& t) { t.store(::quillmere::ShoppingScreenController::kLastListKey, kCheck); }, "list_check",
            "Flat share"},
        {"stored but deleted",
            [](Fixture& t) {
                t.store(::quillmere::ShoppingScreenController::kLastListKey, QStringLiteral("list_gone"));
                t.addList(QStringLiteral("list_other"), QStringLiteral("Weekend"));
                static_cast<void>(await(t.dao().setDefaultList(QStringLiteral("list_other"))));
            },
            "list_other", "Weekend"},
        {"no default",
            [](Fixture& t) {
                // With is_default cleared on every row, list_other no longer wins although it
                // still exists. The new name Groceries shows that the name comes from the row and
                // not from the fallback text.
                t.raw().exec(QStringLiteral("UPDATE shopping_lists SET is_default = 0; "
                                            "UPDATE shopping_lists SET name = 'Groceries' WHERE id = 'list_default'"));
            },
            "list_default", "Groceries"},
        {"none",
            [](Fixture& t) {
                // The items are deleted before the lists they belong to, so that no item is left
                // pointing at a list that is gone.
                t.raw().exec(QStringLiteral("DELETE FROM shopping_list_items; DELETE FROM shopping_lists"));
            },
            "list_default", "Shopping List"},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp(*this);
        m_expectedList = QString::fromLatin1(c.expectedId);
        auto controller = makeController();
        EXPECT_EQ(controller->currentListId(), QString::fromLatin1(c.expectedId));
        EXPECT_EQ(controller->currentListName(), QString::fromLatin1(c.expectedName));
        // With no lists there is nothing to load, so the open items must be an empty list. The
        // other cases leave the items unchecked here.
        if (std::string_view(c.name) == "none")
            EXPECT_TRUE(controller->openItems().isEmpty());
    }
}

// Falling back to the default must not overwrite the stored id. A call to setCurrentList replaces
// it, and the same call empties the selection, since the selected ids belonged to the list being
// left.
TEST_F(ShoppingScreenController, AStoredDeletedListKeepsItsPreferenceUntilTheUserSwitches)
{
    store(::quillmere::ShoppingScreenController::kLastListKey, QStringLiteral("list_gone"));
    auto controller = makeController();
    EXPECT_EQ(controller->currentListId(), kDefault);
    EXPECT_EQ(stored(::quillmere::ShoppingScreenController::kLastListKey), u"list_gone");
    // Something has to be selected before the switch, or the empty selection checked below would
    // prove nothing.
    selection().add(QStringLiteral("i1"));
    controller->setCurrentList(kCheck, QStringLiteral("Flat share"));
    EXPECT_EQ(stored(::quillmere::ShoppingScreenController::kLastListKey), kCheck);
    EXPECT_TRUE(selection().isEmpty());
    // The new list's items arrive later than the switch itself, and items() holds no value until
    // they do, so both are tested while waiting.
    ASSERT_TRUE(waitUntil([&] { return controller->items() && controller->items()->size() == 2; }));
    // This list is shared with the permission to check: its items may be ticked but not edited.
    EXPECT_FALSE(controller->canEdit());
    EXPECT_TRUE(controller->canCheck());
}

// Reading is forgiving and writing is exact: an unknown value such as byAisle, or no value, gives
// section, while setGroupMode stores the name of the enum value.
TEST_F(ShoppingScreenController, GroupModeReadsRecipeOnlyFromRecipeAndStoresTheValueName)
{
    const std::vector<std::pair<std::optional<QString>, ShoppingGroupMode>> cases{
        {QStringLiteral("recipe"), ShoppingGroupMode::recipe},
        {QStringLiteral("section"), ShoppingGroupMode::section},
        {QStringLiteral("byAisle"), ShoppingGroupMode::section},
        {std::nullopt, ShoppingGroupMode::section},
    };
    // The preference outlives each round, so the case without a value has to remove the key.
    // Otherwise it would read the byAisle of the round before.
    for (const auto& [value, mode] : cases) {
        SCOPED_TRACE(value.value_or(QStringLiteral("(none)")).toStdString());
        if (value)
            store(::quillmere::ShoppingScreenController::kGroupModeKey, *value);
        else
            ASSERT_TRUE(prefs().write(PreferenceChange::remove(
                QString::fromLatin1(::quillmere::ShoppingScreenController::kGroupModeKey))).ok);
        // A new controller is made for each case, so the mode checked is the one read from the
        // preference at its start.
        auto controller = makeController();
        EXPECT_EQ(controller->groupMode(), mode);
    }
    // The last case removed the key, so the "recipe" read back below can only come from
    // setGroupMode.
    auto controller = makeController();
    controller->setGroupMode(ShoppingGroupMode::recipe);
    EXPECT_EQ(stored(::quillmere::ShoppingScreenController::kGroupModeKey), u"recipe");
}

// One action in a tick scenario. Leaving destroys the controller, so it has to be the last step:
// the checks made before a step and after a tick read the controller.
struct TickStep {
    enum Kind { tick, untick, fire, leave } kind;
    std::size_t timer = 0; // for fire: which tick's timer
};

// A scenario for one item: its steps, whether it is checked in the file at the end, and whether it
// stood among the open items just before the last step.
struct TickCase {
    const char* name;
    QString item;
    std::vector<TickStep> steps;
    bool checkedAtEnd;
    bool openBeforeEnd; // the item still stands among the open ones before the last step
};

// A tick is held back as pending and a timer is started for it. When a timer fires, it writes the
// item if it is still pending, so an untick in between cancels the write without stopping the
// timer.
TEST_F(ShoppingScreenController, TicksWaitTwoSecondsAndOnlyTheFirstTimerWrites)
{
    using S = TickStep;
    // In the third case two ticks make two timers, 0 and 1. Timer 0 fires while the second tick is
    // pending and writes it, so that write comes sooner than 2 s after the second tick. Timer 1
    // then has nothing to do.
    const std::vector<TickCase> cases{
        {"tick then the timer", QStringLiteral("i1"), {{S::tick}, {S::fire, 0}}, true, true},
        {"tick and untick within 2 s", QStringLiteral("i1"), {{S::tick}, {S::untick}, {S::fire, 0}}, false, true},
        {"tick, untick, tick: the first timer writes", QStringLiteral("i1"),
            {{S::tick}, {S::untick}, {S::tick}, {S::fire, 0}}, true, true},
        {"tick and leave within 2 s", QStringLiteral("i1"), {{S::tick}, {S::leave}}, true, true},
        {"a checked item unticked is written at once", QStringLiteral("i9"), {{S::untick}}, false, false},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the file back to the same start for each case: i9 is checked and every other item
        // is open, whatever the case before wrote.
        appExec(QStringLiteral("UPDATE shopping_list_items SET is_checked = CASE id WHEN 'i9' THEN 1 ELSE 0 END"));
        settle();
        // Without this the timers of earlier cases would stay in front, and tickTimer(0) would
        // reach one of theirs instead of the first tick of this controller.
        m_tickers.clear();
        auto controller = makeController();
        // Asks the controller, not the file, because a pending tick shows in its state before
        // anything is written.
        const auto isOpen = [&] {
            for (const ShoppingListItem& item : controller->openItems()) {
                if (item.id == c.item)
                    return true;
            }
            return false;
        };
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const TickStep& step = c.steps[i];
            // Looked at before the last step runs, since that step may write the item or destroy
            // the controller. For i9 the only step is also the last, so this sees it still
            // checked.
            if (i + 1 == c.steps.size())
                EXPECT_EQ(isOpen(), c.openBeforeEnd);
            switch (step.kind) {
            case S::tick:
                controller->onItemChecked(c.item);
                EXPECT_TRUE(isOpen()) << "a pending tick keeps its place";
                EXPECT_TRUE(controller->pendingTicks().contains(c.item));
                break;
            case S::untick:
                controller->onItemUnchecked(c.item);
                break;
            case S::fire:
                tickTimer(step.timer).tick();
                break;
            case S::leave:
                // Destroying the controller must write the ticks still pending, or a user who
                // leaves quickly would lose them.
                controller.reset();
                break;
            }
            settle();
            // Firing and leaving are the steps that write a pending tick, so they are left out
            // here. The last step is left out too, as the final state is checked after the loop.
            if (step.kind != S::fire && step.kind != S::leave && i + 1 < c.steps.size())
                EXPECT_FALSE(isCheckedInFile(c.item)) << "nothing is written within the 2 s";
        }
        // The write may land after the step has returned, also when the controller is already
        // gone, so the file is polled instead of read once.
        EXPECT_TRUE(waitUntil([&] { return isCheckedInFile(c.item) == c.checkedAtEnd; }));
        if (controller) {
            // A later timer of the same item finds it no longer pending.
            for (std::size_t n = 1; n < m_tickers.size(); ++n)
                m_tickers[n].tick();
            settle();
            EXPECT_EQ(isCheckedInFile(c.item), c.checkedAtEnd);
        }
    }
}

// Two items are pending with a timer each. Firing the second writes i2 and leaves i1 pending, so a
// timer does not flush the whole pending set.
TEST_F(ShoppingScreenController, ATimerTicksOnlyItsOwnItemAndTimersAreTwoSeconds)
{
    auto controller = makeController();
    controller->onItemChecked(QStringLiteral("i1"));
    controller->onItemChecked(QStringLiteral("i2"));
    EXPECT_EQ(tickTimer(0).interval(), std::chrono::milliseconds(2000));
    tickTimer(1).tick();
    ASSERT_TRUE(waitUntil([&] { return isCheckedInFile(QStringLiteral("i2")); }));
    EXPECT_FALSE(isCheckedInFile(QStringLiteral("i1")));
    EXPECT_EQ(controller->pendingTicks(), QSet<QString>{QStringLiteral("i1")});
}

// When the timer fires, the item leaves the open ones without waiting for the database. If the
// write then fails, the item must return to the open ones and stop being pending, so that it can
// be ticked again.
TEST_F(ShoppingScreenController, AWrittenTickMovesAtOnceAndARefusedOneComesBackOpen)
{
    auto controller = makeController();
    const auto isOpen = [&](const char* id) {
        for (const ShoppingListItem& item : controller->openItems()) {
            if (item.id == QLatin1String(id))
                return true;
        }
        return false;
    };
    controller->onItemChecked(QStringLiteral("i2"));
    tickTimer(0).tick();
    // Nothing settles between the timer and this line, so it sees the state before the controller
    // can have reacted to a finished write.
    EXPECT_FALSE(isOpen("i2")) << "in the checked section before the write lands";
    ASSERT_TRUE(waitUntil([&] { return isCheckedInFile(QStringLiteral("i2")); }));
    // Through the app's own connection: the reload the write set off may still be reading.
    appExec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON shopping_list_items "
                           "BEGIN SELECT RAISE(ABORT, 'disk refused'); END"));
    controller->onItemChecked(QStringLiteral("i1"));
    // The trigger aborts the update of i1. This is timer 1 because i2's tick made timer 0 on the
    // same controller.
    tickTimer(1).tick();
    // Both conditions are needed: a pending tick also keeps its item open, so an open item alone
    // would not show that the refusal was handled.
    ASSERT_TRUE(waitUntil([&] { return isOpen("i1") && controller->pendingTicks().isEmpty(); }));
    EXPECT_FALSE(isCheckedInFile(QStringLiteral("i1")));
}

// The choice is written to the item and also remembered for the ingredient's name. The mapping is
// stored under a key made from the normalised name, so differently written names can share one
// entry.
TEST_F(ShoppingScreenController, ChoosingACategoryWritesTheItemAndLearnsItUnderTheNormalisedName)
{
    auto controller = makeController();
    ASSERT_TRUE(await(controller->onItemCategoryChanged(QStringLiteral("i2"), QStringLiteral("3 Tomatoes"),
        QStringLiteral("deli"))));
    EXPECT_EQ(raw().scalar(QStringLiteral("SELECT shopping_category_id FROM shopping_list_items WHERE id = 'i2'")).toString(), u"deli");
    const QString key = UserIngredientMappingsDao::mappingKey(normalizeIngredientName(u"3 Tomatoes"));
    // The key has to be lower case and without outer spaces, or lookups by other spellings would
    // miss it.
    EXPECT_EQ(key, key.toLower().trimmed());
    EXPECT_EQ(controller->userMappings().value(key), u"deli");
    ASSERT_TRUE(await(controller->onItemCategoryChanged(QStringLiteral("i2"), QStringLiteral("3 tomatoes"),
        QStringLiteral("frozen"))));
    // "3 Tomatoes" and "3 tomatoes" give the same key, so the second choice replaces deli with
    // frozen instead of adding a second row.
    EXPECT_EQ(raw().count(QStringLiteral("user_ingredient_mappings")), 1);
    EXPECT_EQ(controller->userMappings().value(key), u"frozen");

    // Item and mapping are one write: a refused mapping leaves the item as it was.
    appExec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON user_ingredient_mappings "
                           "BEGIN SELECT RAISE(ABORT, 'disk refused'); END"));
    EXPECT_FALSE(await(controller->onItemCategoryChanged(QStringLiteral("i2"), QStringLiteral("3 tomatoes"),
        QStringLiteral("bakery"))));
    // Still frozen from the choice before, not bakery: the item's change is undone together with
    // the refused mapping.
    EXPECT_EQ(raw().scalar(QStringLiteral("SELECT shopping_category_id FROM shopping_list_items WHERE id = 'i2'")).toString(), u"frozen");
}

// The count covers open items of the lists that are not on screen, so switching lists changes it:
// the list just opened drops out and the one just left comes in.
TEST_F(ShoppingScreenController, OtherListsCountIgnoresTheCurrentListAndItsPillCapsAt99)
{
    auto controller = makeController();
    ASSERT_TRUE(waitUntil([&] { return controller->otherListsOpenCount() == 3; }));
    controller->setCurrentList(kCheck, QStringLiteral("Flat share"));
    ASSERT_TRUE(waitUntil([&] { return controller->otherListsOpenCount() == 8 + 1; }));
    // At 0 the pill has no text. Up to 99 it shows the number itself, and from 100 on it stays at
    // "+99+", however large the count is.
    const std::vector<std::pair<int, QString>> pills{{0, {}}, {1, QStringLiteral("+1")}, {99, QStringLiteral("+99")},
        {100, QStringLiteral("+99+")}, {2500, QStringLiteral("+99+")}};
    for (const auto& [count, text] : pills)
        EXPECT_EQ(ShoppingHeader::otherListsPill(count), text) << count;
}

// Counts come from the shares in the first array, one per share. Members come from both arrays:
// the owner is named first and then the people shared with, with a repeated person listed once.
TEST_F(ShoppingScreenController, SharesGiveCountsForGrantedListsAndMembersOnceEach)
{
    // Share c has the id of list_default but is a cookbook, so neither the count nor Dee may show
    // up there. Share e stands in the second array: it gives members for list_check but no count.
    m_account.fake.setFamilyShares(QStringLiteral("u1"),
        array(R"([{"id":"a","resourceType":"shopping_list","resourceId":"list_default","permission":"full","owner":{"name":"Ann"},"sharedWith":{"name":"Ben","avatarUrl":"https://img.example/ben.png"}},
                  {"id":"b","resourceType":"shopping_list","resourceId":"list_default","permission":"check","owner":{"name":"Ann"},"sharedWith":{"name":"Cy"}},
                  {"id":"c","resourceType":"cookbook","resourceId":"list_default","permission":"edit","owner":{"name":"Ann"},"sharedWith":{"name":"Dee"}},
                  {"id":"d","resourceType":"shopping_list","resourceId":"list_other","permission":"full","owner":{},"sharedWith":{"name":""}}])"),
        array(R"([{"id":"e","resourceType":"shopping_list","resourceId":"list_check","permission":"check","owner":{"name":"Eve"},"sharedWith":{"name":"Ann"}}])"));
    signIn();
    auto controller = makeController();
    ASSERT_TRUE(waitUntil([&] { return !controller->shareCounts().isEmpty(); }));
    // Shares a and b count, c does not. Ann owns both, so the list has three members: Ann, Ben and
    // Cy.
    EXPECT_EQ(controller->shareCounts().value(kDefault), 2);
    EXPECT_EQ(controller->shareCounts().value(QStringLiteral("list_other")), 1);
    EXPECT_FALSE(controller->shareCounts().contains(kCheck));
    const QList<ShopMember> members = controller->membersOf(kDefault);
    // Stops the test on a wrong size, because the lines below index into the list.
    ASSERT_EQ(members.size(), 3);
    EXPECT_EQ(members[0], (ShopMember{QStringLiteral("Ann"), {}}));
    EXPECT_EQ(members[1], (ShopMember{QStringLiteral("Ben"), QStringLiteral("https://img.example/ben.png")}));
    EXPECT_EQ(members[2].name, u"Cy");
    // A share whose people have neither name nor picture adds nobody.
    EXPECT_TRUE(controller->membersOf(QStringLiteral("list_other")).isEmpty());
    EXPECT_EQ(controller->membersOf(kCheck).size(), 2);
}

// A failed answer is treated as no shares: the controller still starts, and its counts and members
// stay empty.
TEST_F(ShoppingScreenController, AFailingSharesAnswerLeavesMembersAndCountsEmpty)
{
    // Builds a body a little over 2 MiB that is still well-formed JSON, so it is not bad syntax
    // that makes this case fail.
    QByteArray huge = R"({"padding":")";
    huge.append(QByteArray(2 * 1024 * 1024, 'x'));
    huge.append(R"("})");
    const std::vector<std::pair<const char*, FakeFault>> faults{
        {"500", {500, R"({"error":"boom"})"}},
        {"connection dropped (a time-out)", {0, {}, 0, false, FakeFault::Drop::beforeProcessing}},
        {"not JSON", {0, {}, 0, true}},
        {"2 MiB answer", {200, huge}},
    };
    // A valid share stands behind the faults. Were a fault not applied, the count for list_default
    // would be 1 and the checks below would notice.
    m_account.fake.setFamilyShares(QStringLiteral("u1"),
        array(R"([{"id":"a","resourceType":"shopping_list","resourceId":"list_default","permission":"full","owner":{"name":"Ann"},"sharedWith":{"name":"Ben"}}])"),
        {});
    signIn();
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        // Removes the fault of the round before, so each case meets its own and no other.
        m_account.fake.clearFaults();
        m_account.fake.addFault("GET", QStringLiteral("/v1/family/shares"), 0, fault);
        // The fake's call counter runs on through the whole test, so the new request is recognised
        // by the count rising above this value.
        const int calls = m_account.fake.callCount("GET", u"/v1/family/shares");
        auto controller = makeController();
        ASSERT_TRUE(waitUntil([&] { return m_account.fake.callCount("GET", u"/v1/family/shares") > calls; }));
        // The counter shows that the request arrived, not that its answer was handled. Empty is
        // also the starting state, so time is given for a wrong result to appear.
        QTest::qWait(200);
        settle();
        EXPECT_TRUE(controller->shareCounts().isEmpty());
        EXPECT_TRUE(controller->currentMembers().isEmpty());
    }
    // Signed out, nothing is asked.
    m_account.fake.clearFaults();
    await(m_context->auth().signOut());
    const int calls = m_account.fake.callCount("GET", u"/v1/family/shares");
    auto controller = makeController();
    // Gives a request the time to go out before the counter is compared, as an immediate check
    // would pass too early.
    QTest::qWait(100);
    EXPECT_EQ(m_account.fake.callCount("GET", u"/v1/family/shares"), calls);
}

// Covers the texts in the circles, the width the stack asks for, and which address a picture is
// loaded from.
TEST_F(ShoppingScreenController, AvatarsShowThreeCirclesThenTheRestAndFetchOnlyHttpsPictures)
{
    ShoppingAvatarStack stack(m_context->networkImages(), QStringLiteral("https://api.example"));
    // Makes members named member0, member1 and so on without pictures, so that each circle shows
    // the initial M.
    const auto members = [](int n) {
        QList<ShopMember> list;
        for (int i = 0; i < n; ++i)
            list.append({QStringLiteral("member%1").arg(i), {}});
        return list;
    };
    struct Case {
        QList<ShopMember> members;
        QStringList texts;
        int width;
    };
    // Five members give three initials and "+2" for the rest, four circles in 75 px. A name of
    // spaces gives "?", and " zoe" gives "Z", so names are trimmed and put in upper case.
    const std::vector<Case> cases{
        {members(1), {QStringLiteral("M")}, 26},
        {members(3), {QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("M")}, 59},
        {members(5), {QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("+2")}, 75},
        {{{QStringLiteral("  "), {}}, {QStringLiteral(" zoe"), {}}}, {QStringLiteral("?"), QStringLiteral("Z")}, 43},
    };
    // One stack is used for all cases, so setMembers must also replace a longer list with a
    // shorter one.
    for (const Case& c : cases) {
        stack.setMembers(c.members);
        EXPECT_EQ(stack.circleTexts(), c.texts);
        EXPECT_EQ(ShoppingAvatarStack::widthFor(int(c.members.size())), c.width);
    }
    // A full https address is used as it is and an http one gives nothing. A bare file name is put
    // behind the service's own address and avatar path, and an empty one stays empty.
    const std::vector<std::pair<QString, QString>> addresses{
        {QStringLiteral("https://img.example/a.png"), QStringLiteral("https://img.example/a.png")},
        {QStringLiteral("http://img.example/a.png"), {}},
        {QStringLiteral("u2.png"), QStringLiteral("https://api.example/v1/web/avatar/u2.png")},
        {{}, {}},
    };
    for (const auto& [given, fetched] : addresses)
        EXPECT_EQ(stack.pictureAddress({QStringLiteral("A"), given}), fetched) << given.toStdString();
    // A bare name on a service that is not https is not fetched either.
    ShoppingAvatarStack plain(m_context->networkImages(), QStringLiteral("http://api.example"));
    EXPECT_TRUE(plain.pictureAddress({QStringLiteral("A"), QStringLiteral("u2.png")}).isEmpty());
}

// The exchange goes through a hook that the controller calls once when it starts and again on each
// tick of its first timer, provided the user is signed in.
TEST_F(ShoppingScreenController, TheExchangeRunsAtStartAndEverySixSecondsThroughTheListsHook)
{
    int exchanges = 0;
    m_context->sync().setCollabSync([&exchanges] { ++exchanges; });
    auto controller = makeController();
    // Signed out: the hook is not called.
    m_tickers.front().tick();
    EXPECT_EQ(exchanges, 0);
    controller.reset();
    signIn();
    // Counts from zero again, so that what happened before the new controller, the signing in
    // included, does not enter the sum.
    exchanges = 0;
    // Drops the first controller's timer, so that front() is the exchange timer of the one made
    // next.
    m_tickers.clear();
    controller = makeController();
    EXPECT_EQ(exchanges, 1);
    EXPECT_EQ(m_tickers.front().interval(), std::chrono::milliseconds(6000));
    m_tickers.front().tick();
    m_tickers.front().tick();
    // One exchange at the start and one for each of the two ticks.
    EXPECT_EQ(exchanges, 3);
    controller.reset();
    // The hook holds a reference to the local counter, so it must be taken out before the test
    // returns. The controller goes first, as it could still call the hook.
    m_context->sync().setCollabSync({});
}

} // namespace shopping_controller_test
