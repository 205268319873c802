/*
 * Exercises the message formatter on patterns written in the tests, without the shipped catalogue.
 * Most tests go through format, which supplies a count and the name Ann and lets the language
 * choose the plural rule. The last test checks that rule directly, as a table of languages and
 * counts.
 */
#include "l10n/message_format.h"
#include "l10n/plural_rules.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

QString format(const char* pattern, qint64 count, const char* language = "en")
{
    const MessageArg args[] = {MessageArg(u"count", count), MessageArg(u"name", QStringLiteral("Ann"))};
    return formatMessage(QString::fromUtf8(pattern), args, QString::fromUtf8(language));
}

TEST(MessageFormat, InsertsPlaceholdersInsideAPluralForm)
{
    // 4 selects the other form, and the placeholders nested in that form are then filled in.
    EXPECT_EQ(format("{count, plural, one{{name} has 1 list} other{{name} has {count} lists}}", 4),
        QStringLiteral("Ann has 4 lists"));
}

TEST(MessageFormat, KeepsTheTextAroundASelection)
{
    EXPECT_EQ(format("{count} {count, plural, one{recipe} other{recipes}} by {name}", 1),
        QStringLiteral("1 recipe by Ann"));
}

TEST(MessageFormat, LoneOneOnlyStandsForTheCountWhenItIsANumberOfItsOwn)
{
    // "10" and "1/2" are not the count; the first lone 1 is.
    EXPECT_EQ(format("{count, plural, one{10 x 1 item} other{{count} items}}", 21, "ru"),
        QStringLiteral("10 x 21 item"));
    // No 1 stands alone here, so the form is shown as written and the 21 does not appear.
    EXPECT_EQ(format("{count, plural, one{1/2 cup} other{{count} cups}}", 21, "ru"),
        QStringLiteral("1/2 cup"));
    // The 1 of "1.5" is passed over, and the search goes on to the 1 before "bag".
    EXPECT_EQ(format("{count, plural, one{1.5 kg, 1 bag} other{{count} bags}}", 21, "ru"),
        QStringLiteral("1.5 kg, 21 bag"));
}

TEST(MessageFormat, NegativeCountsChooseByTheirSize)
{
    // The class comes from the size without the sign, so -1 is one, but the number shown keeps its
    // minus.
    EXPECT_EQ(format("{count, plural, one{1 day} other{{count} days}}", -1), QStringLiteral("-1 day"));
    EXPECT_EQ(format("{count, plural, one{1 день} few{{count} дня} many{{count} дней}}", -2, "ru"),
        QStringLiteral("-2 дня"));
}

TEST(MessageFormat, MissingCategoryFallsBackToOther)
{
    // Spanish puts millions in "many", but no message has that form.
    EXPECT_EQ(format("{count, plural, one{1 receta} other{{count} recetas}}", 2000000, "es"),
        QStringLiteral("2000000 recetas"));
}

TEST(MessageFormat, NumbersUseTheirPlainForm)
{
    const MessageArg args[] = {MessageArg(u"size", 2.5)};
    // German would write "2,5"; numbers are inserted with a point whatever the language, and a
    // whole value such as 3.0 loses its decimals.
    EXPECT_EQ(formatMessage(u"{size} MB", args, u"de"), QStringLiteral("2.5 MB"));
    const MessageArg whole[] = {MessageArg(u"size", 3.0)};
    EXPECT_EQ(formatMessage(u"{size} MB", whole, u"de"), QStringLiteral("3 MB"));
}

struct BrokenCase {
    const char* name;
    const char* pattern;
    const char* expected;
};

// The generator rejects several of these faults at build time. At run time the formatter must
// still return a text.
class BrokenPattern : public testing::TestWithParam<BrokenCase> { };

TEST_P(BrokenPattern, IsCopiedThroughWithoutFailing)
{
    EXPECT_EQ(format(GetParam().pattern, 2).toStdString(), GetParam().expected);
}

// Only the part that cannot be read is copied, so "{name}" after a stray brace still becomes Ann.
// An unknown category leaves the whole selection as it is, even though it has a valid other form.
INSTANTIATE_TEST_SUITE_P(Patterns, BrokenPattern,
    testing::Values(BrokenCase{"UnclosedPlaceholder", "Hi {name", "Hi {name"},
        BrokenCase{"UnknownParameter", "Hi {who}", "Hi {who}"},
        BrokenCase{"UnclosedSelection", "{count, plural, one{x}", "{count, plural, one{x}"},
        BrokenCase{"UnknownCategory", "{count, plural, lots{x} other{y}}",
            "{count, plural, lots{x} other{y}}"},
        BrokenCase{"StrayClosingBrace", "a } b {name}", "a } b Ann"},
        BrokenCase{"LoneOpeningBrace", "{", "{"}),
    test::ParamName());

struct CategoryCase {
    const char* language;
    qint64 count;
    PluralCategory category;
};

TEST(PluralRules, FollowTheTableOfEachLanguage)
{
    using enum PluralCategory;
    // Whole millions are many in Spanish, Italian and Portuguese, but 1000001 is other. 101 is
    // many in Polish, where only 1 itself is one, while Russian puts 21 in one and 11 and 111 in
    // many. A message lacking the chosen form uses other, which is why the catalogue shows
    // "1000000 fotos".
    const CategoryCase cases[] = {{"en", 1, One}, {"en", 0, Other}, {"de", 2, Other},
        {"nl", 1, One}, {"es", 1000000, Many}, {"it", 2000000, Many}, {"es", 0, Other},
        {"it", 1000001, Other}, {"fr", 0, One}, {"fr", 1, One}, {"fr", 2, Other},
        {"pt", 1000000, Many}, {"pt", 0, One}, {"pl", 1, One}, {"pl", 22, Few}, {"pl", 12, Many},
        {"pl", 0, Many}, {"pl", 101, Many}, {"ru", 21, One}, {"ru", 11, Many}, {"ru", 111, Many},
        {"ru", 34, Few}, {"ru", 0, Many}, {"ja", 1, Other}, {"ko", 0, Other}, {"zh", 5, Other}};
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.count));
        EXPECT_EQ(pluralCategory(QString::fromUtf8(c.language), c.count), c.category);
    }
}

} // namespace
} // namespace quillmere
