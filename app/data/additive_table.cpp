/*
 * Holds constant text rows in static storage and hands them out as a read-only view, with no Qt
 * types and no work at run time. additiveTable() in additives.cpp walks the view once, turns each
 * row's UTF-16 pointers into QStrings and files the result in a hash under the row's tag;
 * lookupAdditive() then reads that hash and never this array. Row order therefore has no effect on
 * lookups, and the rows are not fully sorted: E322 follows E338, and the E6xx and E5xx groups
 * follow E9xx. What the lookup depends on is the exact spelling of each tag.
 */
#include "data/additive_table.h"

// The food additives a product's ingredient list may name, keyed by their tag ("en:e" and the E
// number). Descriptions say what the additive is and what it does in food; health notes are
// limited to established ones (labelling rules, bans, classifications).

namespace quillmere {

// The span is a pointer and a length, so returning it by value copies no rows. It and the text
// pointers inside the rows stay valid for the whole run, because both the array and the string
// literals have static storage; callers may keep them and must not free them. The elements are
// const, so a caller cannot change the table through the span. Each call returns a view of the
// same array.
std::span<const AdditiveRow> additiveRows()
{
    // The array must stay static: the span returned below only points at it, and an automatic
    // array would be gone once the function returned. Being constexpr, it is initialised at
    // compile time, so concurrent first calls have nothing to race on. Its length is deduced from
    // the rows, so adding or removing one needs no count changed elsewhere. Tags must be written
    // in lower case, since lookupAdditive() lowers the query but not the stored tag: "EN:E330"
    // becomes "en:e330" and matches, while a row spelled "en:E330" could never be found. Tags must
    // also be unique, because a later row with the same tag replaces the earlier one in the hash.
    static constexpr AdditiveRow rows[] = {
    {u"en:e100", u"Curcumin (E100)", AdditiveConcernLevel::safe,
        u"Yellow color extracted from turmeric root. Used in curries, mustard, dairy products and drinks."},
    {u"en:e101", u"Riboflavin (E101)", AdditiveConcernLevel::safe,
        u"Vitamin B2, used as a yellow-orange color and as a nutrient. Made by fermentation or synthesis."},
    {u"en:e102", u"Tartrazine (E102)", AdditiveConcernLevel::caution,
        u"Synthetic yellow dye. May cause reactions in people sensitive to aspirin."},
    {u"en:e104", u"Quinoline Yellow (E104)", AdditiveConcernLevel::caution,
        u"Synthetic greenish-yellow dye used in drinks and sweets. Not permitted in foods in the "
        u"United States; in the EU, foods containing it must carry a warning that it may affect "
        u"activity and attention in children."},
    {u"en:e110", u"Sunset Yellow (E110)", AdditiveConcernLevel::caution,
        u"Synthetic orange-yellow azo dye used in drinks, sweets and snacks. In the EU, foods "
        u"containing it must carry a warning that it may affect activity and attention in children."},
    {u"en:e120", u"Cochineal / Carmine (E120)", AdditiveConcernLevel::moderate,
        u"Red color derived from insects. Not suitable for vegans or vegetarians."},
    {u"en:e122", u"Carmoisine (E122)", AdditiveConcernLevel::caution,
        u"Synthetic red azo dye used in sweets, jellies and desserts. In the EU, foods containing it "
        u"must carry a warning that it may affect activity and attention in children."},
    {u"en:e123", u"Amaranth (E123)", AdditiveConcernLevel::caution,
        u"Synthetic dark red azo dye. Not permitted in foods in the United States; in the EU limited "
        u"to a few uses such as aperitif wines and fish roe."},
    {u"en:e124", u"Ponceau 4R (E124)", AdditiveConcernLevel::caution,
        u"Synthetic strawberry-red azo dye used in sweets, desserts and sausages. Not permitted in "
        u"foods in the United States; in the EU, foods containing it must carry a warning that it "
        u"may affect activity and attention in children."},
    {u"en:e127", u"Erythrosine (E127)", AdditiveConcernLevel::caution,
        u"Synthetic cherry-pink dye containing iodine. In the EU only permitted in cocktail and "
        u"candied cherries."},
    {u"en:e129", u"Allura Red (E129)", AdditiveConcernLevel::caution,
        u"Synthetic red azo dye, the most used red food dye in the United States. In the EU, foods "
        u"containing it must carry a warning that it may affect activity and attention in children."},
    {u"en:e131", u"Patent Blue V (E131)", AdditiveConcernLevel::moderate,
        u"Synthetic blue dye used in sweets and drinks. Not permitted as a food color in the United "
        u"States."},
    {u"en:e132", u"Indigo Carmine (E132)", AdditiveConcernLevel::moderate,
        u"Synthetic blue dye used in sweets, baked goods and drinks."},
    {u"en:e133", u"Brilliant Blue (E133)", AdditiveConcernLevel::moderate,
        u"Synthetic blue dye used in sweets, drinks and dairy desserts. Often combined with yellow "
        u"dyes to make green."},
    {u"en:e140", u"Chlorophylls (E140)", AdditiveConcernLevel::safe,
        u"Natural green color extracted from plants such as grass, nettles and alfalfa."},
    {u"en:e150a", u"Plain Caramel (E150a)", AdditiveConcernLevel::safe,
        u"Brown color made by heating sugars. Used in drinks, sauces and baked goods."},
    {u"en:e150d", u"Sulfite Ammonia Caramel (E150d)", AdditiveConcernLevel::caution,
        u"Brown color made by heating sugars with sulfite and ammonia compounds. Used in colas, "
        u"beers and sauces; can contain small amounts of 4-MEI, a by-product that regulators limit."},
    {u"en:e160a", u"Beta-carotene (E160a)", AdditiveConcernLevel::safe,
        u"Orange color found in carrots and other plants, also made synthetically. The body converts "
        u"it to vitamin A."},
    {u"en:e160b", u"Annatto (E160b)", AdditiveConcernLevel::moderate,
        u"Orange-yellow color from the seeds of the achiote tree. Used in cheese, butter and snacks; "
        u"can cause allergic reactions in some people."},
    {u"en:e162", u"Beetroot Red (E162)", AdditiveConcernLevel::safe,
        u"Red-purple color extracted from beetroot. Sensitive to heat, so used mostly in chilled and "
        u"frozen foods."},
    {u"en:e163", u"Anthocyanins (E163)", AdditiveConcernLevel::safe,
        u"Red, purple and blue colors extracted from fruits and vegetables such as grape skins, red "
        u"cabbage and berries."},
    {u"en:e171", u"Titanium Dioxide (E171)", AdditiveConcernLevel::caution,
        u"White color and opacity agent. Banned in food in EU since 2022. Still used elsewhere."},
    {u"en:e172", u"Iron Oxides (E172)", AdditiveConcernLevel::safe,
        u"Red, yellow and black mineral colors. Used in small amounts, for example to color sweets "
        u"and the coatings of tablets."},
    {u"en:e200", u"Sorbic Acid (E200)", AdditiveConcernLevel::safe,
        u"Preservative that stops molds and yeasts. Used in cheese, baked goods and wine."},
    {u"en:e202", u"Potassium Sorbate (E202)", AdditiveConcernLevel::safe,
        u"Salt of sorbic acid. One of the most common preservatives against molds and yeasts."},
    {u"en:e210", u"Benzoic Acid (E210)", AdditiveConcernLevel::moderate,
        u"Preservative against yeasts, molds and bacteria in acidic foods. Occurs naturally in some "
        u"berries; can trigger reactions in sensitive people."},
    {u"en:e211", u"Sodium Benzoate (E211)", AdditiveConcernLevel::caution,
        u"Common preservative. Combined with Vitamin C can form benzene. May cause hyperactivity."},
    {u"en:e212", u"Potassium Benzoate (E212)", AdditiveConcernLevel::caution,
        u"Preservative used in soft drinks and acidic foods. Like sodium benzoate, it can form "
        u"benzene together with vitamin C."},
    {u"en:e220", u"Sulphur Dioxide (E220)", AdditiveConcernLevel::moderate,
        u"Preservative and antioxidant in wine, dried fruit and juices. Must be labelled as a "
        u"sulphite allergen above 10 mg/kg; can trigger asthma in sensitive people."},
    {u"en:e221", u"Sodium Sulphite (E221)", AdditiveConcernLevel::moderate,
        u"Sulphite preservative and antioxidant. Must be labelled as an allergen above 10 mg/kg; can "
        u"trigger asthma in sensitive people."},
    {u"en:e223", u"Sodium Metabisulphite (E223)", AdditiveConcernLevel::moderate,
        u"Sulphite preservative used in wine, dried fruit and shellfish. Must be labelled as an "
        u"allergen above 10 mg/kg."},
    {u"en:e224", u"Potassium Metabisulphite (E224)", AdditiveConcernLevel::moderate,
        u"Sulphite preservative used mainly in wine and beer making. Must be labelled as an allergen "
        u"above 10 mg/kg."},
    {u"en:e249", u"Potassium Nitrite (E249)", AdditiveConcernLevel::caution,
        u"Curing salt for meats that keeps the pink color and prevents botulism. Can form "
        u"nitrosamines when cured meat is cooked at high heat."},
    {u"en:e250", u"Sodium Nitrite (E250)", AdditiveConcernLevel::caution,
        u"Preservative in processed meats. WHO classifies processed meats as Group 1 carcinogen."},
    {u"en:e251", u"Sodium Nitrate (E251)", AdditiveConcernLevel::caution,
        u"Curing agent in ham, bacon and some cheeses. Converted to nitrite during curing."},
    {u"en:e252", u"Potassium Nitrate (E252)", AdditiveConcernLevel::caution,
        u"Saltpetre, a traditional curing agent for meats and some cheeses. Converted to nitrite "
        u"during curing."},
    {u"en:e260", u"Acetic Acid (E260)", AdditiveConcernLevel::safe,
        u"The acid of vinegar. Used as an acidity regulator and preservative."},
    {u"en:e262", u"Sodium Acetate (E262)", AdditiveConcernLevel::safe,
        u"Salt of acetic acid. Gives the salt-and-vinegar flavor to crisps and regulates acidity."},
    {u"en:e270", u"Lactic Acid (E270)", AdditiveConcernLevel::safe,
        u"Acid made by fermentation, also found in yogurt and sourdough. Used as an acidity regulator."},
    {u"en:e280", u"Propionic Acid (E280)", AdditiveConcernLevel::safe,
        u"Preservative against molds, mainly in bread and baked goods. Occurs naturally in some cheeses."},
    {u"en:e281", u"Sodium Propionate (E281)", AdditiveConcernLevel::safe,
        u"Salt of propionic acid. Mold inhibitor in bread and baked goods."},
    {u"en:e282", u"Calcium Propionate (E282)", AdditiveConcernLevel::moderate,
        u"Mold inhibitor widely used in packaged bread. Occurs naturally in small amounts in some "
        u"cheeses."},
    {u"en:e296", u"Malic Acid (E296)", AdditiveConcernLevel::safe,
        u"Fruit acid found in apples. Gives sour taste to sweets and drinks."},
    {u"en:e297", u"Fumaric Acid (E297)", AdditiveConcernLevel::safe,
        u"Acid found in many plants. Used in sour sweets, drinks and baking powders."},
    {u"en:e300", u"Ascorbic Acid / Vitamin C (E300)", AdditiveConcernLevel::safe,
        u"Vitamin C, used as an antioxidant to stop browning and as a flour improver."},
    {u"en:e301", u"Sodium Ascorbate (E301)", AdditiveConcernLevel::safe,
        u"Sodium salt of vitamin C. Antioxidant used in cured meats and drinks."},
    {u"en:e306", u"Tocopherol / Vitamin E (E306)", AdditiveConcernLevel::safe,
        u"Vitamin E extracted from vegetable oils. Antioxidant that keeps fats from going rancid."},
    {u"en:e310", u"Propyl Gallate (E310)", AdditiveConcernLevel::caution,
        u"Synthetic antioxidant for oils and fats, often used together with BHA and BHT. Can cause "
        u"skin reactions in sensitive people."},
    {u"en:e319", u"TBHQ (E319)", AdditiveConcernLevel::caution,
        u"Synthetic antioxidant that keeps oils and fried foods from going rancid. Strictly limited "
        u"in amount."},
    {u"en:e320", u"BHA - Butylated Hydroxyanisole (E320)", AdditiveConcernLevel::caution,
        u"Synthetic antioxidant for fats, cereals and snacks. Classed by IARC as possibly "
        u"carcinogenic to humans (Group 2B)."},
    {u"en:e321", u"BHT - Butylated Hydroxytoluene (E321)", AdditiveConcernLevel::caution,
        u"Synthetic antioxidant for fats, oils and chewing gum. Strictly limited in amount."},
    {u"en:e330", u"Citric Acid (E330)", AdditiveConcernLevel::safe,
        u"Acid found in citrus fruits, made by fermentation. Gives sourness and regulates acidity."},
    {u"en:e331", u"Sodium Citrates (E331)", AdditiveConcernLevel::safe,
        u"Salts of citric acid. Regulate acidity and help processed cheese melt smoothly."},
    {u"en:e332", u"Potassium Citrates (E332)", AdditiveConcernLevel::safe,
        u"Salts of citric acid. Regulate acidity in drinks, jams and dairy products."},
    {u"en:e333", u"Calcium Citrates (E333)", AdditiveConcernLevel::safe,
        u"Salts of citric acid. Firming agent and calcium source in foods and drinks."},
    {u"en:e334", u"Tartaric Acid (E334)", AdditiveConcernLevel::safe,
        u"Acid found in grapes. Used in baking powder, sweets and wine making."},
    {u"en:e338", u"Phosphoric Acid (E338)", AdditiveConcernLevel::moderate,
        u"Acid that gives colas their sharp taste. Regular high intake adds to dietary phosphorus."},
    {u"en:e322", u"Lecithin (E322)", AdditiveConcernLevel::safe,
        u"Natural emulsifier from soy or sunflower. Very common. Generally safe."},
    {u"en:e400", u"Alginic Acid (E400)", AdditiveConcernLevel::safe,
        u"Thickener and gelling agent extracted from brown seaweed."},
    {u"en:e401", u"Sodium Alginate (E401)", AdditiveConcernLevel::safe,
        u"Seaweed-derived thickener and gelling agent. Used in ice cream, sauces and for making "
        u"spheres in cooking."},
    {u"en:e407", u"Carrageenan (E407)", AdditiveConcernLevel::moderate,
        u"Thickener and gelling agent from red seaweed. Common in dairy desserts, plant milks and "
        u"processed meats."},
    {u"en:e410", u"Locust Bean Gum (E410)", AdditiveConcernLevel::safe,
        u"Thickener from carob seeds. Used in ice cream, cream cheese and sauces."},
    {u"en:e412", u"Guar Gum (E412)", AdditiveConcernLevel::safe,
        u"Thickener from guar beans. Used in sauces, ice cream and gluten-free baking."},
    {u"en:e414", u"Acacia Gum / Gum Arabic (E414)", AdditiveConcernLevel::safe,
        u"Natural gum from acacia trees. Stabilizer in soft drinks, sweets and icings."},
    {u"en:e415", u"Xanthan Gum (E415)", AdditiveConcernLevel::safe,
        u"Thickener made by bacterial fermentation of sugar. Common in dressings and gluten-free baking."},
    {u"en:e420", u"Sorbitol (E420)", AdditiveConcernLevel::moderate,
        u"Sugar alcohol used as a sweetener and to keep foods moist. Large amounts can have a "
        u"laxative effect."},
    {u"en:e421", u"Mannitol (E421)", AdditiveConcernLevel::moderate,
        u"Sugar alcohol used as a sweetener and dusting powder for chewing gum. Large amounts can "
        u"have a laxative effect."},
    {u"en:e422", u"Glycerol (E422)", AdditiveConcernLevel::safe,
        u"Sweet, syrupy liquid that keeps foods moist. Used in icings, sweets and baked goods."},
    {u"en:e433", u"Polysorbate 80 (E433)", AdditiveConcernLevel::moderate,
        u"Synthetic emulsifier used in ice cream, sauces and desserts."},
    {u"en:e440", u"Pectin (E440)", AdditiveConcernLevel::safe,
        u"Natural gelling agent from fruit, usually apple or citrus peel. The setting agent in jams."},
    {u"en:e450", u"Diphosphates (E450)", AdditiveConcernLevel::moderate,
        u"Phosphate salts used as raising agents in baking powder and to retain moisture in "
        u"processed meats. Add to dietary phosphorus."},
    {u"en:e451", u"Triphosphates (E451)", AdditiveConcernLevel::moderate,
        u"Phosphate salts that help processed meat and seafood hold water. Add to dietary phosphorus."},
    {u"en:e452", u"Polyphosphates (E452)", AdditiveConcernLevel::moderate,
        u"Phosphate salts used as emulsifiers and to retain water in processed meat and cheese. Add "
        u"to dietary phosphorus."},
    {u"en:e460", u"Cellulose (E460)", AdditiveConcernLevel::safe,
        u"Plant fibre used as a bulking agent and to stop grated cheese and spices from clumping."},
    {u"en:e461", u"Methyl Cellulose (E461)", AdditiveConcernLevel::safe,
        u"Plant-derived thickener that sets when heated. Used in plant-based meats and sauces."},
    {u"en:e466", u"Sodium Carboxymethylcellulose (E466)", AdditiveConcernLevel::moderate,
        u"Cellulose-derived thickener used in ice cream, sauces and baked goods."},
    {u"en:e471", u"Mono and Diglycerides of Fatty Acids (E471)", AdditiveConcernLevel::moderate,
        u"Emulsifiers made from fats, common in bread, ice cream and margarine. Can be of plant or "
        u"animal origin."},
    {u"en:e472e", u"DATEM (E472e)", AdditiveConcernLevel::safe,
        u"Emulsifier that strengthens bread dough and gives a softer crumb."},
    {u"en:e476", u"Polyglycerol Polyricinoleate (E476)", AdditiveConcernLevel::safe,
        u"Emulsifier made from castor oil. Used in chocolate to make it flow and to reduce cocoa butter."},
    {u"en:e481", u"Sodium Stearoyl Lactylate (E481)", AdditiveConcernLevel::safe,
        u"Emulsifier and dough conditioner in bread and baked goods."},
    {u"en:e491", u"Sorbitan Monostearate (E491)", AdditiveConcernLevel::safe,
        u"Emulsifier used in dried yeast, cake mixes and icings."},
    {u"en:e950", u"Acesulfame K (E950)", AdditiveConcernLevel::moderate,
        u"Calorie-free synthetic sweetener about 200 times sweeter than sugar. Often blended with "
        u"other sweeteners."},
    {u"en:e951", u"Aspartame (E951)", AdditiveConcernLevel::caution,
        u"Synthetic sweetener about 200 times sweeter than sugar. Contains phenylalanine, which "
        u"people with phenylketonuria must avoid; classed by IARC as possibly carcinogenic (Group "
        u"2B)."},
    {u"en:e952", u"Cyclamate (E952)", AdditiveConcernLevel::caution,
        u"Synthetic sweetener about 30 times sweeter than sugar. Banned in the United States since "
        u"1969; permitted with limits in the EU."},
    {u"en:e954", u"Saccharin (E954)", AdditiveConcernLevel::moderate,
        u"The oldest synthetic sweetener, about 300 to 400 times sweeter than sugar. Can leave a "
        u"bitter aftertaste."},
    {u"en:e955", u"Sucralose (E955)", AdditiveConcernLevel::moderate,
        u"Calorie-free sweetener made from sugar, about 600 times sweeter. Stable in baking."},
    {u"en:e960", u"Steviol Glycosides / Stevia (E960)", AdditiveConcernLevel::safe,
        u"Natural sweetener from stevia plant. Generally considered safe."},
    {u"en:e961", u"Neotame (E961)", AdditiveConcernLevel::moderate,
        u"Synthetic sweetener thousands of times sweeter than sugar, related to aspartame. Used in "
        u"very small amounts."},
    {u"en:e962", u"Salt of Aspartame-Acesulfame (E962)", AdditiveConcernLevel::caution,
        u"Sweetener combining aspartame and acesulfame. Contains phenylalanine, which people with "
        u"phenylketonuria must avoid."},
    {u"en:e965", u"Maltitol (E965)", AdditiveConcernLevel::moderate,
        u"Sugar alcohol used in sugar-free chocolate and sweets. Large amounts can have a laxative "
        u"effect."},
    {u"en:e966", u"Lactitol (E966)", AdditiveConcernLevel::moderate,
        u"Sugar alcohol made from milk sugar. Large amounts can have a laxative effect."},
    {u"en:e967", u"Xylitol (E967)", AdditiveConcernLevel::safe,
        u"Sugar alcohol used in chewing gum and sweets; does not cause tooth decay. Very toxic to dogs."},
    {u"en:e968", u"Erythritol (E968)", AdditiveConcernLevel::moderate,
        u"Sugar alcohol with almost no calories, found naturally in some fruits. Better tolerated "
        u"than other sugar alcohols."},
    {u"en:e620", u"Glutamic Acid (E620)", AdditiveConcernLevel::safe,
        u"Amino acid that gives savory (umami) taste. Occurs naturally in tomatoes, cheese and meat."},
    {u"en:e621", u"MSG - Monosodium Glutamate (E621)", AdditiveConcernLevel::safe,
        u"Flavor enhancer that gives savory (umami) taste. The same glutamate as in tomatoes and "
        u"parmesan; some people report mild short-lived symptoms."},
    {u"en:e627", u"Disodium Guanylate (E627)", AdditiveConcernLevel::moderate,
        u"Flavor enhancer usually combined with MSG in snacks, soups and instant noodles. Can be "
        u"made from fish, so not always vegetarian."},
    {u"en:e631", u"Disodium Inosinate (E631)", AdditiveConcernLevel::moderate,
        u"Flavor enhancer usually combined with MSG. Often made from meat or fish, so not always "
        u"vegetarian."},
    {u"en:e635", u"Disodium Ribonucleotides (E635)", AdditiveConcernLevel::moderate,
        u"Blend of guanylate and inosinate. Flavor enhancer in crisps, soups and instant noodles."},
    {u"en:e500", u"Sodium Carbonates (E500)", AdditiveConcernLevel::safe,
        u"Includes baking soda. Raising agent and acidity regulator."},
    {u"en:e501", u"Potassium Carbonates (E501)", AdditiveConcernLevel::safe,
        u"Raising agent in gingerbread and used to make Chinese alkaline noodles and Dutch-process cocoa."},
    {u"en:e503", u"Ammonium Carbonates (E503)", AdditiveConcernLevel::safe,
        u"Baker's ammonia, a traditional raising agent for thin, crisp biscuits. The ammonia escapes "
        u"during baking."},
    {u"en:e504", u"Magnesium Carbonates (E504)", AdditiveConcernLevel::safe,
        u"Anti-caking agent in table salt and powdered foods; also an acidity regulator."},
    {u"en:e508", u"Potassium Chloride (E508)", AdditiveConcernLevel::safe,
        u"Salt substitute and firming agent. Tastes salty with a slightly bitter note."},
    {u"en:e509", u"Calcium Chloride (E509)", AdditiveConcernLevel::safe,
        u"Firming agent that keeps canned vegetables crisp; also used in cheese making and tofu."},
    {u"en:e516", u"Calcium Sulphate (E516)", AdditiveConcernLevel::safe,
        u"Gypsum, the traditional coagulant for tofu. Also a flour treatment agent and calcium source."},
    {u"en:e551", u"Silicon Dioxide (E551)", AdditiveConcernLevel::safe,
        u"Silica, an anti-caking agent that keeps powders such as salt and spices free-flowing."},
    {u"en:e552", u"Calcium Silicate (E552)", AdditiveConcernLevel::safe,
        u"Anti-caking agent in table salt and baking powder."},
    {u"en:e553b", u"Talc (E553b)", AdditiveConcernLevel::moderate,
        u"Mineral used as an anti-caking and dusting agent, for example on rice and chewing gum."},
    {u"en:e570", u"Fatty Acids (E570)", AdditiveConcernLevel::safe,
        u"Fatty acids such as stearic acid, used as anti-caking agents and glazing agents."},
    {u"en:e575", u"Glucono Delta-Lactone (E575)", AdditiveConcernLevel::safe,
        u"Mild acid made from glucose. Sets tofu, acts as a raising agent and cures sausages."},
    {u"en:e1400", u"Dextrin (E1400)", AdditiveConcernLevel::safe,
        u"Starch broken down by dry heat. Thickener, binder and source of fibre."},
    {u"en:e1401", u"Acid-Treated Starch (E1401)", AdditiveConcernLevel::safe,
        u"Starch thinned with acid. Used in gums and jellies."},
    {u"en:e1404", u"Oxidised Starch (E1404)", AdditiveConcernLevel::safe,
        u"Modified starch used for coating and as a thickener."},
    {u"en:e1410", u"Monostarch Phosphate (E1410)", AdditiveConcernLevel::safe,
        u"Modified starch that stays stable when frozen and thawed. Used in frozen foods and sauces."},
    {u"en:e1412", u"Distarch Phosphate (E1412)", AdditiveConcernLevel::safe,
        u"Modified starch that withstands heat and acid. Thickener in sauces, soups and fillings."},
    {u"en:e1414", u"Acetylated Distarch Phosphate (E1414)", AdditiveConcernLevel::safe,
        u"Modified starch thickener stable under heat and freezing. Common in sauces and ready meals."},
    {u"en:e1420", u"Acetylated Starch (E1420)", AdditiveConcernLevel::safe,
        u"Modified starch thickener and stabilizer in sauces and desserts."},
    {u"en:e1422", u"Acetylated Distarch Adipate (E1422)", AdditiveConcernLevel::safe,
        u"Modified starch thickener in sauces, yogurts and fillings. Stable when heated and stirred."},
    {u"en:e1450", u"Starch Sodium Octenyl Succinate (E1450)", AdditiveConcernLevel::safe,
        u"Modified starch emulsifier. Used in drinks, dressings and to carry flavorings."},
    };
    // The array converts to a span here and its length comes from the array type, so the view
    // covers exactly the rows above. Fields in each row follow the order of AdditiveRow: tag,
    // name, level, description. Three of them are plain char16_t pointers, so swapping two texts
    // still compiles. A description split over several literals is joined with nothing in between,
    // which is why each piece but the last ends in a space. Letter suffixes belong to the tag:
    // "en:e150a" and "en:e150d" are separate entries, and a bare "en:e150" matches neither.
    return rows;
}

} // namespace quillmere
