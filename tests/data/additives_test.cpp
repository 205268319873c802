/*
 * Checks the additive table through its three ways in: lookupAdditive for one tag, getAdditives
 * for a list of tags, and additiveRows for the raw rows. The lookups are tried with known, unknown
 * and misspelt tags. The table is then compared row by row with a list of numbers, and a few
 * additives are compared with their exact level and text.
 */
#include "data/additives.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

namespace quillmere {
namespace {

// The "en:" prefix is required, in either case, and the number ignores case too: "EN:E150A" finds
// the entry whose name is written "(E150a)". Nothing is trimmed, so a leading space makes a known
// tag unknown.
TEST(AdditiveLookup, FindsATagWhateverItsCaseButOnlyWithThePrefix)
{
    const struct {
        const char* tag;
        const char* expectedName;
    } cases[] = {
        {"en:e330", "Citric Acid (E330)"},
        {"en:E330", "Citric Acid (E330)"},
        {"EN:E150A", "Plain Caramel (E150a)"},
        {"en:e1450", "Starch Sodium Octenyl Succinate (E1450)"},
        {"e330", nullptr},
        {"en:e999", nullptr},
        {" en:e330", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto info = lookupAdditive(QString::fromUtf8(c.tag));
        // A null expectedName means that the lookup must come back empty; there is no name to
        // compare then.
        if (!c.expectedName) {
            EXPECT_EQ(info, std::nullopt);
            continue;
        }
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->name, QString::fromUtf8(c.expectedName));
    }
}

// Four tags go in and three pairs come out: en:e999 is dropped and en:e102 moves up to index 2.
// Each pair holds the tag as it was given, so "en:E330" keeps its capital, next to the same
// additive data as "en:e330".
TEST(AdditiveLookup, KeepsKnownTagsInOrderWithDuplicatesAndDropsUnknownOnes)
{
    const auto found = getAdditives(
        {QStringLiteral("en:e330"), QStringLiteral("en:e999"), QStringLiteral("en:E330"),
            QStringLiteral("en:e102")});
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found.at(0).first, QStringLiteral("en:e330"));
    EXPECT_EQ(found.at(1).first, QStringLiteral("en:E330"));
    EXPECT_EQ(found.at(1).second, found.at(0).second);
    EXPECT_EQ(found.at(2).second.concernLevel, AdditiveConcernLevel::caution);
    EXPECT_TRUE(getAdditives({}).isEmpty());
}

// The numbers stand in table order, which is not fully numeric: 322 follows 338, and 500 follows
// 635. Rows are matched by index, so a new additive must be added here at the same place as in the
// table.
TEST(AdditiveTable, HoldsEveryListedAdditiveOnceWithNameDescriptionAndLevel)
{
    const QStringList numbers = QStringLiteral(
        "100 101 102 104 110 120 122 123 124 127 129 131 132 133 140 150a 150d 160a 160b 162 163 "
        "171 172 200 202 210 211 212 220 221 223 224 249 250 251 252 260 262 270 280 281 282 296 "
        "297 300 301 306 310 319 320 321 330 331 332 333 334 338 322 400 401 407 410 412 414 415 "
        "420 421 422 433 440 450 451 452 460 461 466 471 472e 476 481 491 950 951 952 954 955 960 "
        "961 962 965 966 967 968 620 621 627 631 635 500 501 503 504 508 509 516 551 552 553b 570 "
        "575 1400 1401 1404 1410 1412 1414 1420 1422 1450")
                                    .split(u' ');
    const auto rows = additiveRows();
    // Stops the test when the counts differ, since the loop uses one index for both lists and
    // would otherwise read past the shorter one.
    ASSERT_EQ(qsizetype(rows.size()), numbers.size());
    QSet<QString> descriptions;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const auto& row = rows[std::size_t(i)];
        // Without a length, fromUtf16 reads up to a terminating zero, so each text in a row must
        // end with one.
        const QString tag = QString::fromUtf16(row.tag);
        SCOPED_TRACE(tag.toStdString());
        EXPECT_EQ(tag, QStringLiteral("en:e") + numbers.at(i));
        const QString name = QString::fromUtf16(row.name);
        EXPECT_TRUE(name.endsWith(QStringLiteral(" (E%1)").arg(numbers.at(i)))) << name.toStdString();
        // The suffix " (E100)" has 7 characters and " (E1400)" has 8, so a size above 8 proves
        // that some name stands in front of it.
        EXPECT_GT(name.size(), 8);
        const QString description = QString::fromUtf16(row.description);
        EXPECT_TRUE(description.endsWith(u'.'));
        // Descriptions are gathered over the whole loop, so a text copied from one row to another
        // fails at the later row.
        EXPECT_FALSE(descriptions.contains(description)) << "same text as another additive";
        descriptions.insert(description);
        EXPECT_TRUE(lookupAdditive(tag).has_value());
    }

    // Pins level and wording for chosen additives, because the loop above checks only the form of
    // a description and not the level. A reworded text in the table must be changed here as well.
    const struct {
        const char* tag;
        AdditiveConcernLevel level;
        const char* description;
    } telling[] = {
        {"en:e102", AdditiveConcernLevel::caution,
            "Synthetic yellow dye. May cause reactions in people sensitive to aspirin."},
        {"en:e120", AdditiveConcernLevel::moderate,
            "Red color derived from insects. Not suitable for vegans or vegetarians."},
        {"en:e171", AdditiveConcernLevel::caution,
            "White color and opacity agent. Banned in food in EU since 2022. Still used elsewhere."},
        {"en:e250", AdditiveConcernLevel::caution,
            "Preservative in processed meats. WHO classifies processed meats as Group 1 carcinogen."},
        {"en:e322", AdditiveConcernLevel::safe,
            "Natural emulsifier from soy or sunflower. Very common. Generally safe."},
        {"en:e211", AdditiveConcernLevel::caution,
            "Common preservative. Combined with Vitamin C can form benzene. May cause hyperactivity."},
        {"en:e960", AdditiveConcernLevel::safe,
            "Natural sweetener from stevia plant. Generally considered safe."},
    };
    for (const auto& t : telling) {
        SCOPED_TRACE(t.tag);
        const auto info = lookupAdditive(QString::fromUtf8(t.tag));
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->concernLevel, t.level);
        EXPECT_EQ(info->description, QString::fromUtf8(t.description));
    }
}

} // namespace
} // namespace quillmere
