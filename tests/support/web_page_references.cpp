/*
 * Measures how well imported recipes match reference records of saved web pages.
 * loadFixtureWebPages() pairs each page with its JSON, compareWithReference() judges title,
 * ingredients and steps separately, and the print functions show where the two part. Only
 * whitespace is evened out, on both sides; letter case, line order and the number of lines must
 * agree.
 */
#include "support/web_page_references.h"

#include "support/data_paths.h"
#include "utils/js_string.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace quillmere::test {

namespace {

QString folded(const QString& text)
{
    // simplified() also collapses whitespace inside the text, so a line break within a sentence of
    // the page's source makes no difference.
    return jsTrim(text).simplified();
}

QString folded(const nlohmann::json& value)
{
    // Anything but a string, such as a JSON null, becomes an empty text, which equals an empty
    // title in the import.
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

void printFirstDifference(const QStringList& mine, const QStringList& theirs)
{
    // value() gives an empty string past the end of a list, so the shorter list can be walked to
    // the length of the longer: a lost last line shows as an empty "got".
    for (qsizetype i = 0; i < std::max(mine.size(), theirs.size()); ++i)
        if (mine.value(i) != theirs.value(i)) {
            std::printf("    got  |%s|\n    want |%s|\n", qPrintable(mine.value(i)), qPrintable(theirs.value(i)));
            return;
        }
}

} // namespace

QList<FixtureWebPage> loadFixtureWebPages()
{
    QList<FixtureWebPage> pages;
    const QDir root(fixturesDir() + QStringLiteral("/web-pages"));
    for (const QString& site : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir dir(root.filePath(site));
        for (const QString& html : dir.entryList({QStringLiteral("*.testhtml")}, QDir::Files)) {
            QFile page(dir.filePath(html));
            // ".testhtml" is nine characters long, so soup.testhtml is paired with soup.json. If
            // either file cannot be opened, the pair is skipped.
            QFile record(dir.filePath(html.chopped(9) + QStringLiteral(".json")));
            if (!page.open(QIODevice::ReadOnly) || !record.open(QIODevice::ReadOnly))
                continue;
            const QByteArray expected = record.readAll();
            // The final false turns parse exceptions off: broken JSON arrives as a discarded value
            // and does not end the loading of the other pages.
            pages.append({site + u'/' + html.chopped(9), page.readAll(),
                          nlohmann::json::parse(expected.begin(), expected.end(), nullptr, false)});
        }
    }
    return pages;
}

// Agreement on title and steps but not on ingredients gives "ts"; none at all gives an empty text.
QString ReferenceAgreement::letters() const
{
    QString now;
    if (title)
        now += u't';
    if (ingredients)
        now += u'i';
    if (steps)
        now += u's';
    return now;
}

ReferenceAgreement compareWithReference(const ImportedRecipe& recipe, const nlohmann::json& expected)
{
    // The record must be an object with these three keys, as operator[] on a const json cannot add
    // a missing one. The values follow the field order of ReferenceAgreement.
    return {folded(recipe.title) == folded(expected["title"]),
            foldedLines(recipe.ingredients, recipe.ingredientHeaders) == foldedLines(expected["ingredients"]),
            foldedLines(recipe.instructions) == foldedLines(expected["instructions_list"])};
}

void printReferenceDifferences(const ImportedRecipe& recipe, const nlohmann::json& expected)
{
    const ReferenceAgreement got = compareWithReference(recipe, expected);
    if (!got.title)
        printFirstDifference({folded(recipe.title)}, {folded(expected["title"])});
    // Folded just as in the comparison, heading lines left out, so the line printed is one that
    // caused the verdict.
    if (!got.ingredients)
        printFirstDifference(foldedLines(recipe.ingredients, recipe.ingredientHeaders),
                             foldedLines(expected["ingredients"]));
    if (!got.steps)
        printFirstDifference(foldedLines(recipe.instructions), foldedLines(expected["instructions_list"]));
}

void printRecord(const ImportedRecipe& recipe)
{
    std::printf("  title |%s|\n", qPrintable(recipe.title));
    // A "#" marks a heading line; other lines get a space there to keep the columns even.
    const auto print = [](const char* label, const QStringList& lines, const QList<qsizetype>& headers) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            std::printf("  %s%s |%s|\n", label, headers.contains(i) ? "#" : " ", qPrintable(lines[i]));
    };
    print("ingredient", recipe.ingredients, recipe.ingredientHeaders);
    print("step      ", recipe.instructions, recipe.instructionHeaders);
}

} // namespace quillmere::test
