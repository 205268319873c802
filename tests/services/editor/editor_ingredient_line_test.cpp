/*
 * Checks how an ingredient line is split into amount, unit, name and note. A table of lines pins
 * down single rules. A second test builds 2000 random lines, splits them with
 * parseEditorIngredientLine and compares the results with those of a JavaScript reference run in
 * Node. Both sides flatten a result into one string with the same separator and the same mark for
 * an absent part, so describe and the last lines of the script have to change together.
 */
#include "services/editor/editor_ingredient_line.h"

#include "support/node_oracle.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>

namespace quillmere {
namespace editor_line_test {

struct LineCase {
    const char* name;
    const char16_t* text;
    // No value means that the part was not found, which the comparison keeps apart from a part
    // that is empty.
    std::optional<QString> amount;
    std::optional<QString> unit;
    QString parsedName;
    // Last and with a default, so the cases without a note can leave it out.
    std::optional<QString> notes = std::nullopt;
};

class EditorIngredientLine : public testing::TestWithParam<LineCase> {};

TEST_P(EditorIngredientLine, SplitsTheLineAsTheEditorSaves)
{
    const LineCase& c = GetParam();
    const EditorIngredientParts parts = parseEditorIngredientLine(QString::fromUtf16(c.text));
    EXPECT_EQ(parts.amount, c.amount);
    EXPECT_EQ(parts.unit, c.unit);
    EXPECT_EQ(parts.name, c.parsedName);
    EXPECT_EQ(parts.notes, c.notes);
}

// A unit counts as a whole word with a name after it. In "2 cups" nothing follows, so cups becomes
// the name; garlic begins with the unit g, but no blank comes after that letter. A line that is
// only an amount, such as 1/2, is kept whole as the name.
INSTANTIATE_TEST_SUITE_P(Cases, EditorIngredientLine,
    testing::Values(LineCase {"AmountUnitName", u"2 cups flour", u"2"_qs, u"cups"_qs, u"flour"_qs},
        LineCase {"NoteAtTheEnd", u"2 cups flour (sifted)", u"2"_qs, u"cups"_qs, u"flour"_qs, u"sifted"_qs},
        LineCase {"UnitAtTheEndIsTheName", u"2 cups", u"2"_qs, std::nullopt, u"cups"_qs},
        LineCase {"WordThatOnlyBeginsLikeAUnit", u"2 garlic cloves", u"2"_qs, std::nullopt, u"garlic cloves"_qs},
        LineCase {"UnitBeforeTheName", u"2 cloves garlic", u"2"_qs, u"cloves"_qs, u"garlic"_qs},
        LineCase {"UnitInAnyCase", u"1 CUP Sugar", u"1"_qs, u"CUP"_qs, u"Sugar"_qs},
        LineCase {"SizeWordsAreUnits", u"3 large eggs", u"3"_qs, u"large"_qs, u"eggs"_qs},
        LineCase {"NumberAloneIsTheName", u"12", std::nullopt, std::nullopt, u"12"_qs},
        LineCase {"FractionAloneIsTheName", u"1/2", std::nullopt, std::nullopt, u"1/2"_qs},
        LineCase {"ParenthesesInTheMiddleStayInTheName", u"salt (to taste) and pepper", std::nullopt,
            std::nullopt, u"salt (to taste) and pepper"_qs},
        LineCase {"RangeIsOneAmount", u"1 - 2 tbsp oil", u"1 - 2"_qs, u"tbsp"_qs, u"oil"_qs},
        LineCase {"MixedNumberIsOneAmount", u"1 ½ cups water", u"1 ½"_qs, u"cups"_qs, u"water"_qs},
        LineCase {"TwoWordUnit", u"3 fl oz cream", u"3"_qs, u"fl oz"_qs, u"cream"_qs},
        LineCase {"NonAsciiName", u"250 g crème fraîche", u"250"_qs, u"g"_qs, u"crème fraîche"_qs},
        LineCase {"BlanksAroundAreTrimmed", u"  1 tsp salt  ", u"1"_qs, u"tsp"_qs, u"salt"_qs},
        LineCase {"EmptyLine", u"", std::nullopt, std::nullopt, QString()},
        LineCase {"BlankLine", u"   ", std::nullopt, std::nullopt, QString()},
        LineCase {"LineFeedInTheNameIsAllName", u"2 cups flour\nsifted", std::nullopt, std::nullopt,
            u"2 cups flour\nsifted"_qs},
        LineCase {"NameWithoutAmount", u"fresh basil", std::nullopt, std::nullopt, u"fresh basil"_qs}),
    test::ParamName());

// A corpus built from amounts, units in several cases, words, notes and line feeds.
QStringList lineCorpus()
{
    // Some pieces are near misses: cupsful starts with a unit, "oz." ends in a dot, and a single
    // parenthesis leaves a note open or closes none.
    const QStringList pieces = {u"2"_qs, u"12"_qs, u"1/2"_qs, u"1 ½"_qs, u"¾"_qs, u"1-2"_qs, u"1 - 2"_qs, u".5"_qs,
        u"cups"_qs, u"Cup"_qs, u"TBSP"_qs, u"tbsps"_qs, u"fl oz"_qs, u"fl. oz"_qs, u"fluid ounces"_qs, u"g"_qs,
        u"l"_qs, u"c"_qs, u"kg"_qs, u"pinch"_qs, u"pinches"_qs, u"dash"_qs, u"cloves"_qs, u"large"_qs,
        u"Whole"_qs, u"flour"_qs, u"garlic"_qs, u"crème"_qs, u"oz."_qs, u"(sifted)"_qs, u"(to taste)"_qs,
        u"("_qs, u")"_qs, u"\n"_qs, u" "_qs, u"\u00A0"_qs, u"cupsful"_qs, u"grams"_qs, u"litres"_qs};
    // The fixed seed gives the same lines on each run, so a difference found once can be found
    // again.
    QRandomGenerator random(36);
    QStringList corpus;
    for (int i = 0; i < 2000; ++i) {
        QStringList words;
        for (int n = 1 + random.bounded(5); n > 0; --n)
            words.append(pieces[random.bounded(pieces.size())]);
        // About one line in six is joined without blanks, which runs amounts, units and words
        // together, as in 2cups.
        corpus.append(words.join(random.bounded(6) == 0 ? QString() : u" "_qs));
    }
    return corpus;
}

QString describe(const EditorIngredientParts& parts)
{
    // Neither the mark for an absent part nor the separator U+0001 occurs in the corpus pieces, so
    // two different results cannot flatten to the same string.
    auto part = [](const std::optional<QString>& text) { return text ? *text : u"\u2205"_qs; };
    return part(parts.amount) + u'\u0001' + part(parts.unit) + u'\u0001' + parts.name + u'\u0001' + part(parts.notes);
}

TEST(EditorIngredientLinePatternAgainstNode, SplitsLikeTheScriptEngineOverAGeneratedCorpus)
{
    // Without Node the test fails and is not skipped, so a missing comparison cannot pass
    // unnoticed.
    ASSERT_TRUE(test::nodeAvailable()) << "node is needed to check the editor's line pattern";
    const QStringList corpus = lineCorpus();
    QStringList ours;
    for (const QString& line : corpus)
        ours.append(describe(parseEditorIngredientLine(line)));
    // The lookahead wants a blank or the end after a unit, so a shorter alternative cannot take
    // the start of a longer word. The name is matched lazily, which leaves a closing "(sifted)" to
    // the note group. The dot does not match a line feed, so a line with one inside the name fails
    // the pattern and is returned whole. The same happens when a unit was found but the name trims
    // to nothing.
    const auto theirs = test::runNodeOracle(QStringLiteral(R"(
        const units = ['tablespoons?', 'teaspoons?', 'fluid\\s*ounces?', 'milliliters?', 'kilograms?',
            'gallons?', 'liters?', 'litres?', 'quarts?', 'pints?', 'cups?', 'ounces?', 'pounds?', 'grams?',
            'tbsps?', 'tbsp', 'tsps?', 'fl\\.?\\s*oz', 'lbs?', 'kgs?', 'pkg', 'oz', 'ml', 'kg', 'tbs', 'tsp',
            'lb', 'qt', 'pt', 'c', 'g', 'l', 'pinche?s?', 'dashe?s?', 'cloves?', 'slices?', 'pieces?', 'cans?',
            'packages?', 'bunche?s?', 'stalks?', 'sprigs?', 'heads?', 'sticks?', 'large', 'medium', 'small', 'whole'];
        const re = new RegExp('^([\\d½¼¾⅓⅔⅛⅜⅝⅞\\s\\.\\/\\-]+)?\\s*(' + '(?:' + units.join('|') + ')(?=\\s|$)'
            + ')?\\s*(.+?)(?:\\s*\\(([^)]+)\\))?$', 'i');
        const amountOnly = /^[\d½¼¾⅓⅔⅛⅜⅝⅞\s.\/\-]+$/;
        const part = v => v === undefined || v === null ? '\u2205' : v;
        const parse = text => {
            const t = text.trim();
            const whole = { amount: null, unit: null, name: t, notes: null };
            if (t === '' || amountOnly.test(t)) return whole;
            const m = re.exec(t);
            if (!m) return whole;
            const r = { amount: m[1]?.trim() ?? null, unit: m[2]?.trim() ?? null,
                name: m[3]?.trim() ?? t, notes: m[4]?.trim() ?? null };
            return r.name !== '' || r.unit === null ? r : whole;
        };
        output = input.map(line => { const r = parse(line);
            return [part(r.amount), part(r.unit), r.name, part(r.notes)].join('\u0001'); });
    )"), QJsonArray::fromStringList(corpus));
    ASSERT_TRUE(theirs.has_value());
    // The loop pairs the answers by index, so the counts have to agree first.
    ASSERT_EQ(theirs->toArray().size(), ours.size());
    for (qsizetype i = 0; i < ours.size(); ++i) {
        SCOPED_TRACE(corpus.at(i).toStdString());
        EXPECT_EQ(ours.at(i), theirs->toArray().at(i).toString());
    }
}

} // namespace editor_line_test
} // namespace quillmere
