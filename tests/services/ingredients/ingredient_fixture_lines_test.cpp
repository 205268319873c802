#include <gtest/gtest.h>

#include "support/data_paths.h"
#include "support/qt_print.h"

#include "services/ingredients/amount_formatter.h"
#include "services/ingredients/ingredient_parser.h"
#include "services/ingredients/ingredient_scaler.h"
#include "services/ingredients/parsed_ingredient_checks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

using namespace quillmere;

namespace {

// Ingredient lines of the real recipe pages in the shared fixtures, by site folder.
QHash<QString, QStringList> fixtureIngredientLines()
{
    QHash<QString, QStringList> bySite;
    QDirIterator files(test::fixturesDir() + QStringLiteral("/web-pages"), {QStringLiteral("*.json")},
        QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonArray lines = QJsonDocument::fromJson(file.readAll()).object().value(u"ingredients").toArray();
        QStringList& site = bySite[QFileInfo(file.fileName()).dir().dirName()];
        for (const QJsonValue& line : lines)
            site.append(line.toString());
    }
    return bySite;
}

class RealIngredientLines : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_lines = fixtureIngredientLines(); }
    void SetUp() override
    {
        if (s_lines.isEmpty())
            GTEST_SKIP() << "no recipe page fixtures at " << test::fixturesDir().toStdString();
    }
    static inline QHash<QString, QStringList> s_lines;
};

TEST_F(RealIngredientLines, EveryLineKeepsANameAndASaneAmount)
{
    int lines = 0;
    int withAmount = 0;
    for (auto site = s_lines.cbegin(); site != s_lines.cend(); ++site) {
        for (const QString& line : site.value()) {
            SCOPED_TRACE((site.key() + QStringLiteral(": ") + line).toStdString());
            const ParsedIngredient parsed = parseIngredient(line);
            ++lines;
            if (!line.trimmed().isEmpty())
                EXPECT_FALSE(parsed.ingredientName.isEmpty());
            if (parsed.amount) {
                ++withAmount;
                EXPECT_TRUE(std::isfinite(*parsed.amount));
                EXPECT_GE(*parsed.amount, 0);
                EXPECT_FALSE(formatAmount(*parsed.amount).isEmpty());
            }
        }
    }
    EXPECT_GT(lines, 300);
    // Most real lines start with a quantity; far fewer would mean the amount pattern broke.
    EXPECT_GT(withAmount, lines * 3 / 4);
}

TEST_F(RealIngredientLines, SplitsTypicalLinesFromRecipeSites)
{
    struct Case {
        const char* site;
        const char* line;
        std::optional<double> amount;
        std::optional<QString> unit;
        const char* name;
    };
    const Case cases[] = {
        {"101cookbooks.com", "4 1/2 cups water", 4.5, QStringLiteral("cup"), "water"},
        {"cookingclassy.com", "2 1/2 Tbsp packed light-brown sugar", 2.5, QStringLiteral("tbsp"),
            "packed light-brown sugar"},
        {"blogghetti.com", "1½ cups COLD buttermilk, divided", 1.5, QStringLiteral("cup"),
            "COLD buttermilk, divided"},
        {"afarmgirlsdabbles.com", "½ teaspoon mace", 0.5, QStringLiteral("tsp"), "mace"},
        {"argiro.gr", "1⅓ φλ. ελαιόλαδο", 1.333, std::nullopt, "φλ. ελαιόλαδο"},
        // A second measure after a slash stays with the name.
        {"101cookbooks.com", "1 1/2 cups / 187 g unbleached all-purpose flour", 1.5,
            QStringLiteral("cup"), "/ 187 g unbleached all-purpose flour"},
        // A parenthesised size stops the unit search.
        {"choosehomemade.org", "1 (15 oz) can black eyed peas, drained and rinsed", 1, std::nullopt,
            "(15 oz) can black eyed peas, drained and rinsed"},
        // A range in the line reads its lower end; the rest of the range stays in the name.
        {"blogghetti.com", "4 - 5 cups strawberries, sliced (see recipe notes on slicing)", 4,
            std::nullopt, "- 5 cups strawberries, sliced (see recipe notes on slicing)"},
        {"cookingclassy.com", "9 slices (1-inch) hearty white bread (such as rustic French bread, or brioche)",
            9, QStringLiteral("slices"), "(1-inch) hearty white bread (such as rustic French bread, or brioche)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString line = QString::fromUtf8(c.line);
        ASSERT_TRUE(s_lines.value(QString::fromUtf8(c.site)).contains(line)) << "not in the fixtures";
        test::expectLineSplitsInto(c.line, c.amount, c.unit, c.name);
    }
}

TEST_F(RealIngredientLines, DoublingPromotesToTheNextUnitWhereItReadsCleanly)
{
    struct Case {
        const char* line;
        const char* label;
    };
    const Case cases[] = {
        {"1 1/2 teaspoon baking powder", "1 tbsp baking powder"},
        {"½ cup vegetable oil", "1 cup vegetable oil"},
        {"4 1/2 cups water", "2 ¼ quart water"},
        {"½ pound provolone, sliced ⅛\" thick and then cut into ¼\" ribbons",
            "1 lb provolone, sliced ⅛\" thick and then cut into ¼\" ribbons"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedIngredient parsed = parseIngredient(QString::fromUtf8(c.line));
        ASSERT_TRUE(parsed.amount.has_value());
        const ScaledQuantity scaled = formatScaledWithUnit(*parsed.amount * 2, parsed.unit.value_or(QString()));
        EXPECT_EQ(scaled.amount + u' ' + scaled.unit + u' ' + parsed.ingredientName, QString::fromUtf8(c.label));
    }
}

} // namespace
