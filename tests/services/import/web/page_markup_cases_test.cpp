#include <gtest/gtest.h>

#include "services/import/web/page_recipe_extractor.h"
#include "support/data_paths.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>

using quillmere::ImportedRecipe;
using quillmere::PageRecipeExtractor;

namespace page_markup_cases_test {

QStringList linesOf(const nlohmann::json& value)
{
    QStringList lines;
    for (const auto& line : value)
        lines.append(QString::fromStdString(line.get<std::string>()));
    return lines;
}

QList<qsizetype> positionsOf(const nlohmann::json& value)
{
    QList<qsizetype> positions;
    if (value.is_array())
        for (const auto& at : value)
            positions.append(at.get<qsizetype>());
    return positions;
}

// One small hand-made page per class of markup that real sites use for their recipes, next to
// the record it must give: data/NAME.html and data/NAME.json (title, ingredients, instructions,
// and the heading positions when there are headings). Both roads through the extractor, with
// and without building the tree, must give it.
TEST(PageMarkupCases, EachPageGivesItsRecord)
{
    const QDir data(quillmere::test::testDataDir() + QStringLiteral("/services/import/web/data"));
    const QStringList pages = data.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    ASSERT_GE(pages.size(), 7);
    for (const QString& name : pages) {
        SCOPED_TRACE(name.toStdString());
        QFile page(data.filePath(name));
        QFile record(data.filePath(name.chopped(5) + QStringLiteral(".json")));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        ASSERT_TRUE(record.open(QIODevice::ReadOnly));
        const QByteArray expectedText = record.readAll();
        const nlohmann::json expected = nlohmann::json::parse(expectedText.begin(), expectedText.end());
        const QString html = QString::fromUtf8(page.readAll());

        const ImportedRecipe recipe = PageRecipeExtractor::extract(html).recipe;
        EXPECT_EQ(recipe.title, QString::fromStdString(expected["title"].get<std::string>()));
        EXPECT_EQ(recipe.ingredients, linesOf(expected["ingredients"]));
        EXPECT_EQ(recipe.instructions, linesOf(expected["instructions"]));
        EXPECT_EQ(recipe.ingredientHeaders, positionsOf(expected.value("ingredientHeaders", nlohmann::json())));
        EXPECT_EQ(recipe.instructionHeaders, positionsOf(expected.value("instructionHeaders", nlohmann::json())));
        EXPECT_EQ(PageRecipeExtractor::extractFromTree(html).recipe, recipe);
    }
}

} // namespace page_markup_cases_test
