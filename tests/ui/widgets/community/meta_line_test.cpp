/*
 * Checks a line of short facts in two steps: first the pure split of segments into plain, bold and
 * separator spans, then the widget that lays them out. The split is tested from a table without
 * any widget; the widget tests cover the joined text, hiding when there is nothing to say, and
 * height with and without a line limit.
 */
#include "ui/widgets/community/meta_line.h"

#include <gtest/gtest.h>

namespace quillmere {

namespace meta_line_test {

using Role = MetaLine::Role;
using Span = MetaLine::Span;

// Returns an optional so that a fact can sit in the same list as std::nullopt, which stands for a
// fact that is missing.
std::optional<MetaSeg> seg(const char* text, std::optional<QString> bold = std::nullopt)
{
    return MetaSeg{QString::fromUtf8(text), std::move(bold)};
}

Span span(const char* text, Role role)
{
    return {QString::fromUtf8(text), role};
}


TEST(MetaLine, SpansSeparateTheFactsAndBoldTheFirstOccurrenceOnly)
{
    const Span dot{MetaLine::kSeparator, Role::separator};
    const struct {
        const char* name;
        // Missing segments are dropped before separators are placed, so A, none, B gives one dot
        // and not two. Empty pieces are dropped as well: "5" with "5" in bold is a single span.
        QList<std::optional<MetaSeg>> segments;
        QList<Span> spans;
    } cases[] = {
        {"all none", {std::nullopt, std::nullopt}, {}},
        {"nothing", {}, {}},
        {"one fact, no dot", {seg("4 servings")}, {span("4 servings", Role::plain)}},
        {"a none between two", {seg("A"), std::nullopt, seg("B")}, {span("A", Role::plain), dot, span("B", Role::plain)}},
        {"bold at the start", {seg("12 recipes", QStringLiteral("12"))}, {span("12", Role::bold), span(" recipes", Role::plain)}},
        {"bold that does not occur", {seg("12 recipes", QStringLiteral("7"))}, {span("12 recipes", Role::plain)}},
        {"only the first occurrence", {seg("2 of 2", QStringLiteral("2"))}, {span("2", Role::bold), span(" of 2", Role::plain)}},
        {"bold inside", {seg("Saved 3 times", QStringLiteral("3"))},
            {span("Saved ", Role::plain), span("3", Role::bold), span(" times", Role::plain)}},
        {"the whole text bold", {seg("5", QStringLiteral("5"))}, {span("5", Role::bold)}},
        {"an empty bold part", {seg("5 saves", QString())}, {span("5 saves", Role::plain)}},
        {"markup stays text", {seg("<b>x</b>", QStringLiteral("<b>"))}, {span("<b>", Role::bold), span("x</b>", Role::plain)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MetaLine::spans(c.segments), c.spans) << c.name;
    EXPECT_EQ(MetaLine::kSeparator, QStringLiteral("  \u00b7  "));
}

TEST(MetaLine, MaybeDropsANoneTextAndAnEmptyLineTakesNoRoom)
{
    // A bold part without a text is still nothing.
    EXPECT_EQ(MetaSeg::maybe(std::nullopt, QStringLiteral("1")), std::nullopt);
    EXPECT_EQ(MetaSeg::maybe(QStringLiteral("1 save"), QStringLiteral("1")), (MetaSeg{QStringLiteral("1 save"), QStringLiteral("1")}));
    // Declared before the lines, which live on the stack: they are destroyed first and leave the
    // host's child list, so the host doesn't try to delete them.
    QWidget host;
    MetaLine empty({std::nullopt}, false, std::nullopt, &host);
    EXPECT_TRUE(empty.isHidden());
    EXPECT_EQ(empty.heightForWidth(200), 0);
    MetaLine line({seg("1 ingredient"), seg("4 servings")}, false, std::nullopt, &host);
    EXPECT_FALSE(line.isHidden());
    EXPECT_EQ(line.text(), QStringLiteral("1 ingredient  \u00b7  4 servings"));
    // Wrapping freely it grows; held to one line it does not.
    MetaLine cut({seg("1 ingredient"), seg("4 servings"), seg("12 saves")}, true, 1, &host);
    MetaLine wrapped({seg("1 ingredient"), seg("4 servings"), seg("12 saves")}, true, std::nullopt, &host);
    EXPECT_GT(wrapped.heightForWidth(40), cut.heightForWidth(40));
    // At 40 pixels the text can't fit and at 4000 it can, yet the height is the same, because the
    // limit of one line holds at both.
    EXPECT_EQ(cut.heightForWidth(40), cut.heightForWidth(4000));
}

} // namespace meta_line_test

} // namespace quillmere
