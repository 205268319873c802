/*
 * Checks the ingredient patterns against a JavaScript engine: the same pattern text and subjects
 * go through JsRegExp here and through node's RegExp, and the match positions must agree.
 * expectSameMatchesAsNode joins the two sides, turning both into the same nested JSON arrays so
 * that they compare with a plain equality. The unit-word test instead rebuilds a regular
 * expression from the unit table, lets node run it and compares match lengths with readUnitWord.
 * The tests share a fixture that skips them when node is not installed.
 */
#include <gtest/gtest.h>

#include "support/qt_print.h"

#include "services/ingredients/ingredient_parser.h"
#include "services/ingredients/instruction_scaler.h"
#include "services/ingredients/unit_words.h"
#include "support/node_oracle.h"
#include "utils/js_regexp.h"

#include <QJsonArray>
#include <QJsonObject>

using quillmere::JsMatch;
using quillmere::JsRegExp;

namespace {

// Every match of the pattern in every subject as [[start, end] per group, -1 when undefined].
QJsonArray ourMatches(const JsRegExp& pattern, const QStringList& subjects)
{
    QJsonArray all;
    for (const QString& subject : subjects) {
        QJsonArray matches;
        for (const JsMatch& match : pattern.matchAll(subject)) {
            QJsonArray groups;
            // Group 0 is the whole match, so the loop runs up to and including groupCount();
            // node's m.indices also begins with the whole match, and the arrays must have equal
            // length to compare equal.
            for (int g = 0; g <= match.groupCount(); ++g)
                groups.append(QJsonArray {match.capturedStart(g), match.capturedEnd(g)});
            matches.append(groups);
        }
        all.append(matches);
    }
    return all;
}

// The same, computed by node's own RegExp from the same pattern text.
std::optional<QJsonValue> nodeMatches(const JsRegExp& pattern, const QStringList& subjects)
{
    // matchAll throws on a RegExp without "g", and "d" is what makes node fill in m.indices.
    QString flags = QStringLiteral("gd");
    // Ignoring case is the one pattern option passed on to node; a pattern built with another
    // option would be compared under different rules.
    if (pattern.flags().testFlag(JsRegExp::IgnoreCase))
        flags += u'i';
    return quillmere::test::runNodeOracle(QStringLiteral(R"(
        const re = new RegExp(input.source, input.flags);
        output = input.subjects.map(s => [...s.matchAll(re)].map(m =>
            m.indices.map(span => span === undefined ? [-1, -1] : span)));
    )"),
        QJsonObject {{QStringLiteral("source"), pattern.pattern()}, {QStringLiteral("flags"), flags},
            {QStringLiteral("subjects"), QJsonArray::fromStringList(subjects)}});
}

// The ASSERT lines return from this helper alone, so a test that did more after calling it would
// carry on past a failure.
void expectSameMatchesAsNode(const JsRegExp& pattern, const QStringList& subjects)
{
    ASSERT_TRUE(pattern.isValid()) << pattern.errorText().toStdString();
    const auto expected = nodeMatches(pattern, subjects);
    ASSERT_TRUE(expected.has_value());
    const QJsonArray ours = ourMatches(pattern, subjects);
    const QJsonArray theirs = expected->toArray();
    ASSERT_EQ(theirs.size(), subjects.size());
    for (qsizetype i = 0; i < subjects.size(); ++i) {
        SCOPED_TRACE(subjects.at(i).toStdString());
        EXPECT_EQ(ours.at(i), theirs.at(i));
    }
}

// GTEST_SKIP in SetUp keeps the test body from running, so a machine without node reports skipped
// tests, not failed ones.
class IngredientPatterns : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!quillmere::test::nodeAvailable())
            GTEST_SKIP() << "node is not installed";
    }
};

TEST_F(IngredientPatterns, LeadingAmountMatchesLikeEcmaScript)
{
    expectSameMatchesAsNode(quillmere::ingredientAmountPattern(),
        {QStringLiteral("1 1/2 cups flour"), QStringLiteral("12 eggs"), QStringLiteral("1½ Tbsp."),
            QStringLiteral("1 ½ tsp"), QStringLiteral("⅔ cup"), QStringLiteral("1,5 kg"),
            QStringLiteral("3 / 4 cup"), QStringLiteral("2.5\u00A0kg"), QStringLiteral("٣ eggs"),
            QStringLiteral("２ eggs"), QStringLiteral("1 2 eggs"), QStringLiteral("Salt")});
}

