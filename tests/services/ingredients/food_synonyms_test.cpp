/*
 * Pins how variant food names are folded to one canonical name inside a text, and how a search
 * query is widened to the other names of its group.
 */
#include "services/ingredients/food_synonyms.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(FoodSynonyms, CanonicalizeRewritesVariantsToTheCanonicalName)
{
    // Text is lower-cased and whole words are matched, so cos lettuce becomes romaine but cosmos
    // stays. Chickpea flour is left alone while garbanzo beans turns into chickpea.
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"Chop the spring onions and the Coriander", "chop the scallion and the cilantro"},
        {"add 2 courgettes", "add 2 zucchini"},
        {"double cream and single cream", "heavy cream and light cream"},
        {"cos lettuce", "romaine"},
        {"the cosmos", "the cosmos"},
        {"prawns", "shrimp"},
        {"sweetcorns", "corn"},
        {"Crème fraîche", "creme fraiche"},
        {"chickpea flour and garbanzo beans", "chickpea flour and chickpea"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(canonicalizeFoodText(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected));
    }
}

TEST(FoodSynonyms, SearchVariantsAddTheWholeGroupAfterTheQuery)
{
    // The lists are compared in order: the tidied query first, then the canonical name, then the
    // other variants. A query that is itself in the group is not listed twice, so rocket gives
    // just rocket and arugula.
    const struct {
        const char* input;
        QStringList expected;
    } cases[] = {
        {"Courgettes", {"courgettes", "zucchini", "courgette"}},
        {"Spring  Onion", {"spring onion", "scallion", "green onion"}},
        {"tomatoes", {"tomatoes"}},
        {"rocket", {"rocket", "arugula"}},
        {"", {""}},
        // Not a key itself, but its singular is.
        {"hazelnutes", {"hazelnutes", "hazelnut", "filbert"}},
        // A double s is never made singular.
        {"scallionss", {"scallionss"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(foodSearchVariants(QString::fromUtf8(c.input)), c.expected);
    }
}

} // namespace
} // namespace quillmere
