/*
 * Drives live queries and keyed families with a fake watch stream, so the tests decide when a
 * result or an error arrives. A query starts its watch on construction, publishes what the
 * callbacks deliver, and starts again when a value it depends on changes. A family builds one
 * member per key and shares it among its watchers; by default the member goes with its last
 * watcher, and with keepAlive it stays until it is invalidated. Stopped subscriptions keep their
 * callbacks, which lets the tests send late results on purpose.
 */
#include "providers/family.h"
#include "providers/live_query.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

#include <memory>

namespace quillmere {
namespace {

// A watch stream under the test's control, shaped like the database's: every start is recorded
// with its callbacks, and its handle marks it stopped.
class FakeWatchStream {
public:
    // `query` is the text at the moment of the start, and `stopped` is set by the watch handle
    // alone.
    struct Subscription {
        QString query;
        std::function<void(QStringList)> onValue;
        std::function<void(std::exception_ptr)> onError;
        bool stopped = false;
    };

    // Gives a start function that reads the query anew on every start, so a restart records the
    // current value. It captures this object, so the stream has to outlive every start.
    WatchStart<QStringList> starter(std::function<QString()> query)
    {
        return [this, query](std::function<void(QStringList)> onValue,
                   std::function<void(std::exception_ptr)> onError) {
            m_subscriptions.push_back(std::make_shared<Subscription>(Subscription{query(), onValue, onError}));
            // Held weakly, so a handle that stops after the stream is gone finds nothing and does
            // nothing.
            std::weak_ptr<Subscription> subscription = m_subscriptions.back();
            return WatchHandle([subscription] {
                if (auto s = subscription.lock())
                    s->stopped = true;
            });
        };
    }

