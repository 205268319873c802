#include <gtest/gtest.h>

#include "services/import/web/page_recipe_extractor.h"
#include "support/data_paths.h"
#include "utils/js_string.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>

#include <cstdio>

using quillmere::ImportedRecipe;
using quillmere::PageRecipeExtractor;

namespace {

struct FixturePage {
    QString site;
    QString html;
    nlohmann::json expected;
};

QList<FixturePage> loadPages()
{
    QList<FixturePage> pages;
    const QDir root(quillmere::test::fixturesDir() + QStringLiteral("/web-pages"));
    for (const QString& site : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir dir(root.filePath(site));
        for (const QString& html : dir.entryList({QStringLiteral("*.testhtml")}, QDir::Files)) {
            QFile page(dir.filePath(html));
            QFile record(dir.filePath(html.chopped(9) + QStringLiteral(".json")));
            if (!page.open(QIODevice::ReadOnly) || !record.open(QIODevice::ReadOnly))
                continue;
            const QByteArray expected = record.readAll();
            pages.append({site + u'/' + html.chopped(9), QString::fromUtf8(page.readAll()),
                          nlohmann::json::parse(expected.begin(), expected.end(), nullptr, false)});
        }
    }
    return pages;
}

QString trimmed(const nlohmann::json& value)
{
    return value.is_string() ? quillmere::jsTrim(QString::fromStdString(value.get<std::string>()))
                             : QString();
}

QStringList trimmedLines(const nlohmann::json& value)
{
    QStringList lines;
    if (value.is_array())
        for (const auto& entry : value)
            lines.append(trimmed(entry));
    return lines;
}

QStringList trimmedLines(const QStringList& values)
{
    QStringList lines;
    for (const QString& value : values)
        lines.append(quillmere::jsTrim(value));
    return lines;
}

// The reference collapses white space inside lines, which our ingredient rule does not.
QStringList collapsed(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines)
        out.append(line.simplified());
    return out;
}

} // namespace

// The real pages of 41 sites against the records another extractor gives for them. The two
// follow different rules, so this measures agreement and guards it against regressions rather
// than demanding equality; the per-site lines show where the two differ.
TEST(WebPageFixtures, ExtractsEveryRealPageAndMostAgreeWithTheReferenceRecords)
{
    const QList<FixturePage> pages = loadPages();
    ASSERT_GE(pages.size(), 41) << "fixture pages missing under " << qPrintable(
        quillmere::test::fixturesDir());

    int titles = 0, ingredients = 0, steps = 0, all = 0;
    int looseIngredients = 0, looseSteps = 0, looseAll = 0;
    for (const FixturePage& page : pages) {
        SCOPED_TRACE(page.site.toStdString());
        ASSERT_TRUE(page.expected.is_object());
        const ImportedRecipe recipe = PageRecipeExtractor::extract(page.html);
        EXPECT_FALSE(recipe.title.isEmpty());
        EXPECT_TRUE(recipe.suggestedCourse.has_value());

        const bool titleAgrees = quillmere::jsTrim(recipe.title) == trimmed(page.expected["title"]);
        const QStringList wantIngredients = trimmedLines(page.expected["ingredients"]);
        const QStringList wantSteps = trimmedLines(page.expected["instructions_list"]);
        const bool ingredientsAgree = trimmedLines(recipe.ingredients) == wantIngredients;
        const bool stepsAgree = trimmedLines(recipe.instructions) == wantSteps;
        titles += titleAgrees;
        ingredients += ingredientsAgree;
        steps += stepsAgree;
        all += titleAgrees && ingredientsAgree && stepsAgree;
        const bool looseIngredientsAgree =
            collapsed(recipe.ingredients) == collapsed(wantIngredients);
        const bool looseStepsAgree = collapsed(recipe.instructions) == collapsed(wantSteps);
        looseIngredients += looseIngredientsAgree;
        looseSteps += looseStepsAgree;
        looseAll += titleAgrees && looseIngredientsAgree && looseStepsAgree;
        std::printf("[fixture] %-48s title %s  ingredients %s (%lld/%lld)  steps %s (%lld/%lld)\n",
                    qPrintable(page.site), titleAgrees ? "ok  " : "DIFF",
                    ingredientsAgree ? "ok  " : "DIFF", qsizetype(recipe.ingredients.size()),
                    qsizetype(wantIngredients.size()), stepsAgree ? "ok  " : "DIFF",
                    qsizetype(recipe.instructions.size()), qsizetype(wantSteps.size()));
        if (qEnvironmentVariableIsSet("FIXTURE_DETAIL")) {
            const auto firstDiff = [](const QStringList& got, const QStringList& want) {
                for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i)
                    if (got.value(i) != want.value(i)) {
                        std::printf("    got  |%s|\n    want |%s|\n", qPrintable(got.value(i)),
                                    qPrintable(want.value(i)));
                        return;
                    }
            };
            if (!titleAgrees)
                firstDiff({recipe.title}, {trimmed(page.expected["title"])});
            if (!ingredientsAgree)
                firstDiff(trimmedLines(recipe.ingredients), wantIngredients);
            if (!stepsAgree)
                firstDiff(trimmedLines(recipe.instructions), wantSteps);
        }
    }
    const int n = int(pages.size());
    std::printf("[fixture] of %d pages, after trimming: title %d, ingredients %d, steps %d, all "
                "three %d\n",
                n, titles, ingredients, steps, all);
    std::printf("[fixture] with white-space runs collapsed: ingredients %d, steps %d, all three %d\n",
                looseIngredients, looseSteps, looseAll);
    // Floors a little under what the extraction reaches today, so a regression shows.
    EXPECT_GE(titles * 100, n * 85);
    EXPECT_GE(ingredients * 100, n * 30);
    EXPECT_GE(steps * 100, n * 45);
    EXPECT_GE(looseIngredients * 100, n * 60);
}
