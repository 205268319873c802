/*
 * Checks how ingredient names turn into a picture, an emoji and an aisle, and how seeded recipe
 * ids turn into a picture path. The lookup tests compare rows of literals with what getVisual and
 * getEmoji return for a name and, in some rows, a unit. The table test goes the other way: it
 * walks entries(), gathers the keys, pictures and groups it meets, then opens each distinct
 * picture from the Qt resources. The tests share no state, so their order does not matter.
 */
#include "data/default_recipe_images.h"
#include "data/ingredient_images.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSet>

namespace quillmere {
namespace {

// picture holds only the file stem, which the test expands to the full asset path. A null emoji
// leaves the emoji of that row unchecked, as for the red onions.
struct VisualCase {
    const char* name;
    std::optional<const char*> unit;
    const char* picture; // nullptr: no visual
    const char* emoji = nullptr;
};

TEST(IngredientVisual, FindsThePictureOfANameThroughTheTable)
{
    // The rows " Eggs " and " TSP " pin that both name and unit are matched without regard to case
    // or outer spaces. Picture and emoji are chosen separately: tortilla chips and crackers share
    // the bread picture but differ in emoji.
    const VisualCase cases[] = {
        {"egg", std::nullopt, "egg", "🥚"},
        {" Eggs ", std::nullopt, "egg", "🥚"},
        {"Bell Pepper", std::nullopt, "bell_pepper", "🫑"},
        // A bare pepper is the vegetable unless measured like a spice.
        {"pepper", std::nullopt, "pepper", "🫑"},
        {"pepper", "cup", "pepper", "🫑"},
        {"pepper", " TSP ", "black_pepper", "🧂"},
        {"peppers", "pinch", "black_pepper", "🧂"},
        {"cinnamon", "g", "cinnamon", "🟤"},
        {"black pepper", std::nullopt, "black_pepper", "🧂"},
        // Longest key contained in the name.
        {"chicken breast fillet", std::nullopt, "chicken", "🍗"},
        {"2 large red onions, sliced", std::nullopt, "onion"},
        // Longest key containing the name.
        {"oil", std::nullopt, "olive_oil", "🫒"},
        {"", std::nullopt, "cumin", "🥯"},
        {"tortilla chips", std::nullopt, "bread", "🌮"},
        {"crackers", std::nullopt, "bread", "🍘"},
        {"zzz", std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.unit.value_or("-"));
        const std::optional<QString> unit
            = c.unit ? std::optional<QString>(QString::fromUtf8(*c.unit)) : std::nullopt;
        // The number beside the name differs between the calls in this loop (1.0 here, 2.0 or none
        // for the emoji), so the expected rows must hold whatever it is.
        const auto visual = IngredientImages::getVisual(QString::fromUtf8(c.name), 1.0, unit);
        if (!c.picture) {
            // An unmatched name has no visual, yet getEmoji still answers with a general emoji.
            // The continue keeps the loop from dereferencing the empty optional below.
            EXPECT_EQ(visual, std::nullopt);
            EXPECT_EQ(IngredientImages::getEmoji(QString::fromUtf8(c.name), 2.0, unit), QStringLiteral("🥘"));
            continue;
        }
        // A failed ASSERT leaves the whole test, so rows after the first missing visual are not
        // tried.
        ASSERT_TRUE(visual.has_value());
        EXPECT_EQ(visual->assetPath, QStringLiteral("assets/ingredients/%1.png").arg(QLatin1String(c.picture)));
        if (c.emoji)
            EXPECT_EQ(IngredientImages::getEmoji(QString::fromUtf8(c.name), std::nullopt, unit),
                QString::fromUtf8(c.emoji));
    }
}

TEST(IngredientVisual, TellingRowsCarryTheirEmojiAndAisle)
{
    const struct {
        const char* key;
        const char* emoji;
        const char* group;
    } rows[] = {
        {"egg", "🥚", "Dairy, Eggs & Fridge"},
        {"chicken", "🍗", "Meat & Seafood"},
        {"pepper", "🫑", "Produce"},
        {"bell pepper", "🫑", "Produce"},
        {"black pepper", "🧂", "Herbs & Spices"},
        {"cinnamon", "🟤", "Herbs & Spices"},
        {"salt", "🧂", "Herbs & Spices"},
        {"olive oil", "🫒", "Pantry"},
        {"flour", "🌾", "Flours & Sugars"},
        {"water", "💧", "Beverages"},
        {"tortilla chips", "🌮", "Snacks"},
        {"crackers", "🍘", "Snacks"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        // Called with the name alone, so the unit takes its default and "pepper" must land in
        // Produce, while "black pepper" is a spice by name.
        const auto visual = IngredientImages::getVisual(QString::fromUtf8(row.key));
        ASSERT_TRUE(visual.has_value());
        EXPECT_EQ(visual->emoji, QString::fromUtf8(row.emoji));
        EXPECT_EQ(visual->group, QString::fromUtf8(row.group));
    }
}

TEST(IngredientPictureTable, EveryKeyOnceWithAShippedPictureAndAKnownAisle)
{
    const auto& entries = IngredientImages::entries();
    // The exact count has to be changed together with the table whenever a key is added or
    // removed.
    ASSERT_EQ(entries.size(), 616);
    QSet<QString> keys;
    QSet<QString> pictures;
    QStringList groupsInOrder;
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.key.toStdString());
        EXPECT_EQ(entry.key, entry.key.toLower().trimmed());
        EXPECT_FALSE(entry.key.isEmpty());
        EXPECT_FALSE(keys.contains(entry.key)) << "listed twice";
        keys.insert(entry.key);
        EXPECT_FALSE(entry.visual.emoji.isEmpty());
        EXPECT_TRUE(IngredientImages::groups().contains(entry.visual.group));
        // Groups are noted at their first appearance, so the later comparison with groups()
        // requires the same order and at least one entry for each group. It does not require a
        // group's entries to stand together.
        if (!groupsInOrder.contains(entry.visual.group))
            groupsInOrder.append(entry.visual.group);
        const QString& path = entry.visual.assetPath;
        EXPECT_TRUE(path.startsWith(QStringLiteral("assets/ingredients/")) && path.endsWith(QStringLiteral(".png")));
        EXPECT_EQ(path, path.toLower());
        pictures.insert(path);
    }
    // Many keys share a picture: 616 entries lead to only 144 distinct paths, which the set has
    // already reduced to one each.
    EXPECT_EQ(pictures.size(), 144);
    EXPECT_EQ(groupsInOrder, IngredientImages::groups());
    EXPECT_EQ(IngredientImages::groups().size(), 11);

