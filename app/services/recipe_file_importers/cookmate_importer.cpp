/*
 * Finds the recipe XML inside a ZIP archive and makes an ImportedRecipe of each recipe element
 * that has a title. Both import() overloads lead to the same path: findCookmateDocument() picks
 * the entry, which is unpacked and decoded as UTF-8, the archive's images are indexed by
 * lower-case file name, and parseXml() cuts the text into elements by searching it, without an XML
 * parser. Pictures reach parseXml() through a callback, so one is unpacked only when a recipe
 * names it. An ArchiveError becomes a fatal failure, while an unreadable document is an ordinary
 * one.
 */
#include "services/recipe_file_importers/cookmate_importer.h"

#include "services/archive/archive_entry_name.h"
#include "services/archive/archive_error.h"
#include "services/archive/archive_meter.h"
#include "services/archive/zip_archive.h"
#include "services/recipe_file_importers/archive_pictures.h"
#include "services/recipe_file_importers/duration_words.h"
#include "services/recipe_file_importers/element_scan.h"
#include "utils/js_string.h"

#include <QStringDecoder>

namespace quillmere {

namespace {

// Enough of a document's start to hold its root element after the XML prolog.
constexpr qint64 kDocumentHead = 64 * 1024;
// Pictures this small are the app's placeholders.
constexpr qint64 kPlaceholderBytes = 1024;

using ElementSpan = ElementScan::Span;

std::optional<ElementSpan> findCookmateElement(QStringView haystack, QStringView name, qsizetype from = 0)
{
    return ElementScan::find(haystack, name, from);
}

QString offsetKeepingLower(QStringView text)
{
    // The result must be as long as `text`, because offsets found in it are used to cut the
    // original. Full Unicode lower-casing can change the length of a text.
    return ElementScan::asciiLower(text);
}

// An element's inner text, the element's name matched in any case.
std::optional<QStringView> elementInnerText(QStringView block, const QString& lowerBlock, QStringView name)
{
    // The span is found in the lower-case copy and cut from the original, so the value keeps its
    // own case. Callers pass `name` in lower case.
    const std::optional<ElementSpan> span = findCookmateElement(lowerBlock, name);
    if (!span)
        return std::nullopt;
    return block.sliced(span->start, span->end - span->start);
}

// Each `<li>` item's text, else the whole text's lines.
QStringList cookmateLines(QStringView inner)
{
    QStringList lines;
    qsizetype from = 0;
    while (true) {
        // Only a plain lower-case "<li>" counts as an item. 4 and 5 below are the lengths of
        // "<li>" and "</li>".
        const qsizetype open = inner.indexOf(u"<li>", from);
        if (open < 0)
            break;
        const qsizetype close = inner.indexOf(u"</li>", open + 4);
        if (close < 0)
            break;
        const QString line = CookmateImporter::stripHtml(inner.sliced(open + 4, close - open - 4)).trimmed();
        if (!line.isEmpty())
            lines.append(line);
        from = close + 5;
    }
    // Without any item text the content is split at its line breaks instead: "Flour<br>Salt" gives
    // "Flour" and "Salt".
    if (!lines.isEmpty())
        return lines;
    // Held in a name: a temporary in the range expression would be gone before the loop reads it.
    const QString plain = CookmateImporter::stripHtml(inner);
    for (const QStringView piece : QStringView(plain).split(u'\n')) {
        const QStringView trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed.toString());
    }
    return lines;
}

std::optional<QString> firstCookmateTag(QStringView block, std::initializer_list<QStringView> names)
{
    // The order of the names is the order of preference. extractTag() gives nothing for an element
    // without text, so an empty one makes way for the next name.
    for (const QStringView name : names) {
        if (std::optional<QString> value = CookmateImporter::extractTag(block, name))
            return value;
    }
    return std::nullopt;
}

// "p0dt0h25m", "pt1h30m": a whole ISO-8601 duration in lower case, to minutes.
std::optional<qint64> isoDurationMinutes(QStringView text)
{
    if (!text.startsWith(u'p'))
        return std::nullopt;
    qint64 days = 0;
    qint64 hours = 0;
    qint64 minutes = 0;
    qsizetype i = 1;
    bool inTime = false;
    while (i < text.size()) {
        // The "t" parts days from the time units. Before it only "d" is accepted, so an "m" there,
        // which means months in ISO 8601, is not read as minutes.
        if (text[i] == u't' && !inTime) {
            inTime = true;
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        // A unit without a number, or a number without a unit, means the text is no such duration,
        // and parseTime() then tries its other forms.
        if (i == start || i >= text.size())
            return std::nullopt;
        const qint64 value = DurationWords::wholeNumber(text.sliced(start, i - start)).value_or(0);
        const QChar unit = text[i++];
        if (!inTime && unit == u'd')
            days = value;
        else if (inTime && unit == u'h')
            hours = value;
        else if (inTime && unit == u'm')
            minutes = value;
        else if (!(inTime && unit == u's'))
            return std::nullopt;
    }
    // Days are carried into hours and hours into minutes: "p1dt2h5m" is 26 hours and 5 minutes, so
    // 1565.
    return DurationWords::combine(DurationWords::combine(days, 24, hours), 60, minutes);
}

const ZipArchive::Entry* findCookmateDocument(const ZipArchive& archive)
{
    // Fixed names are tried over the whole archive first, so the second loop unpacks something
    // only when none matches. "recipes.xml" may lie in any folder, "cookbook.xml" only at the
    // root. The pointer returned leads into the archive's entries and must not outlive the
    // archive.
    for (const ZipArchive::Entry& entry : archive.entries()) {
        const QString lower = entry.name.toLower();
        if (!entry.isFolder && (lower == u"recipes.xml" || lower.endsWith(u"/recipes.xml") || lower == u"cookbook.xml"))
            return &entry;
    }
    // The app itself names the document my_cookbook<date>.xml, at the root.
    for (const ZipArchive::Entry& entry : archive.entries()) {
        if (entry.isFolder || entry.name.contains(u'/') || !entry.name.endsWith(u".xml", Qt::CaseInsensitive))
            continue;
        // Only the start of the file is unpacked to look for the root element. The tag is searched
        // without its ">" so that it may carry attributes.
        const std::optional<QByteArray> head = archive.readHead(entry, kDocumentHead);
        if (head && head->contains("<cookbook"))
            return &entry;
    }
    return nullptr;
}

} // namespace

bool CookmateImporter::canHandle(const ZipArchive& archive)
{
    // This is the same search that import() makes, so both agree on which entry is the document.
    return findCookmateDocument(archive) != nullptr;
}

FileImportResult CookmateImporter::import(QByteArrayView bytes, const QString& fileName, ArchiveMeter& meter,
    const ImportProgress& progress)
{
    try {
        // fromRawData() does not copy, so the caller's bytes must stay alive and unchanged until
        // this call returns.
        const auto archive = ZipArchive::open(QByteArray::fromRawData(bytes.data(), bytes.size()), meter);
        if (!archive)
            return FileImportResult::failure(QStringLiteral("Not a Cookmate export (no ZIP file)"));
        return import(*archive, fileName, progress);
    } catch (const ArchiveError& error) {
        return FileImportResult::fatalFailure(error.message());
    }
}

FileImportResult CookmateImporter::import(const ZipArchive& archive, const QString& fileName, const ImportProgress& progress)
{
    try {
        const ZipArchive::Entry* document = findCookmateDocument(archive);
        // Having no document is not reported as a failure here; the result is simply a default
        // one.
        if (!document)
            return {};
        const std::optional<QByteArray> bytes = archive.read(*document);
        if (!bytes)
            return FileImportResult::failure(QStringLiteral("The recipe document cannot be unpacked"));
        // Being stateless, the decoder reports a character cut off at the end of the data as an
        // error instead of waiting for more input.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder(*bytes);
        if (decoder.hasError())
            return FileImportResult::failure(QStringLiteral("The recipe document is not UTF-8 text"));
        ArchivePictures pictures(archive);
        for (const ZipArchive::Entry& entry : archive.entries()) {
            // The key is the file name without its folders, in lower case. Pictures with the same
            // name in different folders therefore share a key, and the later one is kept.
            if (!entry.isFolder && ArchivePictures::isImage(entry.name) && entry.size > kPlaceholderBytes)
                pictures.add(ArchiveEntryName::lastPiece(entry.name).toString().toLower(), entry);
        }
        FileImportResult result;
        // The callback refers to the local `pictures`, so it may be used only while parseXml()
        // runs.
        result.recipes = parseXml(text, [&pictures](const QString& key) { return pictures.base64(key); }, fileName, progress);
        return result;
    } catch (const ArchiveError& error) {
        return FileImportResult::fatalFailure(error.message());
    }
}

QList<ImportedRecipe> CookmateImporter::parseXml(QStringView text, const PictureLookup& pictures, const QString& fileName,
    const ImportProgress& progress)
{
    // All spans are collected before any is read, so that progress can give the total from the
    // start.
    QList<ElementSpan> blocks;
    qsizetype from = 0;
    while (const std::optional<ElementSpan> span = findCookmateElement(text, u"recipe", from)) {
        blocks.append(*span);
        from = span->after;
    }
    QList<ImportedRecipe> recipes;
    qsizetype done = 0;
    for (const ElementSpan& span : blocks) {
        // Blocks without a title are counted too. Three blocks report 0, 1 and 2 of 3, and the
        // call after the loop reports 3 of 3.
        if (progress)
            progress(done++, blocks.size());
        const QStringView block = text.sliced(span.start, span.end - span.start);
        const std::optional<QString> title = extractTag(block, u"title");
        if (!title)
            continue;
        const QString lower = offsetKeepingLower(block);
        QStringList ingredients;
        if (const std::optional<QStringView> inner = elementInnerText(block, lower, u"ingredient"))
            ingredients = cookmateLines(*inner);
        QStringList instructions;
        // The first of these elements that is present is used, and the others are not looked at.
        for (const QStringView name : {u"recipetext", u"direction", u"directions"}) {
            if (const std::optional<QStringView> inner = elementInnerText(block, lower, name)) {
                instructions = cookmateLines(*inner);
                break;
            }
        }
        std::optional<QString> image;
        if (const std::optional<QString> named = firstCookmateTag(block, {u"image", u"imagepath"})) {
            // The name is tried as written, then without its folders: import() stores
            // "images/Pie.jpg" as "pie.jpg", so only the second lookup finds it.
            image = pictures(named->toLower());
            if (!image)
                image = pictures(ArchiveEntryName::lastPiece(*named).toString().toLower());
        }
        QStringList tags;
        if (const std::optional<QString> category = extractTag(block, u"category")) {
            // Empty pieces are left out: "Soup, ,Vegan" gives two tags. With none left, the field
            // below stays unset.
            for (const QStringView piece : QStringView(*category).split(u',')) {
                if (!piece.trimmed().isEmpty())
                    tags.append(piece.trimmed().toString());
            }
        }
        recipes.append(ImportedRecipe(*title, ingredients, instructions,
            {.imageData = image,
             .prepTimeMinutes = parseTime(extractTag(block, u"preptime")),
             .cookTimeMinutes = parseTime(extractTag(block, u"cooktime")),
             .servings = extractTag(block, u"quantity"),
             // The app writes its link as "url" and the author as "source".
             .sourceUrl = firstCookmateTag(block, {u"link", u"url", u"source"}),
             .notes = firstCookmateTag(block, {u"comment", u"comments"}),
             .tags = tags.isEmpty() ? std::nullopt : std::optional(tags),
             .sourceApp = QStringLiteral("cookmate"),
             .sourceFile = fileName}));
    }
    if (progress)
        progress(blocks.size(), blocks.size());
    return recipes;
}

std::optional<QString> CookmateImporter::extractTag(QStringView text, QStringView name)
{
    const QString lower = offsetKeepingLower(text);
    const std::optional<QStringView> inner = elementInnerText(text, lower, offsetKeepingLower(name));
    if (!inner)
        return std::nullopt;
    QString value = stripHtml(*inner).trimmed();
    // An element with only tags or white space counts as missing, which lets parseXml() skip such
    // a title and firstCookmateTag() go on to its next name.
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

std::optional<int> CookmateImporter::parseTime(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    const QString lower = text->toLower().trimmed();
    // The ISO form is tried first because only it takes days into account.
    if (const std::optional<qint64> iso = isoDurationMinutes(lower))
        return DurationWords::minutes(*iso);
    const qint64 hours = DurationWords::numberBefore(lower, {u"h"}).value_or(0);
    const qint64 minutes = DurationWords::numberBefore(lower, {u"m"}).value_or(0);
    const qint64 sum = DurationWords::combine(hours, 60, minutes);
    // A sum of 0 means that no hours or minutes were found, or that they are zero. The whole text
    // is then tried as a plain number of minutes, such as "45".
    if (sum == 0) {
        if (const std::optional<qint64> whole = DurationWords::wholeNumber(lower))
            return DurationWords::minutes(*whole);
        return std::nullopt;
    }
    return DurationWords::minutes(sum);
}

QString CookmateImporter::stripHtml(QStringView text)
{
    // Line breaks first: `<br\s*/?>` in lower case.
    QString broken;
    broken.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // This must come before the other tags are removed, or the line breaks would vanish with
        // them. A tag that merely begins with "<br", such as "<break>", is copied here and removed
        // in the second pass.
        if (text.sliced(i).startsWith(u"<br")) {
            qsizetype j = i + 3;
            while (j < text.size() && isJsWhiteSpace(text[j].unicode()))
                ++j;
            if (j < text.size() && text[j] == u'/')
                ++j;
            if (j < text.size() && text[j] == u'>') {
                broken.append(u'\n');
                i = j + 1;
                continue;
            }
        }
        broken.append(text[i++]);
    }
    // Then every other tag, `<[^>]+>`.
    QString plain;
    plain.reserve(broken.size());
    for (qsizetype i = 0; i < broken.size();) {
        if (broken[i] == u'<') {
            const qsizetype close = broken.indexOf(u'>', i + 1);
            // A "<" with no ">" after it starts no tag, so the rest is kept as it stands.
            if (close < 0) {
                plain.append(QStringView(broken).sliced(i));
                break;
            }
            // "<>" has nothing between its brackets and stays in the text.
            if (close > i + 1) {
                i = close + 1;
                continue;
            }
        }
        plain.append(broken[i++]);
    }
    // Entities are decoded only after the tags are gone, so "&lt;b&gt;" comes out as the visible
    // text "<b>" and is not removed as a tag.
    plain.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    plain.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    plain.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    plain.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    plain.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    plain.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return plain;
}

} // namespace quillmere
