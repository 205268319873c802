/*
 * Covers values that announce their changes and values computed from them. An observable stays
 * quiet when set to what it already holds, unless it is of the kind that always tells; a derived
 * value recomputes when a source signals and passes on only a differing result.
 */
#include "providers/derived.h"
#include "providers/observable.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>

namespace quillmere {
namespace {

TEST(ObservableValue, TellsWatchersOnlyWhenTheValueChanges)
{
    Observable<QString> name(QStringLiteral("a"));
    QStringList seen;
    QObject view;
    watch(name, &view, [&](const QString& value) { seen.append(value); });

    // `set` returns whether the value changed, and repeating the initial value does not count.
    EXPECT_FALSE(name.set("a"));
    EXPECT_TRUE(name.set("b"));
    EXPECT_FALSE(name.set("b"));
    EXPECT_TRUE(name.set("c"));
    EXPECT_EQ(seen, (QStringList{"b", "c"}));
}

TEST(ObservableValue, OfTheAlwaysKindTellsOnEverySet)
{
    Observable<int, Notify::Always> record(1);
    int told = 0;
    QObject::connect(&record, &ChangeNotifier::changed, [&] { ++told; });
    record.set(1);
    record.set(1);
    EXPECT_EQ(told, 2);
}

TEST(ObservableValue, AWatchEndsWithTheViewThatWatched)
{
    Observable<int> count(0);
    int calls = 0;
    auto view = std::make_unique<QObject>();
    // The view bounds the life of the watch: once it is destroyed, setting 2 reaches no callback
    // and the count stays at 1.
    watch(count, view.get(), [&](int) { ++calls; });
    count.set(1);
    view.reset();
    count.set(2);
    EXPECT_EQ(calls, 1);
}

TEST(DerivedValue, RecomputesFromEverySourceAndTellsOnlyWhenTheResultDiffers)
{
    // It starts at 500 - 240 = 260, well under the 820 that two panes need.
    Observable<int> width(500);
    Observable<bool> sidebarCollapsed(false);
    // Wide enough for two panes once the sidebar is out of the way.
    Derived<bool> twoPanes([&] { return width.value() - (sidebarCollapsed.value() ? 60 : 240) >= 820; },
        width, sidebarCollapsed);
    int told = 0;
    QObject::connect(&twoPanes, &ChangeNotifier::changed, [&] { ++told; });

    EXPECT_FALSE(twoPanes.value());
    width.set(900); // 660: still one pane
    EXPECT_EQ(told, 0);
    sidebarCollapsed.set(true); // 840
    EXPECT_TRUE(twoPanes.value());
    EXPECT_EQ(told, 1);
    // 950 - 60 = 890, so the source changes but the answer does not.
    width.set(950); // still two panes
    EXPECT_EQ(told, 1);
}

TEST(DerivedValue, SelectFollowsOneFieldOfARecord)
{
    struct Record {
        int a = 0;
        int b = 0;
        bool operator==(const Record&) const = default;
    };
    // The record signals on every set, so any silence comes from the selected field: {5, 0} leaves
    // b at 0 and tells nobody, while {5, 7} tells once.
    Observable<Record, Notify::Always> record;
    auto onlyB = select(record, &Record::b);
    int told = 0;
    QObject::connect(onlyB.get(), &ChangeNotifier::changed, [&] { ++told; });
    record.set({5, 0});
    EXPECT_EQ(told, 0);
    record.set({5, 7});
    EXPECT_EQ(told, 1);
    EXPECT_EQ(onlyB->value(), 7);
}

} // namespace
} // namespace quillmere
