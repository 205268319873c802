/*
 * Checks the translation of ingredient names from eleven languages into English, and the word
 * tables behind it. One parameterised test takes hand-written inputs in three groups: exact names,
 * names inside longer text, and input that must come back unchanged. A second one checks the form
 * and size of each language's table. The last test joins the two by sending every table name
 * through the translator and expecting the English value stored beside it.
 */
#include "data/ingredient_translation_tables.h"
#include "data/ingredient_translations.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

#include <QSet>

namespace quillmere {
namespace {

// expected is compared exactly, so for input that is not translated it has to repeat the case and
// the outer spaces of input.
struct TranslationCase {
    const char* name;
    const char* input;
    const char* language;
    const char* expected;
};

// Adds nothing to the gtest base class; it gives the three instantiations below one suite name and
// so one test body.
class IngredientTranslation : public testing::TestWithParam<TranslationCase> {};

TEST_P(IngredientTranslation, MapsAKnownNameToItsEnglishName)
{
    const auto& c = GetParam();
    EXPECT_EQ(translateIngredientToEnglish(QString::fromUtf8(c.input), QString::fromUtf8(c.language)),
        QString::fromUtf8(c.expected));
}

// The language decides the meaning of a word: "salsa" is parsley in Portuguese, while the Spanish
// list further down expects it back unchanged.
INSTANTIATE_TEST_SUITE_P(ExactNames, IngredientTranslation,
    testing::Values(
        TranslationCase{"TrimmedAndLowerCased", " Weizenmehl ", "de", "all-purpose flour"},
        TranslationCase{"PluralKeyOfItsOwn", "Eier", "de", "eggs"},
        TranslationCase{"FirstGermanKey", "mehl", "de", "flour"},
        TranslationCase{"GermanSourCream", "Schmand", "de", "sour cream"},
        TranslationCase{"GermanPaprikaIsTheVegetable", "paprika", "de", "bell pepper"},
        TranslationCase{"GermanPaprikaPowderIsTheSpice", "paprikapulver", "de", "paprika"},
        TranslationCase{"GermanSquash", "hokkaido", "de", "red kuri squash"},
        TranslationCase{"SpanishPotatoBothWords", "patata", "es", "potato"},
        TranslationCase{"SpanishMexicanTomato", "jitomate", "es", "tomato"},
        TranslationCase{"SpanishWorcestershire", "Salsa Inglesa", "es", "worcestershire sauce"},
        TranslationCase{"PortugueseSalsaIsParsley", "salsa", "pt", "parsley"},
        TranslationCase{"RussianCyrillic", "Сметана", "ru", "sour cream"},
        TranslationCase{"PolishDiacritics", "Mąka", "pl", "flour"},
        TranslationCase{"KoreanKimchi", "김치", "ko", "kimchi"},
        TranslationCase{"ChineseTwoWordsForTomato", "西红柿", "zh", "tomato"}),
    test::ParamName());

// Where several keys fit, the longest is expected to win. "Vollkornweizenmehl" ends in both "mehl"
// and "weizenmehl", and the second gives all-purpose flour instead of plain flour. "frische eier"
// must likewise reach the plural key and give "eggs".
INSTANTIATE_TEST_SUITE_P(NamesInsideText, IngredientTranslation,
    testing::Values(
        // The longer whole word wins over the first key of the list ("mehl").
        TranslationCase{"WholeWordBeatsEarlierShorterKey", "weizenmehl type 405", "de",
            "all-purpose flour"},
        TranslationCase{"PluralWordNotItsPrefix", "frische eier", "de", "eggs"},
        TranslationCase{"LongestPhraseWins", "huile d'olive vierge", "fr", "olive oil"},
        TranslationCase{"LongestKeyInJapaneseLine", "醤油大さじ1", "ja", "soy sauce"},
        TranslationCase{"ChineseCharacterInsideWord", "糯米", "zh", "rice"},
        TranslationCase{"GermanCompoundHead", "Vollkornweizenmehl", "de", "all-purpose flour"},
        TranslationCase{"GermanCompoundLongestHead", "Rinderhackfleisch", "de", "ground beef"},
        TranslationCase{"DutchCompoundHead", "zonnebloemolie", "nl", "oil"},
        TranslationCase{"WordAfterHyphen", "bio-eier", "de", "eggs"},
        TranslationCase{"KoreanNounWithParticle", "소금을 넣는다", "ko", "salt"},
        TranslationCase{"SpanishPhraseInLine", "2 dientes de ajo picados", "es", "garlic"},
        TranslationCase{"RussianWordInLine", "молоко 3,2%", "ru", "milk"}),
    test::ParamName());

// Plain substring matching used to turn these into unrelated foods, which then misled the
// nutrition matcher; now they stay as written.
INSTANTIATE_TEST_SUITE_P(UnchangedInput, IngredientTranslation,
    testing::Values(
        TranslationCase{"SpanishSalsaIsNotSalt", "salsa", "es", "salsa"},
        TranslationCase{"OneLetterIsNotFlour", "e", "de", "e"},
        TranslationCase{"ShortKeyNotACompoundHead", "Kartoffelbrei", "de", "Kartoffelbrei"},
        TranslationCase{"KoreanKeyInsideAWord", "해물", "ko", "해물"},
        TranslationCase{"UnknownLanguage", "Mjölk", "sv", "Mjölk"},
        TranslationCase{"English", " Flour ", "en", " Flour "},
        TranslationCase{"NothingKnownKeepsCaseAndSpaces", "  Zuckerrübensirup XY ", "fr",
            "  Zuckerrübensirup XY "},
        TranslationCase{"Empty", "", "de", ""},
        TranslationCase{"Blank", "   ", "it", "   "}),
    test::ParamName());

struct LanguageTable {
    // Serves as the label of the table and also as the language code passed to the translator in
    // the last test.
    const char* name;
    // A function instead of the data itself, so a table is fetched only when a test asks for it.
    std::span<const TranslationPair> (*pairs)();
    qsizetype count;
};

// The counts are exact, so adding or removing a pair in a table means changing its number here
// too.
const LanguageTable kLanguages[] = {{"de", germanIngredientNames, 313},
    {"es", spanishIngredientNames, 269}, {"fr", frenchIngredientNames, 39},
    {"it", italianIngredientNames, 43}, {"pt", portugueseIngredientNames, 37},
    {"nl", dutchIngredientNames, 37}, {"pl", polishIngredientNames, 37},
    {"ru", russianIngredientNames, 38}, {"ja", japaneseIngredientNames, 40},
    {"ko", koreanIngredientNames, 40}, {"zh", chineseIngredientNames, 42}};

class IngredientTranslationTable : public testing::TestWithParam<LanguageTable> {};

TEST_P(IngredientTranslationTable, HoldsEveryNameOnceLowerCaseWithAnEnglishValue)
{
    const auto pairs = GetParam().pairs();
    // The size of a span is unsigned while count is signed; the cast lets both be compared as the
    // same type.
    EXPECT_EQ(qsizetype(pairs.size()), GetParam().count);
    QSet<QString> seen;
    for (const auto& pair : pairs) {
        const QString name = QString::fromUtf16(pair.name);
        const QString english = QString::fromUtf16(pair.english);
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(name.isEmpty());
        EXPECT_FALSE(english.isEmpty());
        // The translator is expected to accept names in other case and with outer spaces, so the
        // keys themselves are held to one form: lower case and trimmed.
        EXPECT_EQ(name, name.toLower().trimmed());
        EXPECT_EQ(english, english.toLower().trimmed());
        EXPECT_FALSE(seen.contains(name)) << "listed twice";
        seen.insert(name);
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, IngredientTranslationTable, testing::ValuesIn(kLanguages),
    test::ParamName());

TEST(IngredientTranslationLists, EveryNameTranslatesToItsOwnValue)
{
    // A later duplicate or a trimming slip would make an entry unreachable.
    for (const auto& language : kLanguages) {
        for (const auto& pair : language.pairs()) {
            const QString name = QString::fromUtf16(pair.name);
            SCOPED_TRACE(name.toStdString());
            // Upper case where it reads back ("ß" does not).
            const QString upper = name.toUpper();
            // QString turns "ß" into "SS", which lowers to "ss" and no longer equals the name, so
            // such a name is sent as it stands. Scripts without case, such as Chinese, come out of
            // toUpper unchanged and are sent as they are too.
            const QString input = upper.toLower() == name ? upper : name;
            // Goes through the public function instead of the table, so a name that an earlier
            // matching step catches with another value fails here.
            EXPECT_EQ(translateIngredientToEnglish(input, QString::fromLatin1(language.name)),
                QString::fromUtf16(pair.english));
        }
    }
}

} // namespace
} // namespace quillmere
