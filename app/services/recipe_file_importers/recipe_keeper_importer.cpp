#include "services/recipe_file_importers/recipe_keeper_importer.h"

#include "services/archive/archive_entry_name.h"
#include "services/archive/archive_error.h"
#include "services/archive/zip_archive.h"
#include "services/import/web/css_selector.h"
#include "services/import/web/html_document.h"
#include "services/import/web/schema_org_extractor.h"
#include "services/recipe_file_importers/archive_pictures.h"
#include "services/recipe_file_importers/duration_words.h"
#include "utils/js_string.h"
#include "utils/json.h"

#include <QStringDecoder>

namespace quillmere {

namespace {

// Photos this small are the app's placeholders.
constexpr qint64 kKeeperPlaceholderBytes = 1024;

bool isKeeperPageName(const QString& name)
{
    const QString lower = name.toLower();
    return lower == u"recipes.html" || lower == u"index.html" || lower.endsWith(u"/recipes.html");
}

bool keeperIsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype keeperSkipSpaces(QStringView text, qsizetype at)
{
    while (at < text.size() && isJsWhiteSpace(text[at].unicode()))
        ++at;
    return at;
}

// `^\d+[\.\)]\s*`, then `^Step\s+\d+[:\.\)]\s*` in any case.
QString withoutKeeperStepNumber(const QString& line)
{
    QStringView rest(line);
    qsizetype i = 0;
    while (i < rest.size() && keeperIsDigit(rest[i]))
        ++i;
    if (i > 0 && i < rest.size() && (rest[i] == u'.' || rest[i] == u')'))
        rest = rest.sliced(keeperSkipSpaces(rest, i + 1));
    if (rest.startsWith(u"step", Qt::CaseInsensitive)) {
        qsizetype j = 4;
        const qsizetype spaces = j;
        j = keeperSkipSpaces(rest, j);
        const qsizetype digits = j;
        while (j < rest.size() && keeperIsDigit(rest[j]))
            ++j;
        if (j > spaces && digits > spaces && j > digits && j < rest.size()
            && (rest[j] == u':' || rest[j] == u'.' || rest[j] == u')'))
            rest = rest.sliced(keeperSkipSpaces(rest, j + 1));
    }
    return rest.toString();
}

// Each "p" and "li" item's text; without any, the container's text by lines.
QStringList keeperLines(const HtmlElement& container, bool removeNumbers)
{
    static const CssSelector items = CssSelector::literal(u"p, li");
    const QList<HtmlElement> found = container.querySelectorAll(items);
    QStringList lines;
    if (found.isEmpty()) {
        const QString text = container.text();
        for (const QStringView piece : QStringView(text).split(u'\n')) {
            if (!piece.trimmed().isEmpty())
                lines.append(piece.trimmed().toString());
        }
        return lines;
    }
    for (const HtmlElement& item : found) {
        const QString line = item.text().trimmed();
        if (!line.isEmpty())
            lines.append(removeNumbers ? withoutKeeperStepNumber(line) : line);
    }
    return lines;
}

std::optional<HtmlElement> keeperFirst(const HtmlElement& scope, std::initializer_list<QStringView> selectors)
{
    for (const QStringView text : selectors) {
        const CssSelector selector = CssSelector::literal(text);
        if (std::optional<HtmlElement> found = scope.querySelector(selector))
            return found;
    }
    return std::nullopt;
}

std::optional<QString> keeperText(const HtmlElement& scope, QStringView selector)
{
    const std::optional<HtmlElement> found = keeperFirst(scope, {selector});
    if (!found)
        return std::nullopt;
    const QString text = found->text().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// A microdata value: a meta element's content, any other element's text.
std::optional<QString> itemValue(const HtmlElement& scope, QStringView property)
{
    const CssSelector selector = CssSelector::literal(QStringLiteral("[itemprop=\"%1\"]").arg(property));
    const std::optional<HtmlElement> found = scope.querySelector(selector);
    if (!found)
        return std::nullopt;
    const QString value = (found->tagName() == u"meta" ? found->attribute(u"content").value_or(QString()) : found->text())
                              .simplified();
    return value.isEmpty() ? std::nullopt : std::optional(value);
}

std::optional<int> keeperIsoMinutes(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const Json value(text->toStdString());
    return SchemaOrgExtractor::parseTimeValue(&value);
}

QString keeperPhotoKey(const std::optional<HtmlElement>& photo)
{
    return photo ? photo->attribute(u"src").value_or(QString()).toLower() : QString();
}

} // namespace

bool RecipeKeeperImporter::canHandle(const ZipArchive& archive)
{
    for (const ZipArchive::Entry& entry : archive.entries()) {
        if (isKeeperPageName(entry.name))
            return true;
    }
    return false;
}

FileImportResult RecipeKeeperImporter::import(const ZipArchive& archive, const QString& fileName, const ImportProgress& progress)
{
    try {
        const ZipArchive::Entry* page = nullptr;
        for (const ZipArchive::Entry& entry : archive.entries()) {
            if (!entry.isFolder && isKeeperPageName(entry.name)) {
                page = &entry;
                break;
            }
        }
        if (!page)
            return {};
        const std::optional<QByteArray> bytes = archive.read(*page);
        if (!bytes)
            return FileImportResult::failure(QStringLiteral("The recipe page cannot be unpacked"));
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString html = decoder(*bytes);
        if (decoder.hasError())
            return FileImportResult::failure(QStringLiteral("The recipe page is not UTF-8 text"));
        ArchivePictures pictures(archive);
        for (const ZipArchive::Entry& entry : archive.entries()) {
            if (entry.isFolder || !ArchivePictures::isImage(entry.name) || entry.size <= kKeeperPlaceholderBytes)
                continue;
            pictures.add(entry.name.toLower(), entry);
            pictures.add(ArchiveEntryName::lastPiece(entry.name).toString().toLower(), entry);
        }
        FileImportResult result;
        result.recipes = parseHtml(html, [&pictures](const QString& key) { return pictures.base64(key); }, fileName);
        if (progress)
            progress(1, 1);
        return result;
    } catch (const ArchiveError& error) {
        return FileImportResult::fatalFailure(error.message());
    }
}

QList<ImportedRecipe> RecipeKeeperImporter::parseHtml(QStringView html, const PictureLookup& pictures, const QString& fileName)
{
    static const CssSelector details = CssSelector::literal(u".recipe-details");
    static const CssSelector cards = CssSelector::literal(u".recipe-card");
    static const CssSelector articles = CssSelector::literal(u"article.recipe");
    const HtmlDocument document(html);
    QList<HtmlElement> elements = document.querySelectorAll(details);
    if (elements.isEmpty())
        elements = document.querySelectorAll(cards) + document.querySelectorAll(articles);
    QList<ImportedRecipe> recipes;
    for (const HtmlElement& element : elements) {
        try {
            const std::optional<HtmlElement> titled = keeperFirst(element, {u".recipe-name", u"h2", u"h1", u".recipe-title"});
            const QString title = titled ? titled->text().trimmed() : QString();
            if (title.isEmpty())
                continue;
            QStringList ingredients;
            if (const std::optional<HtmlElement> box = keeperFirst(element, {u".recipe-ingredients"}))
                ingredients = keeperLines(*box, false);
            QStringList instructions;
            if (const std::optional<HtmlElement> box = keeperFirst(element, {u".recipe-directions", u".recipe-instructions"}))
                instructions = keeperLines(*box, true);
            const QString src = keeperPhotoKey(keeperFirst(element, {u".recipe-photo", u"img"}));
            std::optional<QString> image = pictures ? pictures(src) : std::nullopt;
            if (!image && pictures)
                image = pictures(ArchiveEntryName::lastPiece(src).toString());
            std::optional<QStringList> tags;
            if (const std::optional<HtmlElement> tag = keeperFirst(element, {u".recipe-tag"})) {
                QStringList pieces;
                for (const QStringView piece : QStringView(tag->text()).split(u',')) {
                    if (!piece.trimmed().isEmpty())
                        pieces.append(piece.trimmed().toString());
                }
                tags = pieces;
            }
            ImportedRecipe recipe(title, ingredients, instructions,
                {.imageData = image,
                 .prepTimeMinutes = parseTime(keeperText(element, u".recipe-prep-time").value_or(QString())),
                 .cookTimeMinutes = parseTime(keeperText(element, u".recipe-cook-time").value_or(QString())),
                 .servings = keeperText(element, u".recipe-quantity"),
                 .sourceUrl = keeperText(element, u".recipe-source"),
                 .notes = keeperText(element, u".recipe-notes"),
                 .tags = tags,
                 .suggestedCourse = keeperText(element, u".recipe-course"),
                 .suggestedCategory = keeperText(element, u".recipe-category"),
                 .sourceApp = QStringLiteral("recipekeeper"),
                 .sourceFile = fileName});
            readMicrodata(element, recipe, true);
            recipes.append(std::move(recipe));
        } catch (const ArchiveError&) {
            throw;
        } catch (const std::exception&) {
            // One unreadable recipe is skipped.
        }
    }
    return recipes;
}

std::optional<int> RecipeKeeperImporter::parseTime(QStringView input)
{
    const QString text = input.toString().toLower().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // "h:mm" or "h:mm:ss", the whole text.
    const QStringList clock = text.split(u':');
    if (clock.size() == 2 || clock.size() == 3) {
        const std::optional<qint64> hours = DurationWords::wholeNumber(clock[0]);
        const std::optional<qint64> minutes = DurationWords::wholeNumber(clock[1]);
        if (hours && minutes && (clock.size() == 2 || DurationWords::wholeNumber(clock[2])))
            return DurationWords::minutes(DurationWords::combine(*hours, 60, *minutes));
    }
    const qint64 hours = DurationWords::numberBefore(text, {u"hr", u"hour"}).value_or(0);
    const qint64 minutes = DurationWords::numberBefore(text, {u"min", u"minute"}).value_or(0);
    const qint64 sum = DurationWords::combine(hours, 60, minutes);
    if (sum == 0) {
        if (const std::optional<qint64> whole = DurationWords::wholeNumber(text))
            return DurationWords::minutes(*whole);
        return std::nullopt;
    }
    return DurationWords::minutes(sum);
}

void RecipeKeeperImporter::readMicrodata(const HtmlElement& recipe, ImportedRecipe& into, bool removeStepNumbers)
{
    static const CssSelector directions = CssSelector::literal(u"[itemprop=\"recipeDirections\"]");
    if (into.instructions.isEmpty()) {
        if (const std::optional<HtmlElement> box = recipe.querySelector(directions))
            into.instructions = keeperLines(*box, removeStepNumbers);
    }
    if (!into.servings)
        into.servings = itemValue(recipe, u"recipeYield");
    if (!into.prepTimeMinutes)
        into.prepTimeMinutes = keeperIsoMinutes(itemValue(recipe, u"prepTime"));
    if (!into.cookTimeMinutes)
        into.cookTimeMinutes = keeperIsoMinutes(itemValue(recipe, u"cookTime"));
    if (!into.suggestedCourse)
        into.suggestedCourse = itemValue(recipe, u"recipeCourse");
    if (!into.suggestedCategory)
        into.suggestedCategory = itemValue(recipe, u"recipeCategory");
    // The app writes its own name where no link was kept: only a link is a source address.
    if (!into.sourceUrl) {
        const std::optional<QString> source = itemValue(recipe, u"recipeSource");
        if (source && (source->startsWith(u"http://", Qt::CaseInsensitive) || source->startsWith(u"https://", Qt::CaseInsensitive)))
            into.sourceUrl = source;
    }
}

} // namespace quillmere
