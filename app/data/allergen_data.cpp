/*
 * Finds allergens in free text by looking for known keywords as substrings. checkAvoided() calls
 * detectAllergens(), which lowers the text and goes through allAllergens(), asking keywords() for
 * each one's list and collecting the storage keys of those that match; checkAvoided() then keeps
 * only the keys the user avoids. The lists are written as comma-separated literals and split into
 * a hash on first use. That hash is the only shared state and is not changed afterwards. Allergens
 * are tested independently, so one word can report several: "custard" is in the lists for both
 * milk and eggs.
 */
#include "data/allergen_data.h"

#include <QHash>


namespace quillmere {
namespace {

// Compact source form of one allergen's keywords, read only while keywordTable() builds its hash.
struct KeywordList {
    Allergen allergen;
    // Split at each comma without trimming, so a space after a comma would become part of the next
    // keyword. Neither a doubled nor a trailing comma may occur: it would produce an empty
    // keyword, which every text contains. Where a list runs over several literals, each piece but
    // the last must end in a comma, or the words on either side of the break fuse into one.
    // Upper-case letters would never match, because only the searched text is lowered.
    const char16_t* keywords; // comma-separated, in matching order
};

// Matched as written, spaces and accents included; lower-case.
const KeywordList kKeywordLists[] = {
    {Allergen::milk,
        u"milk,cream,butter,cheese,yogurt,yoghurt,ghee,whey,casein,lactose,lactalbumin,"
        u"custard,curds,kefir,quark,mascarpone,ricotta,mozzarella,cheddar,parmesan,brie,"
        u"camembert,feta,gouda,swiss,provolone,gruyere,manchego,cottage cheese,"
        u"cream cheese,sour cream,half and half,evaporated milk,condensed milk,buttermilk,"
        u"ice cream,gelato"},
    {Allergen::eggs,
        u"egg,yolk,albumin,meringue,mayonnaise,mayo,aioli,hollandaise,custard,eggnog,"
        u"ovalbumin,ovomucin,ovomucoid,lysozyme"},
    {Allergen::fish,
        u"fish,salmon,tuna,cod,halibut,tilapia,trout,bass,snapper,mahi,swordfish,mackerel,"
        u"herring,sardine,anchovy,anchovies,caviar,roe,fish sauce,worcestershire,"
        u"caesar dressing"},
    {Allergen::shellfish,
        u"shrimp,prawn,crab,lobster,crayfish,crawfish,scallop,clam,mussel,oyster,squid,"
        u"calamari,octopus,abalone,conch,langoustine,shellfish,crustacean"},
    {Allergen::treeNuts,
        u"almond,cashew,walnut,pecan,pistachio,macadamia,hazelnut,filbert,brazil nut,"
        u"chestnut,pine nut,praline,marzipan,nougat,gianduja,frangipane,nut butter,"
        u"nut milk,nut flour,almond milk,cashew milk"},
    {Allergen::peanuts,
        u"peanut,groundnut,arachis,monkey nut,peanut butter,peanut oil,peanut flour,"
        u"peanut sauce,satay"},
    {Allergen::wheat,
        u"wheat,flour,bread,pasta,noodle,cracker,cookie,cake,pastry,pie crust,tortilla,"
        u"pita,naan,couscous,bulgur,farro,spelt,semolina,durum,seitan,vital wheat gluten,"
        u"breadcrumb,panko"},
    {Allergen::soy,
        u"soy,soya,soybean,tofu,tempeh,edamame,miso,soy sauce,tamari,soy milk,soy protein,"
        u"soy lecithin,textured vegetable protein,tvp"},
    {Allergen::sesame,
        u"sesame,tahini,hummus,halvah,halva,sesame oil,sesame seed,gomashio,zaatar"},
    {Allergen::mustard,
        u"mustard,dijon,honey mustard,mustard seed,mustard powder"},
    {Allergen::celery,
        u"celery,celeriac,celery salt,celery seed"},
    {Allergen::lupin,
        u"lupin,lupine,lupini,lupin flour"},
    {Allergen::mollusks,
        u"snail,escargot,squid,calamari,octopus,cuttlefish,clam,mussel,oyster,scallop,"
        u"abalone"},
    {Allergen::sulfites,
        u"sulfite,sulphite,sulfur dioxide,metabisulfite,sodium sulfite,wine,dried fruit"},
    {Allergen::gluten,
        u"gluten,wheat,barley,rye,oat,spelt,kamut,triticale,farina,semolina,durum"},
    {Allergen::corn,
        u"corn,maize,cornmeal,cornstarch,corn syrup,popcorn,polenta,grits,hominy,"
        u"corn flour,corn oil,high fructose corn syrup,hfcs,dextrose,maltodextrin"},
    {Allergen::nightshades,
        u"tomato,potato,eggplant,bell pepper,pepper,paprika,cayenne,chili,chile,jalapeño,"
        u"habanero,serrano,chipotle,capsicum,pimento"},
    {Allergen::chocolate,
        u"chocolate,cocoa,cacao,dark chocolate,milk chocolate,white chocolate,"
        u"cocoa powder,cocoa butter,chocolate chip,brownie,fudge,ganache,truffle,mocha,"
        u"nutella"},
    {Allergen::caffeine,
        u"coffee,espresso,caffeine,tea,green tea,black tea,matcha,yerba mate,guarana,cola,"
        u"energy drink"},
    {Allergen::alcohol,
        u"alcohol,wine,beer,vodka,whiskey,rum,gin,tequila,brandy,cognac,liqueur,champagne,"
        u"sake,mirin,cooking wine,sherry,port,vermouth,bourbon"},
    {Allergen::citrus,
        u"lemon,lime,orange,grapefruit,tangerine,mandarin,clementine,kumquat,citrus,yuzu,"
        u"bergamot,pomelo"},
    {Allergen::stoneFruits,
        u"peach,nectarine,plum,cherry,apricot,mango,lychee"},
    {Allergen::coconut,
        u"coconut,coconut milk,coconut cream,coconut oil,coconut flour,coconut water,"
        u"desiccated coconut"},
    {Allergen::garlic,
        u"garlic,garlic powder,garlic salt,roasted garlic"},
    {Allergen::onion,
        u"onion,shallot,leek,scallion,green onion,chive,spring onion,red onion,"
        u"white onion,yellow onion"},
    {Allergen::mushrooms,
        u"mushroom,shiitake,portobello,cremini,oyster mushroom,porcini,chanterelle,morel,"
        u"truffle,enoki,maitake"},
    {Allergen::avocado,
        u"avocado,guacamole"},
    {Allergen::banana,
        u"banana,plantain"},
    {Allergen::kiwi,
        u"kiwi,kiwifruit"},
    {Allergen::latexFoods,
        u"avocado,banana,chestnut,kiwi,papaya,passion fruit,fig,mango,pineapple,"
        u"strawberry"},
    {Allergen::fodmap,
        u"garlic,onion,wheat,apple,pear,watermelon,mango,honey,agave,beans,lentils,"
        u"chickpeas,cauliflower"},
    {Allergen::histamine,
        u"aged cheese,wine,beer,champagne,cured meat,salami,pepperoni,bacon,sausage,"
        u"smoked fish,sardine,anchovy,fermented,sauerkraut,kimchi,soy sauce,vinegar,"
        u"pickled"},
    {Allergen::salicylates,
        u"berry,berries,grape,orange,pineapple,plum,cucumber,pepper,tomato,radish,"
        u"zucchini,mint,thyme,rosemary,oregano,curry,paprika,turmeric"},
    {Allergen::msg,
        u"msg,monosodium glutamate,glutamate,hydrolyzed,autolyzed yeast,yeast extract"},
    {Allergen::redMeat,
        u"beef,pork,lamb,venison,bison,goat,veal,bacon,ham,sausage,hot dog,pepperoni,"
        u"salami,steak,ground beef,pork chop,ribs,brisket"},
    {Allergen::gelatin,
        u"gelatin,gelatine,jello,gummy,marshmallow"},
};

// Splits the literals once so that later searches reuse ready-made QStrings. The hash is never
// modified after it is built, so the references that keywords() hands out into it stay valid.
const QHash<Allergen, QStringList>& keywordTable()
{
    // Initialisation of a local static is run by one thread while others arriving at the same time
    // wait, so no reader sees a half-filled hash.
    static const QHash<Allergen, QStringList> table = [] {
        QHash<Allergen, QStringList> built;
        for (const auto& list : kKeywordLists) {
            // insert() replaces an existing entry, so a second row for the same allergen would
            // discard the first row's keywords and not add to them. All keywords of an allergen
            // belong in one row. For example "banana,plantain" becomes the two entries "banana"
            // and "plantain".
            built.insert(list.allergen, QString::fromUtf16(list.keywords).split(u','));
        }
        return built;
    }();
    return table;
}

} // namespace

// Returns a reference to avoid copying a list for each allergen on each scan. The list is in lower
// case and is meant to be searched for in lowered text.
const QStringList& AllergenData::keywords(Allergen allergen)
{
    // Has to be static, because a reference to it may be returned and must outlive the call.
    static const QStringList none;
    const auto& table = keywordTable();
    const auto found = table.constFind(allergen);
    // Both branches are const lists that already exist, so the conditional yields a reference to
    // one of them and makes no temporary. An allergen without a row gets the empty list and so can
    // never be detected.
    return found == table.cend() ? none : *found;
}

// Returns storage keys such as "tree_nuts", in the order of allAllergens() and not in the order
// the words occur in the text. For "Soy sauce" the result is "soy", then "histamine": the first
// list has "soy" and the second has "soy sauce". Empty text gives an empty list, because no
// keyword is empty. The cost grows with the text length times the number of keywords tried, as
// each one is searched for separately.
QStringList AllergenData::detectAllergens(const QString& text)
{
    // Lowered once up front, so the keyword searches below can be plain case-sensitive ones and
    // need not fold the text again each time.
    const QString lower = text.toLower();
    QStringList keys;
    for (const Allergen allergen : allAllergens()) {
        for (const QString& keyword : keywords(allergen)) {
            // A substring test without word boundaries, so plurals and compounds match without
            // being listed: "Breadcrumbs" is lowered to "breadcrumbs" and already matches "bread"
            // for wheat. It also means that a short keyword matches inside longer words, which has
            // to be weighed before adding one.
            if (lower.contains(keyword)) {
                keys.append(allergenKey(allergen));
                // Leaves only the keyword loop, so each key is added at most once and the scan
                // goes on with the next allergen. The order of keywords within a list thus affects
                // how soon the loop ends, not the result.
                break;
            }
        }
    }
    return keys;
}

// Narrows the detected keys to those the user avoids. With "Soy sauce" and the avoided keys "milk"
// and "histamine", detection gives "soy" and "histamine", and only "histamine" is kept. The
// avoided list must hold storage keys: "treeNuts" would match nothing, as detection produces
// "tree_nuts".
AllergenCheck AllergenData::checkAvoided(const QString& text, const QStringList& avoidedKeys)
{
    AllergenCheck check;
    // With nothing to avoid no key could be kept, so the keyword scan is skipped and the
    // default-constructed result is returned.
    if (avoidedKeys.isEmpty())
        return check;
    // Iterating over the detected keys, not the avoided ones, gives the result the fixed allergen
    // order and keeps it free of duplicates even if avoidedKeys repeats a key. Avoided keys that
    // are unknown have no effect.
    for (const QString& key : detectAllergens(text)) {
        if (avoidedKeys.contains(key))
            check.keys.append(key);
    }
    // The finding changes only when at least one avoided key was kept. Allergens that are present
    // but not avoided leave it at its default, so the finding speaks about the user's list and not
    // about the text in general.
    if (!check.keys.isEmpty())
        check.finding = AllergenFinding::detected;
    return check;
}

} // namespace quillmere
