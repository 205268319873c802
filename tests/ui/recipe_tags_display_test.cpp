// The recipe's tag chips over a real library file.
#include <gtest/gtest.h>

#include "database/tags_dao.h"
#include "support/screenshot.h"
#include "support/test_database.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "theme_fixture.h"
#include "ui/widgets/recipe_tag_chip.h"
#include "ui/widgets/recipe_tags_display.h"

#include <QSignalSpy>
#include <QVBoxLayout>

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_tags_display_test {

// Runs the widget against a real database holding two recipes. Tests add tags first, then attach
// them, and only then build the display, since that reads the tags when it is made. Recipe r2
// never gets a tag and serves the empty case.
class RecipeTagsDisplay : public ThemedTest {
protected:
    // The base set-up comes first, before a theme is applied, and the database must be open before
    // the rows are inserted.
    void SetUp() override
    {
        ThemedTest::SetUp();
        apply(AppColorTheme::quillmere, ThemeMode::light);
        m_db.open();
        m_db.raw().exec(QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, updated_at) VALUES ('r1', 'starter', 't', 5)"));
        m_db.raw().exec(QStringLiteral("INSERT INTO recipes (id, cookbook_id, title, updated_at) VALUES ('r2', 'starter', 'u', 5)"));
    }

    // Inserts the tag and waits for it to finish, then remembers its id for attach(). Colour and
    // icon are optional, and leaving one out is a case of its own.
    void addTag(const QString& id, const QString& name, std::optional<QString> color, std::optional<QString> icon)
    {
        TagsCompanion tag = TagsCompanion::insert(id, name);
        tag.color = std::move(color);
        tag.icon = std::move(icon);
        static_cast<void>(await(tags().insertTag(tag)));
        m_ids.append(id);
    }

    // Links every tag added so far to the recipe, so calls to addTag() after this one have no
    // effect on it.
    void attach(const QString& recipeId) { await(tags().setTagsForRecipe(recipeId, m_ids)); }

    // Returns a display whose first query has been answered. The wait uses EXPECT because a fatal
    // assertion cannot be used in a function that returns a value.
    std::unique_ptr<quillmere::RecipeTagsDisplay> display(const QString& recipeId)
    {
        auto made = std::make_unique<quillmere::RecipeTagsDisplay>(tags(), recipeId);
        made->resize(320, 10);
        EXPECT_TRUE(waitUntil([&] { return !made->isAsking(); }));
        return made;
    }

    TagsDao& tags() { return m_db.db().tagsDao(); }

    TestDatabase m_db;
    QStringList m_ids;
};

TEST_F(RecipeTagsDisplay, ARecipeWithoutTagsTakesNoSpace)
{
    auto shown = display(QStringLiteral("r2"));
    EXPECT_TRUE(shown->chips().isEmpty());
    EXPECT_TRUE(shown->isHidden());
    // An empty display must claim no height, so that a layout around it leaves no gap.
    EXPECT_EQ(shown->heightForWidth(320), 0);
    EXPECT_EQ(shown->objectName(), QStringLiteral("tags_r2"));
}

TEST_F(RecipeTagsDisplay, ChipsTakeTheTagColourOrTheAccent)
{
    const QColor green(0x4C, 0xAF, 0x50);
    addTag(QStringLiteral("t1"), QStringLiteral("Hash"), QStringLiteral("#4CAF50"), std::nullopt);
    addTag(QStringLiteral("t2"), QStringLiteral("Bare"), QStringLiteral("4CAF50"), std::nullopt);
    // The eight digits are read with alpha first: 80 is the opacity and 4CAF50 the colour.
    addTag(QStringLiteral("t3"), QStringLiteral("Half"), QStringLiteral("804CAF50"), std::nullopt);
    // Qt itself would accept this as a colour name; here only hex digits count, so the accent is
    // expected.
    addTag(QStringLiteral("t4"), QStringLiteral("Word"), QStringLiteral("red"), std::nullopt);
    addTag(QStringLiteral("t5"), QStringLiteral("Empty"), QStringLiteral(""), std::nullopt);
    attach(QStringLiteral("r1"));
    auto shown = display(QStringLiteral("r1"));
    ASSERT_EQ(shown->chips().size(), 5);
    // Keyed by tag name, so the checks do not depend on the order in which the chips come back.
    QHash<QString, QColor> colours;
    for (RecipeTagChip* chip : shown->chips())
        colours.insert(chip->tag().name, chip->color());
    EXPECT_EQ(colours[QStringLiteral("Hash")], green);
    EXPECT_EQ(colours[QStringLiteral("Bare")], green);
    // rgb() leaves the alpha out, so opacity is compared separately: 0x80 / 255 is about 0.502,
    // with a tolerance for rounding.
    EXPECT_EQ(colours[QStringLiteral("Half")].rgb(), green.rgb());
    EXPECT_NEAR(colours[QStringLiteral("Half")].alphaF(), 0x80 / 255.0, 0.01);
    EXPECT_EQ(colours[QStringLiteral("Word")], appColors(shown.get()).accent);
    EXPECT_EQ(colours[QStringLiteral("Empty")], appColors(shown.get()).accent);
}

TEST_F(RecipeTagsDisplay, KnownIconNamesShowTheirGlyphAndAnythingElseTheLabel)
{
    addTag(QStringLiteral("t1"), QStringLiteral("Quick"), std::nullopt, QStringLiteral("timer"));
    // An emoji stored as the icon is not a known icon name.
    addTag(QStringLiteral("t2"), QStringLiteral("Sunny"), std::nullopt, QString::fromUtf8("\u2600\uFE0F"));
    addTag(QStringLiteral("t3"), QStringLiteral("Odd"), std::nullopt, QStringLiteral("rocket"));
    addTag(QStringLiteral("t4"), QStringLiteral("Plain"), std::nullopt, std::nullopt);
    attach(QStringLiteral("r1"));
    auto shown = display(QStringLiteral("r1"));
    QStringList icons;
    for (RecipeTagChip* chip : shown->chips()) {
        icons.append(chip->iconPath());
        if (!chip->iconPath().isEmpty())
            EXPECT_TRUE(AppIcons::exists(chip->iconPath())) << chip->iconPath().toStdString();
    }
    // Sorting frees the comparison from chip order. The empty path comes first, then two label
    // icons, then the timer.
    icons.sort();
    EXPECT_EQ(icons, (QStringList{QString(), QStringLiteral(":/icons/label.svg"), QStringLiteral(":/icons/label.svg"),
                         QStringLiteral(":/icons/timer.svg")}));
}

TEST_F(RecipeTagsDisplay, ALongNameIsCutOnOneLineAndChipsFlowIntoRows)
{
    addTag(QStringLiteral("t1"), QStringLiteral("A tag whose name goes on and on well past any width a chip could have"),
        QStringLiteral("#3F51B5"), QStringLiteral("star"));
    addTag(QStringLiteral("t2"), QStringLiteral("Vegan"), QStringLiteral("#4CAF50"), QStringLiteral("eco"));
    attach(QStringLiteral("r1"));
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    // The window owns the display and deletes it, so the test keeps a plain pointer.
    auto* shown = new quillmere::RecipeTagsDisplay(tags(), QStringLiteral("r1"), &window);
    column->addWidget(shown);
    // The stretch takes the spare height, so the rows of chips are not pulled apart.
    column->addStretch(1);
    window.resize(240, 120);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return !shown->isAsking(); }));
    ASSERT_EQ(shown->chips().size(), 2);
    // Chips are told apart by tag id, because their order is not assumed here.
    RecipeTagChip* longOne = shown->chips()[0]->tag().id == u"t1" ? shown->chips()[0] : shown->chips()[1];
    RecipeTagChip* shortOne = longOne == shown->chips()[0] ? shown->chips()[1] : shown->chips()[0];
    EXPECT_LE(longOne->width(), shown->width());
    // The character is the ellipsis, which shows that the name was cut and not wrapped or clipped.
    EXPECT_TRUE(longOne->shownName().endsWith(QChar(0x2026)));
    EXPECT_GT(shortOne->y(), longOne->y()) << "the second chip starts a new row";
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        saveScreenshot(&window, mode == ThemeMode::light ? QStringLiteral("recipe_tags_light") : QStringLiteral("recipe_tags_dark"));
    }
}

TEST_F(RecipeTagsDisplay, AReloadKeepsTheChipsWhileAskingAndAFailedQueryHidesThem)
{
    addTag(QStringLiteral("t1"), QStringLiteral("Vegan"), std::nullopt, std::nullopt);
    attach(QStringLiteral("r1"));
    auto shown = display(QStringLiteral("r1"));
    ASSERT_EQ(shown->chips().size(), 1);
    shown->reload();
    EXPECT_TRUE(shown->isAsking());
    EXPECT_EQ(shown->chips().size(), 1) << "the old chips stay until the answer";
    ASSERT_TRUE(waitUntil([&] { return !shown->isAsking(); }));
    EXPECT_EQ(shown->chips().size(), 1);

    // Without this table the next query for the recipe's tags must fail. It runs through the raw
    // connection, behind the display's back.
    m_db.raw().exec(QStringLiteral("DROP TABLE recipe_tags"));
    shown->reload();
    ASSERT_TRUE(waitUntil([&] { return !shown->isAsking(); }));
    // A failure is treated like a recipe without tags: the old chips go and the widget hides.
    EXPECT_TRUE(shown->chips().isEmpty());
    EXPECT_TRUE(shown->isHidden());
}

} // namespace recipe_tags_display_test