    // An index out of range throws, whereas `last` needs at least one start to have happened.
    Subscription& at(qsizetype i) { return *m_subscriptions.at(i); }
    Subscription& last() { return *m_subscriptions.back(); }
    qsizetype started() const { return qsizetype(m_subscriptions.size()); }

private:
    // Shared pointers keep a subscription in place when the vector grows, so references from `at`
    // and `last` stay valid across a restart.
    std::vector<std::shared_ptr<Subscription>> m_subscriptions;
};

TEST(LiveQuery, IsLoadingUntilTheFirstResultThenFollowsEveryResult)
{
    FakeWatchStream stream;
    LiveQuery<QStringList> recipes(stream.starter([] { return QStringLiteral("all"); }));
    EXPECT_TRUE(recipes.value().isLoading());
    ASSERT_EQ(stream.started(), 1);

    stream.last().onValue({"Soup"});
    EXPECT_EQ(*recipes.value().valueOrNull(), QStringList{"Soup"});
    stream.last().onValue({"Bread", "Soup"});
    EXPECT_EQ(*recipes.value().valueOrNull(), (QStringList{"Bread", "Soup"}));
    EXPECT_FALSE(recipes.value().isLoading());
}

// The error is added to the state without replacing the data: the text comes from the exception's
// message, and the cause is the same exception object, not a copy of its text.
TEST(LiveQuery, AnErrorOfTheStreamKeepsTheLastResult)
{
    FakeWatchStream stream;
    LiveQuery<QStringList> recipes(stream.starter([] { return QStringLiteral("all"); }));
    stream.last().onValue({"Soup"});
    const std::exception_ptr failure = std::make_exception_ptr(std::runtime_error("no such table: recipes"));
    stream.last().onError(failure);
    EXPECT_TRUE(recipes.value().hasError());
    EXPECT_EQ(recipes.value().errorText(), "no such table: recipes");
    EXPECT_EQ(recipes.value().errorCause(), failure) << "the screen explains the exception itself";
    EXPECT_EQ(*recipes.value().valueOrNull(), QStringList{"Soup"});
}

TEST(LiveQuery, RestartsWhenAValueItDependsOnChangesAndDropsLateResultsOfTheOldWatch)
{
    FakeWatchStream stream;
    Observable<QString> selectedCookbook(QStringLiteral("starter"));
    // The observable is used twice: the lambda reads it to build the query, and the second
    // argument is what makes a change restart the watch.
    LiveQuery<QStringList> recipes(stream.starter([&] { return selectedCookbook.value(); }), selectedCookbook);
    stream.last().onValue({"Starter soup"});

    selectedCookbook.set("cb_2");
    // The restart happens inside `set`, with no event loop in between.
    ASSERT_EQ(stream.started(), 2);
    EXPECT_TRUE(stream.at(0).stopped);
    EXPECT_EQ(stream.last().query, "cb_2");
    // The old result stays on screen while the new one loads.
    EXPECT_TRUE(recipes.value().isLoading());
    EXPECT_EQ(*recipes.value().valueOrNull(), QStringList{"Starter soup"});

    // The fake does not look at `stopped` and calls the old callback anyway, so it is the query
    // that has to ignore it.
    stream.at(0).onValue({"late result of the old cookbook"});
    EXPECT_EQ(*recipes.value().valueOrNull(), QStringList{"Starter soup"});
    stream.last().onValue({"Pie"});
    EXPECT_EQ(*recipes.value().valueOrNull(), QStringList{"Pie"});
}

TEST(LiveQuery, AStartThatAnswersAtOnceGivesDataWithoutALoadingPhase)
{
    // For example "no cookbook selected": a stream of one empty list, no query at all.
    LiveQuery<QStringList> recipes([](auto onValue, auto) {
        // Called before the handle is returned, while the query is still being constructed, so the
        // query must accept a result that early and not go back to loading afterwards.
        onValue(QStringList{});
        return WatchHandle();
    });
    EXPECT_EQ(recipes.value().state(), AsyncValue<QStringList>::State::data);
    EXPECT_TRUE(recipes.value().valueOrNull()->isEmpty());
}

TEST(LiveQuery, StopsItsWatchWhenDestroyed)
{
    FakeWatchStream stream;
    // Held by pointer so the test can destroy the query while the stream and its stored callbacks
    // live on.
    auto recipes = std::make_unique<LiveQuery<QStringList>>(stream.starter([] { return QStringLiteral("all"); }));
    recipes.reset();
    EXPECT_TRUE(stream.last().stopped);
    stream.last().onValue({"after the end"}); // must not reach the destroyed query
}

TEST(Family, MembersOfOneKeyAreSharedAndDisposedWithTheirLastWatcher)
{
    FakeWatchStream stream;
    Family<QString, LiveQuery<QStringList>> recipesInCookbook([&](const QString& id) {
        // The id is captured by value, because the starter is kept by the query and may run after
        // the factory has returned.
        return std::make_unique<LiveQuery<QStringList>>(stream.starter([id] { return id; }));
    });

    auto firstView = recipesInCookbook.watch("cb_1");
    auto secondView = recipesInCookbook.watch("cb_1");
    auto otherView = recipesInCookbook.watch("cb_2");
    EXPECT_EQ(firstView, secondView);
    EXPECT_NE(firstView, otherView);
    // Three watchers over two keys start two streams.
    EXPECT_EQ(stream.started(), 2);

    // Dropping one of two watchers must leave the shared member running; it ends only when the
    // second one goes as well.
    firstView.reset();
    EXPECT_TRUE(recipesInCookbook.contains("cb_1"));
    EXPECT_FALSE(stream.at(0).stopped);
    secondView.reset();
    EXPECT_FALSE(recipesInCookbook.contains("cb_1"));
    EXPECT_TRUE(stream.at(0).stopped);
    EXPECT_EQ(recipesInCookbook.size(), 1);

    // Watching the key again makes a fresh member with its own watch.
    auto again = recipesInCookbook.watch("cb_1");
    EXPECT_EQ(stream.started(), 3);
    EXPECT_EQ(stream.last().query, "cb_1");
    // No event loop runs in this test, so any deferred deletions still queued are carried out
    // here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Family, KeptMembersStayWithoutWatchersUntilInvalidated)
{
    int made = 0;
    // Each member holds the number of the call that made it, so its value tells a kept member from
    // a rebuilt one. The watchers below are temporaries that are gone by the end of each
    // statement; the second read still gives 1, and only invalidating leads to 2.
    Family<QString, int> recipeCount(
        [&](const QString&) { return std::make_unique<int>(++made); }, FamilyLifetime::keepAlive);
    EXPECT_EQ(*recipeCount.watch("cb_1"), 1);
    EXPECT_EQ(*recipeCount.watch("cb_1"), 1);
    EXPECT_TRUE(recipeCount.contains("cb_1"));

    recipeCount.invalidate("cb_1");
    EXPECT_EQ(*recipeCount.watch("cb_1"), 2);
}

TEST(Family, AWatcherThatOutlivesTheFamilyKeepsItsMember)
{
    std::shared_ptr<QString> member;
    {
        // The family ends with this block while `member` still holds its string.
        Family<int, QString> names([](int id) { return std::make_unique<QString>(QString::number(id)); });
        member = names.watch(7);
    }
    EXPECT_EQ(*member, "7");
    member.reset(); // its disposal must not reach the destroyed family
}

} // namespace
} // namespace quillmere
