/*
 * Holds NutritionNameIndex to the answers of a plain search through the names. A six-name table
 * with positions worked out by hand settles ties and short names, and then texts derived from the
 * built-in table run through both the index and scanLongest(). Both sides answer with a position
 * in the same name list, or -1 for no match, so the list must keep its order between them.
 */
#include "services/nutrition/nutrition_database.h"
#include "services/nutrition/nutrition_name_index.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

using namespace quillmere;

namespace nutrition_name_index_test {

// What the index must agree with: a scan of every name in table order.
template <typename Test>
qsizetype scanLongest(std::span<const char16_t* const> names, Test test)
{
    qsizetype best = -1;
    qsizetype bestLength = -1;
    for (qsizetype i = 0; i < qsizetype(names.size()); ++i) {
        const QStringView name(names[size_t(i)]);
        // The strict comparison keeps the earlier of two equally long names; with >= the later one
        // would win.
        if (name.size() > bestLength && test(name)) {
            best = i;
            bestLength = name.size();
        }
    }
    return best;
}

// Copies the pointers, not the text, in table order, so position i here is entry i of the table.
std::vector<const char16_t*> tableNames()
{
    std::vector<const char16_t*> names;
    for (const NutritionDatabase::Entry& entry : NutritionDatabase::entries())
        names.push_back(entry.name);
    return names;
}

TEST(NutritionNameIndex, SmallTableKeepsLengthThenTableOrderAndShortNames)
{
    const std::vector<const char16_t*> names = {u"bc", u"x", u"abc", u"xbc", u"cab", u"q"};
    const NutritionNameIndex index(names);
    EXPECT_EQ(index.longestInside(u"zabcz"), 2);  // "abc" over "bc"
    EXPECT_EQ(index.longestInside(u"xbcab"), 3);  // "xbc" and "cab" tie: the earlier
    EXPECT_EQ(index.longestInside(u"bq"), 5);      // a one-letter name still counts
    EXPECT_EQ(index.longestInside(u""), -1);
    EXPECT_EQ(index.longestInside(u"zz"), -1);
    EXPECT_EQ(index.longestContainingAny({QStringLiteral("bc")}), 2);
    // "ca" leads to "cab" at 4 and "xb" to "xbc" at 3; both are three long, so table position
    // decides and the order of the words does not.
    EXPECT_EQ(index.longestContainingAny({QStringLiteral("ca"), QStringLiteral("xb")}), 3);
    EXPECT_EQ(index.longestContainingAny({QStringLiteral("zz")}), -1);
    EXPECT_EQ(index.longestContainingAny({}), -1);
}

TEST(NutritionNameIndex, AgreesWithAFullScanOverTheBuiltInTable)
{
    const std::vector<const char16_t*> names = tableNames();
    const NutritionNameIndex index(names);

    // Every name alone, cut at either end, inside a line, and beside the next name.
    QStringList texts = {QString(), QStringLiteral("a"), QStringLiteral("spaghetti"), QStringLiteral("xq zz")};
    for (size_t i = 0; i < names.size(); ++i) {
        const QString name = QString::fromUtf16(names[i]);
        // The modulo pairs the last name with the first.
        const QString next = QString::fromUtf16(names[(i + 1) % names.size()]);
        texts << name << name.mid(1) << name.chopped(1)
              << QStringLiteral("2 cups fresh %1, chopped").arg(name)
              << QStringLiteral("%1 and %2").arg(name, next) << next + name;
    }
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(index.longestInside(text),
            scanLongest(names, [&](QStringView n) { return text.contains(n); }));
        QStringList words;
        for (const QString& word : text.split(QLatin1Char(' '))) {
            // Punctuation stays on a word: "2 cups fresh egg, chopped" gives "cups", "fresh",
            // "egg," and "chopped".
            if (word.size() >= 3)
                words.append(word);
        }
        EXPECT_EQ(index.longestContainingAny(words), scanLongest(names, [&](QStringView n) {
            for (const QString& word : words) {
                if (n.contains(word))
                    return true;
            }
            return false;
        }));
    }
}

} // namespace nutrition_name_index_test
