#include "services/recipe_file_importers/plan_to_eat_importer.h"

#include "utils/js_regexp.h"
#include "utils/js_string.h"

#include <algorithm>
#include <limits>

namespace quillmere {

namespace {

bool csvBlankOnly(const QStringList& row)
{
    return std::all_of(row.cbegin(), row.cend(), [](const QString& field) { return jsTrim(field).isEmpty(); });
}

std::optional<qint64> csvNumber(const JsMatch& match, int group)
{
    if (!match.hasCaptured(group))
        return std::nullopt;
    const QString digits = match.captured(group);
    // Ten digits or more is beyond any duration the record holds; kept small enough that hours
    // times 60 plus minutes cannot overflow, and refused by csvMinutes.
    if (digits.size() > 9)
        return qint64(10'000'000'000);
    return digits.toLongLong();
}

std::optional<int> csvMinutes(qint64 total)
{
    if (total > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(total);
}

QStringList csvLines(const QString& value)
{
    QStringList lines;
    for (QStringView piece : QStringView(value).tokenize(u'\n')) {
        const QString line = jsTrim(piece);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace

QList<QStringList> PlanToEatImporter::parseCsv(QStringView text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    const auto endRow = [&] {
        row << field;
        field.clear();
        if (!csvBlankOnly(row))
            rows << row;
        row.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endRow();
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.isEmpty())
        endRow();
    return rows;
}

std::optional<int> PlanToEatImporter::parseTime(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    // A duration is a short text; a field of megabytes is read no further than its start, so
    // the patterns stay linear.
    const QString value = jsTrim(text->left(256).toLower());
    // ISO only as the whole text: "optional" and "except" hold "pt" too.
    static const JsRegExp iso(u"^PT(?:(\\d+)H)?(?:(\\d+)M)?$", JsRegExp::IgnoreCase);
    if (const std::optional<JsMatch> match = iso.exec(value))
        return csvMinutes(csvNumber(*match, 1).value_or(0) * 60 + csvNumber(*match, 2).value_or(0));
    static const JsRegExp hours(u"(\\d+)\\s*(?:hr|hour)s?");
    static const JsRegExp minutes(u"(\\d+)\\s*(?:min|minute)s?");
    qint64 total = 0;
    if (const std::optional<JsMatch> match = hours.exec(value))
        total += csvNumber(*match, 1).value_or(0) * 60;
    if (const std::optional<JsMatch> match = minutes.exec(value))
        total += csvNumber(*match, 1).value_or(0);
    static const JsRegExp integer(u"^\\d+$");
    if (total == 0 && integer.test(value))
        return csvMinutes(value.size() > 9 ? std::numeric_limits<qint64>::max() : value.toLongLong());
    if (total > 0)
        return csvMinutes(total);
    return std::nullopt;
}

std::optional<ImportedRecipe> PlanToEatImporter::parseRow(const QStringList& header, const QStringList& row, const QString& fileName)
{
    const auto get = [&](std::initializer_list<const char16_t*> names) -> std::optional<QString> {
        for (const char16_t* name : names) {
            const qsizetype column = header.indexOf(QStringView(name));
            if (column < 0 || column >= row.size())
                continue;
            const QString value = jsTrim(row[column]);
            if (!value.isEmpty())
                return value;
        }
        return std::nullopt;
    };
    const std::optional<QString> title = get({u"recipe title", u"title", u"name", u"recipe name"});
    if (!title)
        return std::nullopt;

    QStringList ingredients;
    for (const QString& line : csvLines(get({u"ingredients"}).value_or(QString()))) {
        // The export writes an ingredient heading as a line that starts with ", ".
        if (line.startsWith(u',')) {
            const QString name = jsTrim(QStringView(line).sliced(1));
            if (!name.isEmpty())
                ingredients << QStringLiteral("\u2014 ") + name + QStringLiteral(" \u2014");
            continue;
        }
        ingredients << line;
    }
    static const JsRegExp stepNumber(u"^\\d+[\\.\\)]\\s*");
    QStringList instructions;
    for (const QString& line : csvLines(get({u"directions", u"instructions", u"steps"}).value_or(QString())))
        instructions << stepNumber.replaceFirst(line, u"");

    ImportedRecipe recipe(*title, ingredients, instructions);
    if (const std::optional<QString> value = get({u"tags", u"categories"})) {
        QStringList tags;
        for (QStringView piece : QStringView(*value).tokenize(u',')) {
            const QString tag = jsTrim(piece);
            if (!tag.isEmpty())
                tags << tag;
        }
        if (!tags.isEmpty())
            recipe.tags = tags;
    }
    recipe.prepTimeMinutes = parseTime(get({u"prep time", u"preparation time"}));
    std::optional<int> cook = parseTime(get({u"cook time", u"cooking time"}));
    if (!cook) {
        cook = parseTime(get({u"total time"}));
        if (cook && recipe.prepTimeMinutes)
            cook = *cook - *recipe.prepTimeMinutes;
    }
    recipe.cookTimeMinutes = cook && *cook >= 1 ? cook : std::nullopt;
    recipe.description = get({u"description"});
    recipe.servings = get({u"servings", u"serving size", u"yield"});
    recipe.imageUrl = get({u"photo url", u"image url", u"photo"});
    recipe.sourceUrl = get({u"external url", u"source url", u"url"});
    recipe.notes = get({u"notes", u"note"});
    recipe.suggestedCourse = get({u"course"});
    recipe.suggestedCategory = get({u"category"});
    recipe.sourceApp = QStringLiteral("plantoeat");
    recipe.sourceFile = fileName;
    return recipe;
}

FileImportResult PlanToEatImporter::import(QStringView text, const QString& fileName)
{
    FileImportResult result;
    const QList<QStringList> rows = parseCsv(text);
    if (rows.isEmpty())
        return result;
    QStringList header;
    for (const QString& field : rows.first())
        header << jsTrim(field.toLower());
    for (qsizetype i = 1; i < rows.size(); ++i) {
        try {
            if (std::optional<ImportedRecipe> recipe = parseRow(header, rows[i], fileName))
                result.recipes << std::move(*recipe);
        } catch (const std::exception&) {
            // One unreadable row is skipped; the others are read.
        }
    }
    return result;
}

} // namespace quillmere