// The unit words were once one pattern of alternatives, longest first; the look-up that replaced
// it must read the same words, in any case, save where a letter outside ASCII goes on with the
// word ("gäste" is no "g") or a number follows the hyphen ("g-300g" begins a range).
TEST_F(IngredientPatterns, UnitWordsReadAsTheOldPatternIgnoringCase)
{
    QStringList words;
    for (const quillmere::UnitWord& unit : quillmere::unitWords()) {
        if (!unit.readFromLines)
            continue;
        // Each list holds its spellings separated by "|". An empty list is passed over because
        // splitting an empty text gives one empty word, which would become an empty alternative.
        for (std::u16string_view list : {unit.singular, unit.plural}) {
            if (!list.empty())
                words += QStringView(list).toString().split(u'|');
        }
    }
    // JavaScript takes the first alternative that lets the rest of the pattern match, so the
    // longer spelling must stand before a shorter one that it begins with.
    std::stable_sort(words.begin(), words.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QStringList alternatives;
    // A space inside a word becomes an optional full stop and optional white space, so a word
    // written "fl oz" also matches "fl. oz", "fl.oz" and "floz".
    for (const QString& word : words)
        alternatives.append(JsRegExp::escape(word).replace(u' ', QStringLiteral(R"(\.?\s*)")));
    // The word must end at a boundary with no hyphen after it, which rules out "tbsp2", "cup_" and
    // "tbsp-"; a closing full stop counts towards the length.
    const QString pattern = QStringLiteral("^(") + alternatives.join(u'|') + QStringLiteral(R"()\b(?!-)\.?)");
    const QStringList subjects{QStringLiteral("cups flour"), QStringLiteral("c. sugar"), QStringLiteral("C sugar"),
        QStringLiteral("Tbsp. oil"), QStringLiteral("TBS butter"), QStringLiteral("EL Öl"),
        QStringLiteral("ESSLÖFFEL Öl"), QStringLiteral("Stück Butter"), QStringLiteral("STÜCK Butter"),
        QStringLiteral("KÖPFE Salat"), QStringLiteral("large eggs"), QStringLiteral("cloves garlic"),
        QStringLiteral("l"), QStringLiteral("\u212Ag flour"), QStringLiteral("\u017Flices"),
        QStringLiteral("bunches kale"), QStringLiteral("oz."), QStringLiteral("ozs."), QStringLiteral("fl. oz cream"),
        QStringLiteral("fl.oz"), QStringLiteral("FLOZ"), QStringLiteral("fluid ounces"), QStringLiteral("fluid ounce"),
        QStringLiteral("fluidounces x"), QStringLiteral("tbsp2"), QStringLiteral("cup_"), QStringLiteral("rib-eye"),
        QStringLiteral("cupsful"), QStringLiteral("l'huile"), QStringLiteral("tbsp-"), QStringLiteral("g"),
        QStringLiteral(""), QStringLiteral(" cup"), QStringLiteral("2 cups")};
    // Without the "u" flag, JavaScript does not fold the Kelvin sign to "k" or the long s to "s",
    // so those two subjects hold the look-up to the same limit. No match is written as 0, as on
    // our side below.
    const auto expected = quillmere::test::runNodeOracle(QStringLiteral(R"(
        const re = new RegExp(input.source, 'i');
        output = input.subjects.map(s => { const m = re.exec(s); return m ? m[0].length : 0; });
    )"),
        QJsonObject{{QStringLiteral("source"), pattern}, {QStringLiteral("subjects"), QJsonArray::fromStringList(subjects)}});
    ASSERT_TRUE(expected.has_value());
    const QJsonArray lengths = expected->toArray();
    ASSERT_EQ(lengths.size(), subjects.size());
    for (qsizetype i = 0; i < subjects.size(); ++i) {
        SCOPED_TRACE(subjects.at(i).toStdString());
        const auto ours = quillmere::readUnitWord(subjects.at(i));
        EXPECT_EQ(ours ? ours->length : 0, lengths.at(i).toInt());
    }
    // Kept out of the node comparison because the answers differ on purpose: \b knows only ASCII
    // letters, so the pattern would end "g" before "ä", and its hyphen rule would refuse "g-300g".
    for (const char* goesOn : {"gäste", "tlö", "g-300g"}) {
        SCOPED_TRACE(goesOn);
        const auto ours = quillmere::readUnitWord(QString::fromUtf8(goesOn));
        EXPECT_EQ(ours.has_value(), QByteArray(goesOn) == "g-300g");
    }
}

// Quantities are sought anywhere in a step, so one subject can give several matches. For
// ECMAScript "é" is no word character but "_" is, so "é2" has a boundary before the digit and "_2"
// has none.
TEST_F(IngredientPatterns, StepQuantitiesMatchLikeEcmaScript)
{
    expectSameMatchesAsNode(quillmere::stepQuantityPattern(),
        {QStringLiteral("Beat 3 eggs for 2 minutes at 180°C."), QStringLiteral("Add 1 1/2 cups"),
            QStringLiteral("x12 and .5 and 1.5 and a/2"), QStringLiteral("1/2-3/4 cup"),
            QStringLiteral("2 to 3, 2\tto\t3, 2 to3"), QStringLiteral("½-¾ and 1 ½ – 2 and 3—4"),
            QStringLiteral("1 2 3/4 5"), QStringLiteral("٣ and ２ and 2\u00A03"),
            QStringLiteral("é2 and _2 and -2")});
}

} // namespace
