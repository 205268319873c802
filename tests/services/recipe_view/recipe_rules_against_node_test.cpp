/*
 * Compares the C++ rules for servings, voice timers and number texts with the same rules written
 * in JavaScript. Each test builds a corpus, computes its own results into a list, sends the inputs
 * to node through runNodeOracle and compares the answers by index. Inputs and results must
 * therefore be appended in step. The random generators have fixed seeds, so a failing case comes
 * back on the next run. A change to one of these rules has to be made in the script beside it too.
 */
#include "services/cooking/voice_command_parser.h"
#include "services/recipe_view/recipe_view_formats.h"
#include "services/recipe_view/scale_controls.h"
#include "services/recipe_view/servings_scaling.h"
#include "services/recipe_view/unit_converter.h"

#include "support/node_oracle.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>

// The servings and timer patterns and the fixed-decimal texts, checked against node running the
// same rules written in JavaScript over a generated corpus.
namespace quillmere {
namespace recipe_rules_node_test {

class RecipeRulesAgainstNode : public testing::Test {
protected:
    // Skipping here keeps the test body from running, so a machine without node reports the tests
    // as skipped, not failed.
    void SetUp() override
    {
        if (!test::nodeAvailable())
            GTEST_SKIP() << "node is not installed";
    }
};

// Glues awkward pieces into servings texts. The digits from other scripts are there because \d in
// JavaScript matches 0 to 9 alone, and a pattern that takes Unicode digits would differ.
QStringList servingsCorpus()
{
    const QStringList pieces = {QStringLiteral("4"), QStringLiteral("4-6"), QStringLiteral("12.5"),
        QStringLiteral("3."), QStringLiteral(".5"), QStringLiteral("1.2.3"), QStringLiteral("007"),
        QStringLiteral("\u0664"), QStringLiteral("\uFF13"), QStringLiteral("servings"), QStringLiteral("Serves"),
        QStringLiteral("loaves"), QStringLiteral("(8 slices)"), QStringLiteral("1/2"), QStringLiteral("\u00BD"),
        QStringLiteral("x9y"), QStringLiteral(" "), QStringLiteral("999"), QStringLiteral("2\u00A03")};
    QRandomGenerator random(35);
    QStringList corpus;
    for (int i = 0; i < 400; ++i) {
        QStringList words;
        // bounded leaves out its upper end, so a text has 1 to 4 pieces.
        for (int n = 1 + random.bounded(4); n > 0; --n)
            words.append(pieces[random.bounded(pieces.size())]);
        // About half the texts are joined without a space, so that numbers run together: "12.5"
        // and "4-6" become "12.54-6".
        corpus.append(words.join(random.bounded(2) ? QStringLiteral(" ") : QString()));
    }
    return corpus;
}

TEST_F(RecipeRulesAgainstNode, ServingsTextsScaleLikeTheScriptRule)
{
    const QStringList texts = servingsCorpus();
    // A scale of exactly 1 must return the text untouched, even where rewriting its numbers would
    // change it, as with "007".
    const QList<double> scales = {0.25, 0.5, 1.0, 1.1, 1.25, 1.3333, 1.5, 2.0, 3.0, 0.33, 7.77};
    QJsonArray cases;
    QStringList ours;
    for (const QString& text : texts) {
        for (double scale : scales) {
            cases.append(QJsonObject {{QStringLiteral("text"), text}, {QStringLiteral("scale"), scale}});
            const std::optional<double> base = baseServings(text);
            // The label and the base servings travel as one text, parted by a control character
            // that none of the pieces contains.
            ours.append(scaleServingsLabel(text, scale) + u'\u0001' + (base ? trimScale(*base) : QStringLiteral("none")));
        }
    }
    // The script replaces the numbers from last to first, so the positions of the earlier matches
    // stay valid when a replacement changes the length. Products from 0.95 up are rounded to whole
    // numbers and smaller ones get one decimal: "1/2" at 0.5 becomes "0.5/1". The base is the
    // first number found, or none when that is 0.
    const auto theirs = test::runNodeOracle(QStringLiteral(R"(
        const trim = v => { let t = v.toFixed(2); if (t.includes('.')) t = t.replace(/0+$/, '').replace(/\.$/, ''); return t; };
        const label = (text, scale) => {
            if (scale === 1) return text;
            const matches = [...text.matchAll(/(\d+\.?\d*)/g)];
            let result = text;
            for (let i = matches.length - 1; i >= 0; --i) {
                const m = matches[i];
                const v = Number(m[1]);
                if (Number.isNaN(v)) continue;
                const p = v * scale;
                const written = p >= 0.95 || Number.isInteger(p) ? Math.round(p).toFixed(0) : p.toFixed(1);
                result = result.slice(0, m.index) + written + result.slice(m.index + m[1].length);
            }
            return result;
        };
        const base = text => { const m = /(\d+\.?\d*)/.exec(text); if (!m) return 'none'; const v = Number(m[1]); return v > 0 ? trim(v) : 'none'; };
        output = input.map(c => label(c.text, c.scale) + '\u0001' + base(c.text));
    )"), cases);
    // The answer and its size are asserted before the loop, which reads the optional and indexes
    // both lists.
    ASSERT_TRUE(theirs.has_value());
    ASSERT_EQ(theirs->toArray().size(), ours.size());
    for (qsizetype i = 0; i < ours.size(); ++i) {
        SCOPED_TRACE(cases.at(i).toObject().value(u"text").toString().toStdString());
        EXPECT_EQ(ours.at(i), theirs->toArray().at(i).toString());
    }
}

// Mixes command words, numbers and units into phrases of 1 to 6 words. "nextdoor" must not pass
// for "next", "Timer" needs lower-casing, and the Arabic-Indic digit is no number to the script.
QStringList voiceCorpus()
{
    const QStringList pieces = {QStringLiteral("set"), QStringLiteral("a"), QStringLiteral("timer"),
        QStringLiteral("for"), QStringLiteral("5"), QStringLiteral("30"), QStringLiteral("0"), QStringLiteral("12"),
        QStringLiteral("minutes"), QStringLiteral("min"), QStringLiteral("sec"), QStringLiteral("seconds"),
        QStringLiteral("hour"), QStringLiteral("hrs"), QStringLiteral("next"), QStringLiteral("back"),
        QStringLiteral("go"), QStringLiteral("stop"), QStringLiteral("pause"), QStringLiteral("nextdoor"),
        QStringLiteral("Timer"), QStringLiteral("\u0665"), QStringLiteral("please"), QStringLiteral("cancel")};
    QRandomGenerator random(121);
    QStringList corpus;
    for (int i = 0; i < 1500; ++i) {
        QStringList words;
        for (int n = 1 + random.bounded(6); n > 0; --n)
            words.append(pieces[random.bounded(pieces.size())]);
        // About one phrase in five has double spaces, which the timer pattern accepts but a
        // comparison with a fixed single space does not.
        const QString glue = random.bounded(5) == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
        corpus.append(words.join(glue));
    }
    return corpus;
}

TEST_F(RecipeRulesAgainstNode, VoicePhrasesParseLikeTheScriptRule)
{
    const QStringList phrases = voiceCorpus();
    QStringList ours;
    for (const QString& phrase : phrases) {
        const VoiceCommand command = VoiceCommandParser::parse(phrase);
        // The kind is compared by its number, so the script's 0 to 4 depend on the order of the
        // enum's values. Reordering them means changing the script.
        ours.append(QString::number(int(command.kind)) + u':' + QString::number(command.seconds));
    }
    // The navigation and stop words are tried before the timer, so "stop timer 5" is a stop. The
    // pattern is not anchored: "set a timer for 5 min" matches from "timer" and gives 5 × 60,
    // "4:300". A missing unit means minutes. Zero, or more seconds than a 32-bit int holds, is no
    // command.
    const auto theirs = test::runNodeOracle(QStringLiteral(R"(
        const matches = (t, ps) => ps.some(p => t === p || t.includes(' ' + p + ' ') || t.startsWith(p + ' ') || t.endsWith(' ' + p));
        const re = /(?:set\s+)?timer\s+(?:for\s+)?(\d+)\s*(minute|minutes|min|second|seconds|sec|hour|hours|hr|hrs)?/;
        const parse = heard => {
            const t = heard.toLowerCase().trim();
            if (!t) return '0:0';
            if (matches(t, ['next', 'forward', 'continue'])) return '1:0';
            if (matches(t, ['back', 'previous', 'go back'])) return '2:0';
            if (matches(t, ['pause', 'stop', 'stop timer', 'cancel timer'])) return '3:0';
            const m = re.exec(t);
            if (!m) return '0:0';
            const n = parseInt(m[1], 10);
            const unit = m[2] ?? 'minute';
            const per = unit.startsWith('sec') ? 1 : unit.startsWith('h') ? 3600 : 60;
            const s = n * per;
            return s > 0 && s <= 2147483647 ? '4:' + s : '0:0';
        };
        output = input.map(parse);
    )"), QJsonArray::fromStringList(phrases));
    ASSERT_TRUE(theirs.has_value());
    ASSERT_EQ(theirs->toArray().size(), ours.size());
    for (qsizetype i = 0; i < ours.size(); ++i) {
        SCOPED_TRACE(phrases.at(i).toStdString());
        EXPECT_EQ(ours.at(i), theirs->toArray().at(i).toString());
    }
}

// Checks five number texts for each value. The fixed values sit at the borders where the number of
// decimals changes, or on decimal halves such as 1.005 that a double cannot hold exactly.
TEST_F(RecipeRulesAgainstNode, FixedDecimalTextsMatchTheScriptRules)
{
    QRandomGenerator random(5);
    QList<double> values = {0, 0.005, 0.015, 0.125, 0.0035274, 1.005, 1.125, 2.675, 9.995, 9.9999,
        10.5, 99.95, 99.99, 100.5, 236.588, 0.01, 0.1, 1, 0.00005, 0.000049};
    for (int i = 0; i < 3000; ++i) {
        // The exponent runs from -4 to 2, so the magnitude lies between 0.0001 and 100 and the
        // values reach every branch of the formatting rules.
        const double magnitude = std::pow(10.0, random.bounded(7) - 4);
        // Values on the half of a last digit are where rounding rules part.
        const double value = i % 3 == 0 ? (random.bounded(20000) + 0.5) / (magnitude < 1 ? 1000.0 : 100.0)
                                        : random.generateDouble() * 120.0 * magnitude;
        values.append(value);
    }
    QJsonArray input;
    QStringList ours;
    for (double value : values) {
        input.append(value);
        // The five texts are joined in the order the script returns them. For 10.5 they are
        // "11|10.5|10.5|10.5|11": the last is the step up from 3 × 10.5 servings, rounded to 32,
        // plus 1, divided by 3.
        ours.append(UnitConverter::formatConverted(value) + u'|' + formatNutrientNumber(value) + u'|'
            + trimScale(value) + u'|' + trimScale(applySheetScale(value)) + u'|'
            + trimScale(cookBarStep(QStringLiteral("3 servings"), value, 1)));
    }
    // The script clamps the sheet scale to 0.25 to 100 and the stepped servings to 1 to 999, so
    // very small and very large values test the clamps as well as the rounding.
    const auto theirs = test::runNodeOracle(QStringLiteral(R"(
        const strip = t => t.includes('.') ? t.replace(/0+$/, '').replace(/\.$/, '') : t;
        const converted = v => v >= 10 ? Math.round(v).toFixed(0)
            : strip(v.toFixed(v >= 1 ? 1 : v >= 0.1 ? 2 : v >= 0.01 ? 3 : 4));
        const nutrient = v => v >= 100 ? Math.round(v).toFixed(0) : strip(v.toFixed(v >= 10 ? 1 : 2));
        const trim = v => strip(v.toFixed(2));
        const apply = v => Number(Math.min(100, Math.max(0.25, v)).toFixed(2));
        const step = v => Number((Math.min(999, Math.max(1, Math.round(3 * v) + 1)) / 3).toFixed(4));
        output = input.map(v => [converted(v), nutrient(v), trim(v), trim(apply(v)), trim(step(v))].join('|'));
    )"), input);
    ASSERT_TRUE(theirs.has_value());
    ASSERT_EQ(theirs->toArray().size(), ours.size());
    for (qsizetype i = 0; i < ours.size(); ++i) {
        // Names the input value in a failure, since the joined texts do not show it unrounded.
        SCOPED_TRACE(values.at(i));
        EXPECT_EQ(ours.at(i), theirs->toArray().at(i).toString());
    }
}

} // namespace recipe_rules_node_test
} // namespace quillmere
