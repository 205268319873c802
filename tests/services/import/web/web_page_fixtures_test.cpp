#include <gtest/gtest.h>

#include "services/import/web/page_recipe_extractor.h"
#include "support/data_paths.h"
#include "utils/js_string.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>

#include <cstdio>
#include <map>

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

QString folded(const QString& text)
{
    return quillmere::jsTrim(text).simplified();
}

QString folded(const nlohmann::json& value)
{
    return value.is_string() ? folded(QString::fromStdString(value.get<std::string>())) : QString();
}

QStringList foldedLines(const nlohmann::json& value)
{
    QStringList lines;
    if (value.is_array())
        for (const auto& entry : value)
            lines.append(folded(entry));
    return lines;
}

// Heading lines are left out where the reference has none: its ingredient lists are flat, while
// its steps carry section names as lines of their own, as ours do.
QStringList foldedLines(const QStringList& values, const QList<qsizetype>& leaveOut = {})
{
    QStringList lines;
    for (qsizetype i = 0; i < values.size(); ++i)
        if (!leaveOut.contains(i))
            lines.append(folded(values[i]));
    return lines;
}

struct Agreement {
    bool title = false;
    bool ingredients = false;
    bool steps = false;
};

Agreement compare(const ImportedRecipe& recipe, const nlohmann::json& expected)
{
    return {folded(recipe.title) == folded(expected["title"]),
            foldedLines(recipe.ingredients, recipe.ingredientHeaders) == foldedLines(expected["ingredients"]),
            foldedLines(recipe.instructions) == foldedLines(expected["instructions_list"])};
}

// Which fields of each page agree with the reference after white-space folding: t the title,
// i the ingredient lines, s the steps. A page that stops agreeing fails the run; one that starts
// agreeing is reported so that its line can be raised. Pages not listed agree on nothing yet.
// Most of the misses follow the reference's own rules: it keeps a step's label as a step, and
// reads some sites' HTML where their JSON-LD is shorter.
const std::map<QString, QString>& expectedAgreement()
{
    static const std::map<QString, QString> table = {
#include "web_page_agreement.inc"
    };
    return table;
}

} // namespace

TEST(WebPageFixtures, EveryPageKeepsTheFieldsThatAgreeWithItsReferenceRecord)
{
    const QList<FixturePage> pages = loadPages();
    ASSERT_GE(pages.size(), 75) << "fixture pages missing under "
                                << qPrintable(quillmere::test::fixturesDir());
    int titles = 0, ingredients = 0, steps = 0, all = 0;
    const bool detail = qEnvironmentVariableIsSet("FIXTURE_DETAIL");
    for (const FixturePage& page : pages) {
        SCOPED_TRACE(page.site.toStdString());
        ASSERT_TRUE(page.expected.is_object());
        const ImportedRecipe recipe = PageRecipeExtractor::extract(page.html).recipe;
        EXPECT_FALSE(recipe.title.isEmpty());
        EXPECT_TRUE(recipe.suggestedCourse.has_value());
        const Agreement got = compare(recipe, page.expected);
        titles += got.title;
        ingredients += got.ingredients;
        steps += got.steps;
        all += got.title && got.ingredients && got.steps;

        const auto it = expectedAgreement().find(page.site);
        const QString want = it == expectedAgreement().end() ? QString() : it->second;
        EXPECT_TRUE(!want.contains(u't') || got.title) << "title no longer agrees";
        EXPECT_TRUE(!want.contains(u'i') || got.ingredients) << "ingredients no longer agree";
        EXPECT_TRUE(!want.contains(u's') || got.steps) << "steps no longer agree";
        QString now;
        if (got.title)
            now += u't';
        if (got.ingredients)
            now += u'i';
        if (got.steps)
            now += u's';
        if (now != want)
            std::printf("[fixture] %s now agrees on \"%s\" (listed \"%s\")\n", qPrintable(page.site),
                        qPrintable(now), qPrintable(want));
        if (detail) {
            const auto firstDiff = [](const QStringList& mine, const QStringList& theirs) {
                for (qsizetype i = 0; i < std::max(mine.size(), theirs.size()); ++i)
                    if (mine.value(i) != theirs.value(i)) {
                        std::printf("    got  |%s|\n    want |%s|\n", qPrintable(mine.value(i)),
                                    qPrintable(theirs.value(i)));
                        return;
                    }
            };
            std::printf("[fixture] %-48s %s\n", qPrintable(page.site), qPrintable(now));
            if (!got.title)
                firstDiff({folded(recipe.title)}, {folded(page.expected["title"])});
            if (!got.ingredients)
                firstDiff(foldedLines(recipe.ingredients, recipe.ingredientHeaders),
                          foldedLines(page.expected["ingredients"]));
            if (!got.steps)
                firstDiff(foldedLines(recipe.instructions), foldedLines(page.expected["instructions_list"]));
        }
    }
    const int n = int(pages.size());
    std::printf("[fixture] of %d pages, after white-space folding: title %d, ingredients %d, "
                "steps %d, all three %d\n",
                n, titles, ingredients, steps, all);
}

// The scan that skips the tree must never change the answer, only its cost.
TEST(WebPageFixtures, SkippingTheTreeGivesTheSameRecordAsBuildingIt)
{
    int skipped = 0;
    const QList<FixturePage> pages = loadPages();
    for (const FixturePage& page : pages) {
        SCOPED_TRACE(page.site.toStdString());
        const quillmere::PageExtraction fast = PageRecipeExtractor::extract(page.html);
        const quillmere::PageExtraction tree = PageRecipeExtractor::extractFromTree(page.html);
        EXPECT_EQ(fast.recipe, tree.recipe);
        EXPECT_EQ(fast.unreadableScripts, tree.unreadableScripts);
        skipped += !fast.builtTree;
    }
    std::printf("[fixture] %d of %lld pages were read without the HTML tree\n", skipped,
                qsizetype(pages.size()));
    EXPECT_GE(skipped * 2, int(pages.size()));
}
