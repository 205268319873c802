/*
 * Checks how Markdown notes become recipes, from whole fixture files down to single front matter
 * keys. Fixtures go through the decoder and the general file reader, or as a zip through the
 * dispatcher, so those tests cover the path to the note reader as well. The inline notes call
 * parseObsidianMarkdown or parseMarkdown directly, which keeps a failure there within the note
 * reader.
 */
#include "services/import/files/markdown_note_reader.h"

#include "services/import/files/file_import_dispatcher.h"
#include "services/import/files/recipe_file_reader.h"
#include "support/format_fixtures.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace markdown_note_reader_test {

// Reads one fixture by the same steps as a file import: decode the bytes, then parse with the file
// name at hand. When no recipe comes back, value() supplies an empty one, so the caller's checks
// fail in the ordinary way instead of indexing past the end of the list.
ImportedRecipe readNote(const char* name)
{
    const QString fileName = QString::fromUtf8(name);
    const FileImportResult result = RecipeFileReader::parseFromFile(
        FileImportDispatcher::decodeText(formatFixture(QStringLiteral("markdown/") + fileName)), fileName);
    EXPECT_EQ(result.recipes.size(), 1);
    return result.recipes.value(0, ImportedRecipe({}, {}, {}));
}

TEST(MarkdownNotes, RealNotesGiveTitlesListsTagsAndPictures)
{
    const ImportedRecipe banana = readNote("banana-bread.md");
    EXPECT_EQ(banana.title, "Banana Bread");
    // tags is an optional, and an empty optional equals no list, so this also proves that tags
    // were found.
    EXPECT_EQ(banana.tags, (QStringList{"'bread'", "'dessert'", "'sweet'", "'fasting'"})) << "quote marks inside a bracketed list stay";
    EXPECT_FALSE(banana.ingredients.isEmpty());
    EXPECT_FALSE(banana.instructions.isEmpty());

    const ImportedRecipe pie = readNote("apple-pie.md");
    EXPECT_EQ(pie.title, "Apple Pie");
    EXPECT_EQ(pie.imageUrl, "/pix/apple-pie.webp") << "a picture stays the text the note names";
    EXPECT_FALSE(pie.ingredients.isEmpty());

    // Divider lines around the ingredient list are no front matter: the list is read.
    const ImportedRecipe recipeMd = readNote("recipe.md");
    EXPECT_EQ(recipeMd.title, "Title");
    EXPECT_GE(recipeMd.ingredients.size(), 5);
    EXPECT_FALSE(recipeMd.imageUrl) << "an <img> tag is no picture of the note";

    // Lists at the margin under a key, as site generators write them.
    const ImportedRecipe sprouts = readNote("roasted-brussels-sprouts.md");
    EXPECT_EQ(sprouts.title, "Roasted Brussels Sprouts");
    EXPECT_EQ(sprouts.imageUrl, "roasted-brussels-sprouts.jpg");
    EXPECT_EQ(sprouts.tags, (QStringList{"sides", "vegetables"}));
    // Exact counts catch both a lost item and a line of the front matter that slips into the wrong
    // list.
    EXPECT_EQ(sprouts.ingredients.size(), 6);
    EXPECT_EQ(sprouts.instructions.size(), 5);
    EXPECT_FALSE(sprouts.sourceApp);
}

TEST(MarkdownNotes, ChowdownArchiveThroughTheWalk)
{
    const QByteArray bytes = formatFixture(QStringLiteral("markdown/chowdown.zip"));
    const FileImportResult result = FileImportDispatcher::importFromBytesSync(bytes, QStringLiteral("chowdown.zip"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.recipes.size(), 2);
    QStringList titles;
    for (const ImportedRecipe& recipe : result.recipes) {
        titles << recipe.title;
        EXPECT_FALSE(recipe.ingredients.isEmpty()) << recipe.title.toStdString();
        EXPECT_FALSE(recipe.instructions.isEmpty()) << recipe.title.toStdString();
        // The test for presence comes first because endsWith() is reached through the optional,
        // which must hold a value.
        EXPECT_TRUE(recipe.imageUrl && recipe.imageUrl->endsWith(u".jpg")) << "the named picture, not a read file";
        EXPECT_FALSE(recipe.localImagePath);
    }
    // Sorting keeps the check independent of the order in which the archive's entries are read.
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"Roasted Brussels Sprouts", "Roasted Okra"}));
}

// One note and what it must give. An optional left at std::nullopt is a check too: the field has
// to be absent, not merely empty.
struct NoteCase {
    const char* name;
    QString text;
    QString title;
    std::optional<QStringList> tags;
    std::optional<int> prep;
    std::optional<QString> servings;
    std::optional<QString> image;
};

class MarkdownFrontMatter : public ::testing::TestWithParam<NoteCase> {};

TEST_P(MarkdownFrontMatter, ReadsTheNote)
{
    const ImportedRecipe recipe = MarkdownNoteReader::parseObsidianMarkdown(GetParam().text);
    EXPECT_EQ(recipe.title, GetParam().title);
    EXPECT_EQ(recipe.tags, GetParam().tags);
    EXPECT_EQ(recipe.prepTimeMinutes, GetParam().prep);
    EXPECT_EQ(recipe.servings, GetParam().servings);
    EXPECT_EQ(recipe.imageUrl, GetParam().image);
}

// Follows the front matter in the table's notes. The leading line break leaves a blank line after
// the closing divider or whatever text stands before it.
const QString kBody = QStringLiteral("\n## Ingredients\n- 1 cup peas\n\n## Directions\n1. Simmer the peas.\n");

