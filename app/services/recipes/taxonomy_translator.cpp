/*
 * Turns a stored English category or course name into a label from the bound catalogue. The name
 * is normalised first, then compared in turn with the keys of one of two fixed tables; the
 * matching entry's getter is called on the catalogue, and a name without an entry is handed back
 * as it came. The tables hold getters and no translated text, so the same tables serve every
 * catalogue.
 */
#include "services/recipes/taxonomy_translator.h"

#include "l10n/context_catalogue.h"

#include <array>

namespace quillmere {
namespace {

using Getter = QString (AppLocalizations::*)() const;
using L = AppLocalizations;

// One spelling of a name with the getter of its label. Several spellings may share a getter, as
// "bean" and "beans" do.
struct LabelKey {
    // Must be written the way normalised() leaves a name: lower case, without spaces or "-", and
    // for categories without "/" too. A key such as "main dish" would never match.
    const char16_t* normalised;
    Getter label;
};

// Salad, sauce and beverage have no category key of their own and use the course labels.
constexpr std::array kCategoryKeys{
    LabelKey{u"bean", &L::categoryBean},
    LabelKey{u"beans", &L::categoryBean},
    LabelKey{u"bread", &L::categoryBread},
    LabelKey{u"burrito", &L::categoryBurritoTaco},
    LabelKey{u"taco", &L::categoryBurritoTaco},
    LabelKey{u"burritotaco", &L::categoryBurritoTaco},
    LabelKey{u"casserole", &L::categoryCasserole},
    LabelKey{u"chicken", &L::categoryChickenSteakMeat},
    LabelKey{u"steak", &L::categoryChickenSteakMeat},
    LabelKey{u"meat", &L::categoryChickenSteakMeat},
    LabelKey{u"chickensteakmeat", &L::categoryChickenSteakMeat},
    LabelKey{u"dessert", &L::categoryDessert},
    LabelKey{u"fish", &L::categoryFish},
    LabelKey{u"fruit", &L::categoryFruit},
    LabelKey{u"pasta", &L::categoryPasta},
    LabelKey{u"noodle", &L::categoryPasta},
    LabelKey{u"noodles", &L::categoryPasta},
    LabelKey{u"pizza", &L::categoryPizza},
    LabelKey{u"pork", &L::categoryPork},
    LabelKey{u"rice", &L::categoryRice},
    LabelKey{u"sandwich", &L::categorySandwich},
    LabelKey{u"salad", &L::courseSalad},
    LabelKey{u"sauce", &L::courseSauce},
    LabelKey{u"seafood", &L::categorySeafood},
    LabelKey{u"soup", &L::categorySoup},
    LabelKey{u"vegetable", &L::categoryVegetable},
    LabelKey{u"vegetables", &L::categoryVegetable},
    LabelKey{u"veggie", &L::categoryVegetable},
    LabelKey{u"beverage", &L::courseBeverage},
};

// Kept apart from the categories because the same word can lead to another label: "soup" gives
// courseSoup here and categorySoup there.
constexpr std::array kCourseKeys{
    LabelKey{u"breakfast", &L::courseBreakfast},
    LabelKey{u"brunch", &L::courseBrunch},
    LabelKey{u"lunch", &L::courseLunch},
    LabelKey{u"dinner", &L::courseDinner},
    LabelKey{u"appetizer", &L::courseAppetizer},
    LabelKey{u"soup", &L::courseSoup},
    LabelKey{u"salad", &L::courseSalad},
    LabelKey{u"main", &L::courseMainDish},
    LabelKey{u"maindish", &L::courseMainDish},
    LabelKey{u"mainmeal", &L::courseMainDish},
    LabelKey{u"side", &L::courseSideDish},
    LabelKey{u"sidedish", &L::courseSideDish},
    LabelKey{u"dessert", &L::courseDessert},
    LabelKey{u"snack", &L::courseSnack},
    LabelKey{u"beverage", &L::courseBeverage},
    LabelKey{u"drink", &L::courseBeverage},
    LabelKey{u"sauce", &L::courseSauce},
    LabelKey{u"bread", &L::courseBread},
};

// With dropSlash "Chicken/Steak/Meat" becomes "chickensteakmeat"; without it the slashes stay.
// Other characters, an underscore for example, are kept and so prevent a match.
QString normalised(const QString& name, bool dropSlash)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name.toLower()) {
        if (c == u' ' || c == u'-' || (dropSlash && c == u'/'))
            continue;
        out.append(c);
    }
    return out;
}

// Scans the table from the top, and the first equal key wins. The fallback is the original and not
// the normalised name, so a user's own name keeps its capitals and spaces.
template <std::size_t N>
QString lookUp(const std::array<LabelKey, N>& keys, const AppLocalizations& catalogue,
    const QString& normalisedName, const QString& original)
{
    for (const auto& key : keys) {
        if (normalisedName == QStringView(key.normalised))
            return (catalogue.*key.label)();
    }
    return original;
}

} // namespace

// The catalogue must not be null: both translate methods dereference it without a check.
TaxonomyTranslator::TaxonomyTranslator(std::shared_ptr<const AppLocalizations> catalogue)
    : m_catalogue(std::move(catalogue))
{
}

TaxonomyTranslator TaxonomyTranslator::of(const QObject* context)
{
    return TaxonomyTranslator(contextCatalogue(context));
}

QString TaxonomyTranslator::translateCategory(const QString& category) const
{
    return lookUp(kCategoryKeys, *m_catalogue, normalised(category, true), category);
}

// "Main Dish" and "main-dish" both become "maindish" and find their label; "main/dish" matches no
// key and comes back unchanged.
QString TaxonomyTranslator::translateCourse(const QString& course) const
{
    return lookUp(kCourseKeys, *m_catalogue, normalised(course, false), course);
}

} // namespace quillmere
