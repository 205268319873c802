/*
 * Checks how a PullApplyContext decides whether a pulled row may replace the local one, and how it
 * moves server times onto the local clock. Each accept case builds a fresh context, sets the run's
 * start and, where the case asks for it, a skip entry or a journal touch, then compares accept()
 * with the expected answer. The localize test drives one context through two server offsets.
 */
#include "services/sync/pull_apply_context.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

namespace quillmere {

namespace pull_apply_context_test {

// 2024-03-01T12:00:00.400Z: the run starts 400 ms into a second.
constexpr qint64 kStartMs = 1'709'294'400'400;

QDateTime atMs(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

struct AcceptCase {
    const char* name;
    std::optional<qint64> localStampMs; // as stored: whole seconds
    std::optional<qint64> touchMs;
    bool inSkip;
    bool accepted;
};

class PullAcceptRule : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(PullAcceptRule, DecidesWhetherAPulledRowMayOverwrite)
{
    const AcceptCase& c = GetParam();
    PullApplyContext context;
    context.syncStartMicros = kStartMs * 1000;
    if (c.inSkip)
        context.skip[QStringLiteral("tags")].insert(QStringLiteral("tag_a"));
    if (c.touchMs)
        context.touched[QStringLiteral("tags")].insert(QStringLiteral("tag_a"), atMs(*c.touchMs));
    const std::optional<QDateTime> stamp = c.localStampMs ? std::optional<QDateTime>(atMs(*c.localStampMs)) : std::nullopt;
    EXPECT_EQ(context.accept(QStringLiteral("tags"), QStringLiteral("tag_a"), stamp), c.accepted);
    // Other ids and tables are never caught by this row's entries.
    EXPECT_TRUE(context.accept(QStringLiteral("tags"), QStringLiteral("tag_b"), std::nullopt));
    EXPECT_TRUE(context.accept(QStringLiteral("categories"), QStringLiteral("tag_a"), std::nullopt));
}

// The start cut to its whole second, 12:00:00.000, which is how a stored stamp from that second
// looks. A stamp equal to it is refused, while one 1000 ms lower is accepted. Touches keep their
// milliseconds, so one at kStartMs itself is still accepted and one at kStartMs + 1 is not.
const qint64 kStartSecondMs = kStartMs - 400;

INSTANTIATE_TEST_SUITE_P(Cases, PullAcceptRule, ::testing::Values(
    AcceptCase{"OnlyRemote", std::nullopt, std::nullopt, false, true},
    AcceptCase{"PushedInThisRun", std::nullopt, std::nullopt, true, false},
    AcceptCase{"PushedEvenWithAnOldStamp", kStartSecondMs - 60'000, std::nullopt, true, false},
    AcceptCase{"StampedASecondBeforeTheStart", kStartSecondMs - 1000, std::nullopt, false, true},
    // Regression: an edit at 12:00:00.700 is stored as 12:00:00, before a start at 12:00:00.400.
    AcceptCase{"StampedInTheStartsOwnSecond", kStartSecondMs, std::nullopt, false, false},
    AcceptCase{"StampedAfterTheStart", kStartSecondMs + 5000, std::nullopt, false, false},
    AcceptCase{"TouchedAMillisecondAfterTheStart", std::nullopt, kStartMs + 1, false, false},
    AcceptCase{"TouchedAtTheStart", std::nullopt, kStartMs, false, true},
    AcceptCase{"TouchedInTheStartsSecondBeforeIt", std::nullopt, kStartMs - 100, false, true}),
    test::ParamName());

TEST(PullApplyContext, LocalizeShiftsByTheServerOffsetAndCapsAtFourSecondsBeforeTheStart)
{
    PullApplyContext context;
    context.syncStartMicros = kStartMs * 1000;
    context.serverOffsetMs = 10'000;
    EXPECT_EQ(context.localize(atMs(kStartMs - 60'000)), atMs(kStartMs - 70'000));
    EXPECT_EQ(context.localize(atMs(kStartMs + 3'000)), atMs(kStartMs - 7'000));
    // Shifting by 10 s gives 1 s before the start, which is later than the limit, so the result is
    // held at 4 s before it. The previous value lands 7 s before the start and stays as shifted.
    EXPECT_EQ(context.localize(atMs(kStartMs + 9'000)), atMs(kStartMs - 4'000));
    context.serverOffsetMs = 0;
    EXPECT_EQ(context.localize(atMs(kStartMs)), atMs(kStartMs - 4'000));
}

} // namespace pull_apply_context_test

} // namespace quillmere
