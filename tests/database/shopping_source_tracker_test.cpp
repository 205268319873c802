// The note of a stacked shopping item: which texts hold sources, how values read back, the
// breakdown the shopping screens show, and the exact form written.
#include <gtest/gtest.h>

#include "database/shopping_source_tracker.h"
#include "support/slowdown.h"

#include <QElapsedTimer>

using namespace quillmere;

namespace {

TEST(ShoppingSourceTracker, NotesThatAreNoListOfObjectsHoldNoSources)
{
    const std::optional<QString> notes[] = {std::nullopt, QString(), QStringLiteral("   []"),
        QStringLiteral("buy the organic one"), QStringLiteral("[1]"), QStringLiteral("[{\"a\":1}, 2]"),
        QStringLiteral("[{\"recipeId\":"), QStringLiteral("{\"recipeId\":\"r1\"}")};
    for (const auto& note : notes) {
        SCOPED_TRACE(note.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_TRUE(ShoppingSourceTracker::parseSources(note).isEmpty());
    }
}

TEST(ShoppingSourceTracker, ValuesReadBackAsTextAndForeignKeysStay)
{
    const auto sources = ShoppingSourceTracker::parseSources(
        QStringLiteral("\n [{\"recipeId\":\"r1\",\"amount\":2,\"unit\":null,\"extra\":true}]"));
    ASSERT_EQ(sources.size(), 1);
    EXPECT_EQ(sources.front().fields(),
        (QList<std::pair<QString, QString>>{{"recipeId", "r1"}, {"amount", "2"}, {"unit", ""}, {"extra", "true"}}));
}

TEST(ShoppingSourceTracker, WritesCompactJsonWithTheFiveKeysInOrder)
{
    const QString note = ShoppingSourceTracker::writeSources({ShoppingSource::make(QStringLiteral("r1"),
        QString::fromUtf8("Crème brûlée"), QString::fromUtf8("½"), QStringLiteral("cup"), QStringLiteral("cream"))});
    EXPECT_EQ(note, QString::fromUtf8("[{\"recipeId\":\"r1\",\"recipeName\":\"Crème brûlée\",\"amount\":\"½\","
                                      "\"unit\":\"cup\",\"ingredientName\":\"cream\"}]"));
    EXPECT_EQ(ShoppingSourceTracker::parseSources(note).front().value(u"recipeName"), QString::fromUtf8("Crème brûlée"));
}

TEST(ShoppingSourceTracker, BreakdownJoinsAmountAndUnitAndNamesUnknownRecipes)
{
    const auto breakdown = ShoppingSourceTracker::getSourceBreakdown(QStringLiteral(
        "[{\"recipeId\":\"r1\",\"recipeName\":\"Soup\",\"amount\":\"2\",\"unit\":\"cup\"},"
        "{\"recipeId\":\"r2\",\"amount\":\"3\"},"
        "{\"recipeName\":\"\",\"amount\":\"\",\"unit\":\"\"}]"));
    EXPECT_EQ(breakdown, (QList<SourceBreakdownEntry>{{"2 cup", "r1", "Soup"}, {"3", "r2", "Unknown", true}, {"", "", ""}}));
}

// A shared list's item whose note held one source of 100,000 fields took minutes to read and
// write back: each field was looked for among the ones before it.
TEST(ShoppingSourceTracker, ASourceOfManyFieldsReadsAndWritesBackInTimeGrowingWithItsSize)
{
    constexpr int fields = 100'000;
    QString note = QStringLiteral("[{");
    for (int i = 0; i < fields; ++i)
        note += (i > 0 ? u","_qs : QString()) + u"\"field %1\":\"value %1\""_qs.arg(fields - 1 - i);
    note += u"}]"_qs;
    QElapsedTimer clock;
    clock.start();
    const QList<ShoppingSource> sources = ShoppingSourceTracker::parseSources(note);
    const QString written = ShoppingSourceTracker::writeSources(sources);
    // A bound for slow machines: the linear work takes about a tenth of a second, the old one minutes.
    EXPECT_LT(clock.elapsed(), 5000 * test::kSlowdown);
    ASSERT_EQ(sources.size(), 1);
    ASSERT_EQ(sources.front().fields().size(), fields);
    EXPECT_EQ(sources.front().fields().front(), std::pair(u"field 99999"_qs, u"value 99999"_qs));
    EXPECT_EQ(written, note);
}

} // namespace
