/*
 * Checks that category and course names, however cased, spaced or dashed, come out as the
 * catalogue's own labels, and that names without a label come back unchanged. Each table row names
 * the getter whose text is expected instead of the text itself. The same rows can therefore run
 * against the English, German and Chinese catalogues.
 */
#include "services/recipes/taxonomy_translator.h"

#include "l10n/app_localizations_delegate.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

using Getter = QString (AppLocalizations::*)() const;
using L = AppLocalizations;

struct LabelCase {
    const char* name;
    Getter expected; // nullptr: the name comes back unchanged
};

std::shared_ptr<const AppLocalizations> catalogue(const char* code)
{
    return lookupAppLocalizations(AppLocale(QString::fromLatin1(code)));
}

// Takes the translation method as a member pointer so that both tests share one loop. The
// translator and the expected getter read the same catalogue object, so a row checks which label
// is picked, not how it is worded.
void expectLabels(QString (TaxonomyTranslator::*translate)(const QString&) const,
    std::initializer_list<LabelCase> cases)
{
    for (const char* code : {"en", "de", "zh"}) {
        const auto l10n = catalogue(code);
        const TaxonomyTranslator translator(l10n);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(code) + " " + c.name);
            const QString name = QString::fromUtf8(c.name);
            // A null getter expects the input itself: "Main Dish" as a category must keep its
            // capitals and its space in all three languages.
            EXPECT_EQ((translator.*translate)(name), c.expected ? (l10n.get()->*c.expected)() : name);
        }
    }
}

TEST(TaxonomyTranslator, CategoryNamesFindTheirLabelWithoutSpacesDashesOrSlashes)
{
    expectLabels(&TaxonomyTranslator::translateCategory,
        {
            {"Chicken/Steak/Meat", &L::categoryChickenSteakMeat},
            {"chicken / steak / meat", &L::categoryChickenSteakMeat},
            {"Burrito-Taco", &L::categoryBurritoTaco},
            {"Vegetables", &L::categoryVegetable},
            {"Noodles", &L::categoryPasta},
            {"Dessert", &L::categoryDessert},
            {"Soup", &L::categorySoup},
            {"bread", &L::categoryBread},
            // No category keys of their own: the course labels.
            {"Salad", &L::courseSalad},
            {"Sauce", &L::courseSauce},
            {"Beverage", &L::courseBeverage},
            {"Main Dish", nullptr},
            {"My Category", nullptr},
            {"", nullptr},
        });
}

TEST(TaxonomyTranslator, CourseNamesFindTheirLabelButKeepSlashes)
{
    expectLabels(&TaxonomyTranslator::translateCourse,
        {
            {"Main Dish", &L::courseMainDish},
            {"main", &L::courseMainDish},
            {"Main-Meal", &L::courseMainDish},
            {"side-dish", &L::courseSideDish},
            {"Drink", &L::courseBeverage},
            {"Brunch", &L::courseBrunch},
            {"Soup", &L::courseSoup},
            {"Bread", &L::courseBread},
            {"dessert", &L::courseDessert},
            {"burrito/taco", nullptr},
            {"main/side", nullptr},
            {"Supper", nullptr},
        });
}

} // namespace
} // namespace quillmere
