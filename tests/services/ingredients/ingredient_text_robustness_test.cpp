/*
 * Feeds damaged and random text to the parsing, scaling and clean-up functions, and checks that
 * they return and give usable numbers. Both tests send their lines through expectSaneResults, one
 * from a fixed list of extreme inputs, the other from a generator.
 */
#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "services/ingredients/amount_formatter.h"
#include "services/ingredients/ingredient_parser.h"
#include "services/ingredients/ingredient_scaler.h"
#include "services/ingredients/instruction_scaler.h"
#include "utils/display_title.h"
#include "utils/mojibake_repair.h"

#include <QRandomGenerator>

#include <cmath>

using namespace quillmere;

namespace {

// Lines pasted from anywhere: every function must return, and no amount may come out that later
// code cannot round or count with.
void expectSaneResults(const QString& text)
{
    const ParsedIngredient parsed = parseIngredient(text);
    if (parsed.amount) {
        EXPECT_TRUE(std::isfinite(*parsed.amount));
        EXPECT_GE(*parsed.amount, 0);
        EXPECT_FALSE(formatAmount(*parsed.amount).isEmpty());
    }
    if (const auto amount = parseAmount(text)) {
        EXPECT_TRUE(std::isfinite(*amount));
        EXPECT_GE(*amount, 0);
    }
    const ScaledQuantity scaled = scaleQuantityString(text, parsed.unit.value_or(QString()), 2.5);
    for (const QString word : {QStringLiteral("NaN"), QStringLiteral("Infinity")}) {
        // A word that was already in the input may come back as plain text; it must not appear as
        // the result of a calculation.
        if (!text.contains(word))
            EXPECT_FALSE(scaled.amount.contains(word));
    }
    // These results are not looked at; the calls just have to return. The text serves both as the
    // instruction and as an ingredient line.
    scaleInstructionText(text, {text, QStringLiteral("2 eggs")}, 3);
    repairMojibake(text);
    normalizeTitle(text, true);
}

TEST(IngredientTextRobustness, HostileLinesGiveSaneResults)
{
    // Long repeats would expose slow backtracking or deep recursion. 400 nines exceed the largest
    // double, as does 1e308 divided by 1e-308, and the lone surrogates are not valid UTF-16.
    const QString hostile[] = {
        QString(200'000, u'1'),
        QStringLiteral("1/") .repeated(20'000),
        QStringLiteral("1 ").repeated(50'000) + u'/',
        QStringLiteral("½").repeated(10'000),
        QStringLiteral("(").repeated(10'000) + QStringLiteral("x") + QStringLiteral(")").repeated(10'000),
        QStringLiteral("2-").repeated(20'000),
        QStringLiteral("1e308 1e308 1e308/1e-308 cups"),
        QStringLiteral("9").repeated(400) + QStringLiteral(" cups"),
        QStringLiteral("0.").repeated(1000),
        QString(QChar(0xD800)) + QStringLiteral("1 cup ") + QChar(0xDC00),
        QStringLiteral("Ã").repeated(30'000),
        QStringLiteral("1\u20092\u2009/\u20093 tsp"),
    };
    for (const QString& text : hostile) {
        // Cut to 40 characters, since one line holds 200,000.
        SCOPED_TRACE(text.left(40).toStdString());
        expectSaneResults(text);
    }
}

TEST(IngredientTextRobustness, RandomLinesFromTheAmountAlphabetGiveSaneResults)
{
    const QString alphabet = QStringLiteral("0123456789 ./-–\t½¼⅓eE+NaInfitycupsgtbTo()°%:Ã\u00A0");
    // The fixed seed gives the same 3000 lines on every run, so a failure can be repeated.
    QRandomGenerator random(20'240'601);
    for (int n = 0; n < 3000; ++n) {
        QString text;
        // The upper bound is exclusive, so lines have 1 to 23 characters.
        const int length = int(random.bounded(1, 24));
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(int(alphabet.size())));
        SCOPED_TRACE(text.toStdString());
        expectSaneResults(text);
    }
}

} // namespace