    // Every picture is shipped in the resources, small and square.
    for (const QString& path : pictures) {
        SCOPED_TRACE(path.toStdString());
        QFile file(QStringLiteral(":/") + path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_LT(file.size(), 8 * 1024);
        const QImage image = QImage::fromData(file.readAll(), "PNG");
        // A null image has width 0 and height 0 and would pass the square check, so it must be
        // ruled out first.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), image.height());
    }
}

TEST(DefaultRecipeImages, MapsEachSeededRecipeToItsPicture)
{
    // A null asset means the id must give no picture. The gnocchi row shows that the file name
    // cannot be derived from the id, and the upper-case row that ids are matched with their case.
    const struct {
        const char* id;
        const char* asset;
    } cases[] = {
        {"default_korean_beef_bowls", "assets/images/default_recipes/korean_beef_bowls.png"},
        {"default_gnocchi_soup", "assets/images/default_recipes/chicken_gnocchi.png"},
        {"default_bearnaise_sauce", "assets/images/default_recipes/bearnaise_sauce.png"},
        {"default_pizza_dough", "assets/images/default_recipes/pizza_dough.png"},
        {"recipe_123", nullptr},
        {"DEFAULT_CARBONARA", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto asset = defaultRecipeImageAsset(QString::fromUtf8(c.id));
        if (c.asset)
            EXPECT_EQ(asset, QString::fromUtf8(c.asset));
        else
            EXPECT_EQ(asset, std::nullopt);
    }
}

} // namespace
} // namespace quillmere