// Quote marks come off only as a pair, so a title that is one lone mark keeps it. "1 hr 15 min" is
// 60 + 15 = 75 minutes. The first prep key decides: "soon" gives no time, and the 10 below it is
// not tried. Servings shrink to their digits, "4 people" to "4", but a yield without digits stays
// as text. Without a title key the heading serves as title. A wiki embed beats an ordinary image
// even when it comes later in the note.
INSTANTIATE_TEST_SUITE_P(Table, MarkdownFrontMatter, ::testing::Values(
    NoteCase{"QuotedTitle", "---\ntitle: \"Pea Soup\"\n---\n" + kBody, "Pea Soup", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    NoteCase{"LoneQuoteStays", "---\ntitle: \"\n---\n" + kBody, "\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    NoteCase{"BracketedTags", "---\ntitle: A\ntags: [soup, winter]\n---\n" + kBody, "A", QStringList{"soup", "winter"}, std::nullopt,
        std::nullopt, std::nullopt},
    NoteCase{"IndentedTagItems", "---\ntitle: A\ntags:\n  - soup\n  - winter\n---\n" + kBody, "A", QStringList{"soup", "winter"},
        std::nullopt, std::nullopt, std::nullopt},
    NoteCase{"TagItemsAtTheMargin", "---\ntitle: A\ntags:\n- soup\n- winter\n---\n" + kBody, "A", QStringList{"soup", "winter"},
        std::nullopt, std::nullopt, std::nullopt},
    NoteCase{"PrepInWords", "---\ntitle: A\nprep: 1 hr 15 min\n---\n" + kBody, "A", std::nullopt, 75, std::nullopt, std::nullopt},
    NoteCase{"OnlyTheFirstPrepKeyIsRead", "---\ntitle: A\nprep time: soon\nprep: 10\n---\n" + kBody, "A", std::nullopt, std::nullopt,
        std::nullopt, std::nullopt},
    NoteCase{"ServingsDigits", "---\ntitle: A\nservings: 4 people\n---\n" + kBody, "A", std::nullopt, std::nullopt, "4", std::nullopt},
    NoteCase{"YieldWithoutDigits", "---\ntitle: A\nyield: about a dozen\n---\n" + kBody, "A", std::nullopt, std::nullopt,
        "about a dozen", std::nullopt},
    NoteCase{"HeadingIsTheTitle", "---\ntags: [soup]\n---\n# Lentil Stew\n" + kBody, "Lentil Stew", QStringList{"soup"}, std::nullopt,
        std::nullopt, std::nullopt},
    NoteCase{"WikiEmbedWinsOverAnEarlierImage", "---\ntitle: A\n---\n![x](first.png)\n![[photo.jpg]]\n" + kBody, "A", std::nullopt,
        std::nullopt, std::nullopt, "photo.jpg"}),
    ParamName());

TEST(MarkdownNotes, HeadingLineAndTemplateBlocksDoNotReachTheBody)
{
    // The heading, both fenced blocks and the template tag stand between the front matter and the
    // first section, where a careless reading could take them for recipe lines.
    const ImportedRecipe recipe = MarkdownNoteReader::parseObsidianMarkdown(QStringLiteral(
        "---\ncuisine: Indian\n---\n# Lentil Stew\n```button\nname Add\n```\n```dataview\nlist\n```\n<% tp.date %>\n") + kBody);
    EXPECT_EQ(recipe.title, "Lentil Stew");
    EXPECT_EQ(recipe.cuisine, "Indian");
    // Both lists are searched, since a leaked line could land in either one.
    for (const QString& line : recipe.ingredients + recipe.instructions) {
        EXPECT_FALSE(line.contains(u"Lentil Stew")) << line.toStdString();
        EXPECT_FALSE(line.contains(u"dataview") || line.contains(u"tp.date") || line.contains(u"name Add")) << line.toStdString();
    }
    EXPECT_EQ(recipe.ingredients, QStringList{"1 cup peas"});
}

TEST(MarkdownNotes, UnclosedFrontMatterReadsTheWholeText)
{
    // With no second divider there is no front matter, so the title key must not count, yet the
    // sections below it are still read. Only "Lost" is ruled out as the title; the one used
    // instead is left open.
    const ImportedRecipe recipe = MarkdownNoteReader::parseObsidianMarkdown(QStringLiteral("---\ntitle: Lost\n") + kBody);
    EXPECT_NE(recipe.title, "Lost");
    EXPECT_FALSE(recipe.tags);
    EXPECT_EQ(recipe.ingredients, QStringList{"1 cup peas"});
}

TEST(MarkdownNotes, PlainNoteDropsTildeFencesAndKeepsTheListBetweenDividers)
{
    // The two dividers enclose the ingredient list; taken for front matter they would swallow it.
    // The fence follows the last step directly, so its text would end up among the instructions if
    // it were not dropped.
    const ImportedRecipe recipe = MarkdownNoteReader::parseMarkdown(QStringLiteral(
        "# Soup\n\n---\n\n## Ingredients\n- 1 cup peas\n\n---\n\n## Directions\n1. Simmer the peas.\n~~~\nsecret code\n~~~\n"));
    EXPECT_EQ(recipe.title, "Soup");
    EXPECT_EQ(recipe.ingredients, QStringList{"1 cup peas"});
    for (const QString& line : recipe.instructions)
        EXPECT_FALSE(line.contains(u"secret")) << line.toStdString();
}

} // namespace markdown_note_reader_test
