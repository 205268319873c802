/*
 * Turns the text of one Cooklang recipe into an ImportedRecipe. import() first removes block
 * comments, then lets readFrontMatter() fill the metadata and say where the body starts, and then
 * goes through the body line by line. Text lines pass through extractIngredients() for the
 * ingredient list and stripMarkup() for the step text, and blank lines end a step. The recipe's
 * fields are filled last, because ">>" lines anywhere in the body may still add to or replace the
 * metadata.
 */
#include "services/recipe_file_importers/cooklang_importer.h"

#include "utils/js_regexp.h"
#include "utils/js_string.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace quillmere {

namespace {

struct CookMetadata {
    QHash<QString, QString> values;
    // Tags written as a YAML list in the front matter.
    std::optional<QStringList> tagList;

    std::optional<QString> get(std::initializer_list<const char16_t*> keys) const
    {
        // The order of the keys is the order of preference. They must be given in lower case,
        // since both writers of `values` store lower-case keys.
        for (const char16_t* key : keys) {
            const auto found = values.constFind(QString::fromUtf16(key));
            if (found != values.constEnd())
                return *found;
        }
        return std::nullopt;
    }
};

QString cookUnquoted(const QString& value)
{
    // Takes off one pair of matching quotes. The size check keeps a lone quote from counting as
    // both the opening and the closing one.
    if (value.size() >= 2 && ((value.startsWith(u'"') && value.endsWith(u'"')) || (value.startsWith(u'\'') && value.endsWith(u'\''))))
        return value.mid(1, value.size() - 2);
    return value;
}

// The leading "---" block: metadata, not steps, as the app writes its files. Returns where the
// steps begin (0 when there is no closed block).
qsizetype readFrontMatter(QStringView text, CookMetadata& metadata)
{
    // White space before the block is skipped, then the scan goes back to the start of the line it
    // stopped in. That line must be "---" and end with a line feed, or there is no front matter.
    qsizetype pos = 0;
    while (pos < text.size() && isJsWhiteSpace(text[pos].unicode()))
        ++pos;
    while (pos > 0 && text[pos - 1] != u'\n')
        --pos;
    qsizetype lineEnd = text.indexOf(u'\n', pos);
    if (lineEnd < 0 || jsTrim(text.sliced(pos, lineEnd - pos)) != u"---")
        return 0;
    QList<QStringView> lines;
    qsizetype cursor = lineEnd + 1;
    while (cursor <= text.size()) {
        qsizetype end = text.indexOf(u'\n', cursor);
        if (end < 0)
            end = text.size();
        const QStringView line = text.sliced(cursor, end - cursor);
        // The lines are only collected until the closing "---" turns up, so a block that is never
        // closed leaves the metadata untouched and its text is read as body.
        if (jsTrim(line) == u"---") {
            QString listKey;
            for (QStringView entry : lines) {
                const QString t = jsTrim(entry);
                // An item belongs to the last key that had no value: "tags:" followed by "- soup"
                // adds "soup" to the tag list. Items under other keys are dropped.
                if (t.startsWith(u"- ") && !listKey.isEmpty()) {
                    if (listKey == u"tags") {
                        const QString item = cookUnquoted(jsTrim(QStringView(t).sliced(2)));
                        if (!item.isEmpty())
                            metadata.tagList = metadata.tagList.value_or(QStringList()) << item;
                    }
                    continue;
                }
                // Only the first colon splits the line, so a value may hold colons of its own.
                const qsizetype colon = t.indexOf(u':');
                if (colon <= 0)
                    continue;
                const QString key = jsTrim(QStringView(t).first(colon)).toLower();
                QString value = jsTrim(QStringView(t).sliced(colon + 1));
                listKey = value.isEmpty() ? key : QString();
                if (value.isEmpty())
                    continue;
                // An inline list loses its brackets and stays one string: "[soup, quick]" becomes
                // "soup, quick", which import() splits at the commas when it reads the tags.
                if (value.startsWith(u'[') && value.endsWith(u']'))
                    value = value.mid(1, value.size() - 2);
                metadata.values.insert(key, cookUnquoted(value));
            }
            // When the closing line is the last one and has no line feed, end + 1 would lie past
            // the text.
            return std::min(end + 1, text.size());
        }
        lines << line;
        cursor = end + 1;
    }
    return 0;
}

QString cookQuantity(const QString& raw)
{
    const QString quantity = jsTrim(raw);
    if (!quantity.contains(u'%'))
        return quantity;
    // "2%cups" becomes "2 cups" and "%cups" becomes "cups". Pieces after the second are dropped.
    const QStringList pieces = quantity.split(u'%');
    QStringList kept;
    for (qsizetype i = 0; i < 2 && i < pieces.size(); ++i) {
        const QString piece = jsTrim(pieces[i]);
        if (!piece.isEmpty())
            kept << piece;
    }
    return kept.join(u' ');
}

std::optional<double> cookNumber(const JsMatch& match)
{
    bool ok = false;
    // At most 12 characters are converted, which bounds the work and the size of the number.
    const double value = match.captured(1).left(12).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

void CooklangImporter::extractIngredients(QStringView line, QStringList& lines, QSet<QString>& seen)
{
    // The first form takes a name of several words up to its braces, the second a single word.
    // "Add @sea salt{1%tsp} and @pepper." gives "1 tsp sea salt" and "pepper".
    static const JsRegExp mark(u"@([^@#~{}\\s][^@#~{]*?)\\{([^}]*)\\}|@(\\w[\\w\\s]*?)(?=\\s|$|[.,;!?])");
    for (const JsMatch& match : mark.matchAll(line)) {
        QString name;
        QString quantity;
        if (match.hasCaptured(1)) {
            name = jsTrim(match.captured(1));
            quantity = cookQuantity(match.captured(2));
        } else {
            name = jsTrim(match.captured(3));
        }
        if (name.isEmpty())
            continue;
        // The first mention wins together with its quantity: after "@salt{1%tsp}", a later
        // "@Salt{2%tsp}" adds nothing. The caller passes the same `seen` for all lines of a
        // recipe.
        const QString key = name.toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        lines << (quantity.isEmpty() ? name : quantity + u' ' + name);
    }
}

QString CooklangImporter::stripMarkup(QStringView line)
{
    static const JsRegExp bracedIngredient(u"@([^@#~{}\\s][^@#~{]*?)\\{[^}]*\\}");
    static const JsRegExp wordIngredient(u"@(\\w+)");
    static const JsRegExp bracedCookware(u"#([^@#~{}\\s][^@#~{]*?)\\{[^}]*\\}");
    static const JsRegExp wordCookware(u"#(\\w+)");
    static const JsRegExp timer(u"~(?:[^@#~{]*?)\\{([^}]*)\\}");
    const auto firstGroupTrimmed = [](const JsMatch& match) { return jsTrim(match.captured(1)); };
    // The braced forms must go before the word forms. Otherwise "@sea salt{1%tsp}" would lose only
    // its "@" and leave the braces in the step.
    QString text = bracedIngredient.replaceAll(line, firstGroupTrimmed);
    text = wordIngredient.replaceAll(text, u"$1");
    text = bracedCookware.replaceAll(text, firstGroupTrimmed);
    text = wordCookware.replaceAll(text, u"$1");
    // A timer keeps the content of its braces and loses its name: "~rest{10%minutes}" becomes "10
    // minutes".
    text = timer.replaceAll(text, [](const JsMatch& match) { return match.captured(1).replace(u'%', u' '); });
    return jsTrim(text);
}

std::optional<int> CooklangImporter::parseTime(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    // A duration is a short text; a value of megabytes is read no further than its start.
    const QString value = jsTrim(text->left(256).toLower());
    static const JsRegExp hours(u"(\\d+(?:\\.\\d+)?)\\s*(?:hr|hour)s?");
    static const JsRegExp minutes(u"(\\d+(?:\\.\\d+)?)\\s*(?:min|minute)s?");
    // Hours and minutes are searched for separately and added: "1 hour 30 minutes" gives 60 + 30 =
    // 90, and "1.5 hours" also gives 90.
    double total = 0;
    if (const std::optional<JsMatch> match = hours.exec(value))
        total += cookNumber(*match).value_or(0) * 60;
    if (const std::optional<JsMatch> match = minutes.exec(value))
        total += cookNumber(*match).value_or(0);
    static const JsRegExp whole(u"^[+-]?\\d+$");
    // Without a unit the whole text must be a number, which is taken as minutes, so "45" gives 45.
    if (total == 0 && whole.test(value)) {
        bool ok = false;
        const int number = value.toInt(&ok);
        return ok ? std::optional<int>(number) : std::nullopt;
    }
    const long rounded = std::lround(total);
    // A sum that rounds to 0, such as "0.4 min", gives nothing. The upper bound keeps the cast to
    // int in range.
    if (rounded < 1 || total > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(rounded);
}

QString CooklangImporter::titleFromFilename(QStringView fileName)
{
    // lastIndexOf() gives -1 when there is no separator, so the slice then starts at 0 and keeps
    // the whole name. Both kinds of slash are handled.
    QStringView base = fileName.sliced(fileName.lastIndexOf(u'/') + 1);
    base = base.sliced(base.lastIndexOf(u'\\') + 1);
    const qsizetype dot = base.lastIndexOf(u'.');
    // A dot at the very start is no file ending, so ".cook" keeps its name.
    if (dot > 0)
        base = base.first(dot);
    QString title = base.toString();
    // The separators become spaces first, because the pattern below finds a word only at the start
    // or after white space.
    title.replace(u'_', u' ').replace(u'-', u' ');
    static const JsRegExp wordStart(u"(^|\\s)(\\w)");
    title = wordStart.replaceAll(title, [](const JsMatch& match) { return match.captured(1) + match.captured(2).toUpper(); });
    return jsTrim(title);
}

ImportedRecipe CooklangImporter::import(QStringView input, const QString& fileName)
{
    // DotAll lets a comment run over several lines. Removing comments before the text is split
    // means a comment can also span front matter and body.
    static const JsRegExp blockComment(u"\\[-.*?-\\]", JsRegExp::DotAll);
    const QString text = blockComment.replaceAll(input, u"");
    CookMetadata metadata;
    const qsizetype body = readFrontMatter(text, metadata);
    QStringList ingredients;
    QSet<QString> seen;
    QStringList steps;
    QString buffer;
    for (QStringView raw : QStringView(text).sliced(body).tokenize(u'\n')) {
        QString line = jsTrim(raw);
        // Comment lines and ">>" lines are skipped without ending the paragraph, so the text
        // before and after them joins into one step.
        if (line.startsWith(u"--"))
            continue;
        if (const qsizetype comment = line.indexOf(u"--"); comment >= 0)
            line = jsTrim(QStringView(line).first(comment));
        if (line.startsWith(u">>")) {
            const QString entry = jsTrim(QStringView(line).sliced(2));
            const qsizetype colon = entry.indexOf(u':');
            // A later entry replaces an earlier one with the same key, including one from the
            // front matter.
            if (colon > 0)
                metadata.values.insert(jsTrim(QStringView(entry).first(colon)).toLower(), jsTrim(QStringView(entry).sliced(colon + 1)));
            continue;
        }
        if (!line.isEmpty()) {
            extractIngredients(line, ingredients, seen);
            const QString step = stripMarkup(line);
            // Lines of one paragraph are joined with a space; the blank line that follows turns
            // them into a step.
            if (!step.isEmpty())
                buffer = buffer.isEmpty() ? step : buffer + u' ' + step;
            continue;
        }
        if (!buffer.isEmpty()) {
            steps << jsTrim(buffer);
            buffer.clear();
        }
    }
    // The last paragraph may have no blank line after it.
    if (!buffer.isEmpty())
        steps << jsTrim(buffer);

    ImportedRecipe recipe(metadata.get({u"title"}).value_or(titleFromFilename(fileName)), ingredients, steps);
    recipe.description = metadata.get({u"description"});
    recipe.servings = metadata.get({u"servings", u"serves"});
    recipe.prepTimeMinutes = parseTime(metadata.get({u"prep time", u"prep"}));
    recipe.cookTimeMinutes = parseTime(metadata.get({u"cook time", u"cook"}));
    recipe.sourceUrl = metadata.get({u"source", u"url"});
    recipe.notes = metadata.get({u"notes"});
    QStringList tags;
    // A list written as "- " items wins over a "tags" or "category" value, which is split at
    // commas with empty pieces left out.
    if (metadata.tagList) {
        tags = *metadata.tagList;
    } else if (const std::optional<QString> value = metadata.get({u"tags", u"category"})) {
        for (QStringView piece : QStringView(*value).tokenize(u',')) {
            const QString tag = jsTrim(piece);
            if (!tag.isEmpty())
                tags << tag;
        }
    }
    if (!tags.isEmpty())
        recipe.tags = tags;
    recipe.sourceApp = QStringLiteral("cooklang");
    recipe.sourceFile = fileName;
    return recipe;
}

} // namespace quillmere
