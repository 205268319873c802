/*
 * Turns typed ISBN text into a checked ISBN-13 and fetches the matching book from two online
 * catalogues in turn. `lookup` drives it: `normalize` decides whether a request is made at all,
 * `openLibrary` sends the first one, and `googleBooks` follows only when that gave no book. Both
 * request coroutines hand the body of a 200 answer to their own reader on a worker, which builds a
 * `BookInfo` or gives none. Transport errors, other statuses and unusable answers thus end as the
 * same empty value, and after the first catalogue that value is what triggers the second.
 */
#include "services/import/lookup/isbn_lookup_service.h"

#include "services/import/lookup/strict_json_reader.h"
#include "services/net/http_client.h"
#include "utils/async.h"
#include "utils/js_regexp.h"
#include "utils/json_text_form.h"
#include "utils/unicode_trim.h"

namespace quillmere {

namespace {

// Expects 0-9 or an upper-case X; another character gives a meaningless number, not an error. The
// patterns in `normalize` see to that before a check sum is worked out, and let X, worth 10, stand
// only as the last of ten characters.
int digitValue(QChar c)
{
    return c == u'X' ? 10 : c.unicode() - u'0';
}

// The EAN-13 rule over the first twelve digits: weights 1 and 3 from the first.
QChar isbn13CheckDigit(QStringView firstTwelve)
{
    int sum = 0;
    for (qsizetype i = 0; i < 12; ++i)
        sum += digitValue(firstTwelve[i]) * (i % 2 == 0 ? 1 : 3);
    // The outer `% 10` serves sums that are already a multiple of ten, where 10 - 0 would give 10,
    // which is no digit. For 978030640615 the sum is 93, so the check digit is 10 - 3 = 7.
    return QChar(u'0' + (10 - sum % 10) % 10);
}

// Weights run from 10 down to 1 and the sum must divide by 11: 0306406152 gives 27 + 42 + 24 + 24
// + 3 + 10 + 2 = 132 = 12 * 11. Reads ten characters unchecked, so the caller tests the length
// first.
bool isbn10Valid(QStringView isbn10)
{
    int sum = 0;
    for (qsizetype i = 0; i < 10; ++i)
        sum += digitValue(isbn10[i]) * int(10 - i);
    return sum % 11 == 0;
}

bool isbn13Valid(QStringView isbn13)
{
    return isbn13CheckDigit(isbn13.first(12)) == isbn13[12];
}

// "http://" at the start becomes "https://"; anything else stays.
std::optional<QString> secureLink(std::optional<QString> link)
{
    if (link && link->startsWith(QLatin1String("http://")))
        link->replace(0, 7, QStringLiteral("https://"));
    return link;
}

// Takes the leftmost four digits that read as 1500 to 2099, so "March 12, 1998" gives "1998". No
// word boundary is asked for, so digits inside a longer number can match too.
std::optional<QString> yearIn(const std::optional<QString>& text)
{
    static const JsRegExp year(u"(1[5-9]|20)\\d{2}");
    if (!text)
        return std::nullopt;
    const std::optional<JsMatch> match = year.exec(*text);
    if (!match)
        return std::nullopt;
    return match->captured(0);
}

std::optional<QString> trimmedTitle(const std::optional<QString>& title)
{
    if (!title)
        return std::nullopt;
    QString trimmed = unicodeTrim(*title);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// The "name" of each entry, as text and trimmed, empty ones left out; every entry an object.
std::optional<QStringList> entryNames(StrictJsonReader& book, std::string_view key)
{
    QStringList names;
    const Json* entries = book.list(key);
    // An earlier violation in `book` lands here as well, since `list` gives null after one.
    // Testing `failed()` first keeps that apart from an absent list, which is no error and gives
    // no names.
    if (book.failed())
        return std::nullopt;
    if (!entries)
        return names;
    for (const Json& entry : *entries) {
        if (!entry.is_object()) {
            book.fail(QStringLiteral("an entry of \"%1\" is not an object").arg(QLatin1String(key.data())));
            return std::nullopt;
        }
        const auto name = entry.find("name");
        const QString text = name == entry.end() || name->is_null() ? QString() : jsonTextForm(*name);
        QString trimmed = unicodeTrim(text);
        if (!trimmed.isEmpty())
            names.append(std::move(trimmed));
    }
    return names;
}

} // namespace

std::optional<QString> IsbnLookupService::normalize(QStringView input)
{
    static const JsRegExp thirteenDigits(u"^\\d{13}$");
    static const JsRegExp tenCharacters(u"^\\d{9}[\\dX]$");
    QString kept;
    for (const QChar c : input.toString().toUpper()) {
        if ((c >= u'0' && c <= u'9') || c == u'X')
            kept.append(c);
    }
    if (kept.size() == 13) {
        // The pattern comes before `isbn13Valid` because an X survives the filter above and must
        // not reach this check sum.
        if (thirteenDigits.test(kept) && (kept.startsWith(u"978") || kept.startsWith(u"979"))
            && isbn13Valid(kept))
            return kept;
        return std::nullopt;
    }
    if (kept.size() == 10 && tenCharacters.test(kept) && isbn10Valid(kept)) {
        // The old check digit is left behind, as the prefix and the other weights call for a new
        // one: 0306406152 becomes 978030640615, then 9780306406157.
        QString isbn13 = QStringLiteral("978") + kept.first(9);
        isbn13.append(isbn13CheckDigit(isbn13));
        return isbn13;
    }
    return std::nullopt;
}

bool IsbnLookupService::looksLikeIsbn(QStringView input)
{
    return normalize(input).has_value();
}

std::optional<QString> IsbnLookupService::isbnFromDescription(const std::optional<QString>& description)
{
    static const JsRegExp isbnLine(u"ISBN (97[89]\\d{10})");
    if (!description)
        return std::nullopt;
    const std::optional<JsMatch> match = isbnLine.exec(*description);
    if (!match)
        return std::nullopt;
    return match->captured(1);
}

std::optional<BookInfo> IsbnLookupService::readOpenLibraryAnswer(QByteArrayView body, const QString& isbn13)
{
    const JsonParseResult parsed = parseJson(body);
    if (!parsed.ok() || !parsed.value.is_object())
        return std::nullopt;
    StrictJsonReader answer(parsed.value);
    // The answer is keyed by the same text that `openLibrary` sends as `bibkeys`, so both places
    // must build it alike. A missing key gives none.
    const Json* entry = answer.object(toUtf8String(QStringLiteral("ISBN:") + isbn13));
    if (!entry)
        return std::nullopt;

    StrictJsonReader book(*entry);
    const std::optional<QString> title = trimmedTitle(book.text("title"));
    const std::optional<QStringList> authors = entryNames(book, "authors");
    const std::optional<QStringList> publishers = entryNames(book, "publishers");
    std::optional<QString> coverUrl;
    // The cover gets its own reader with its own error, which `book.failed()` below does not see,
    // so it is tested on the spot.
    if (const Json* cover = book.object("cover")) {
        StrictJsonReader links(*cover);
        const std::optional<QString> large = links.text("large");
        const std::optional<QString> medium = links.text("medium");
        if (links.failed())
            return std::nullopt;
        coverUrl = secureLink(large ? large : medium);
    }
    const Json* publishDate = book.any("publish_date");
    const std::optional<qint64> pages = book.wholeNumber("number_of_pages");
    // One test covers the reads from `book` above, because the reader keeps its first violation.
    // It must come before the `BookInfo` is built: `authors` and `publishers` are none only after
    // a failure, so past this point they can be dereferenced.
    if (book.failed() || !title)
        return std::nullopt;
    return BookInfo(isbn13, *title, *authors,
                    publishers->isEmpty() ? std::nullopt : std::optional(publishers->constFirst()),
                    yearIn(publishDate ? std::optional(jsonTextForm(*publishDate)) : std::nullopt), pages,
                    coverUrl);
}

std::optional<BookInfo> IsbnLookupService::readGoogleBooksAnswer(QByteArrayView body, const QString& isbn13)
{
    const JsonParseResult parsed = parseJson(body);
    if (!parsed.ok() || !parsed.value.is_object())
        return std::nullopt;
    StrictJsonReader answer(parsed.value);
    const Json* items = answer.list("items");
    // Only the first item is used. A missing, wrong-kind or empty list ends here, before `front()`
    // could be called on it further down.
    if (!items || items->empty() || !items->front().is_object())
        return std::nullopt;
    StrictJsonReader item(items->front());
    const Json* volumeInfo = item.object("volumeInfo");
    if (!volumeInfo)
        return std::nullopt;

    StrictJsonReader volume(*volumeInfo);
    const std::optional<QString> title = trimmedTitle(volume.text("title"));
    std::optional<QString> coverUrl;
    if (const Json* imageLinks = volume.object("imageLinks")) {
        StrictJsonReader links(*imageLinks);
        const std::optional<QString> thumbnail = links.text("thumbnail");
        const std::optional<QString> small = links.text("smallThumbnail");
        if (links.failed())
            return std::nullopt;
        coverUrl = thumbnail ? thumbnail : small;
        if (coverUrl) {
            coverUrl->remove(QStringLiteral("&edge=curl"));
            coverUrl->replace(QStringLiteral("zoom=1"), QStringLiteral("zoom=0"));
        }
        coverUrl = secureLink(coverUrl);
    }
    QStringList authors;
    if (const Json* list = volume.list("authors")) {
        // Unlike `entryNames`, this keeps an entry of any kind in its text form, without trimming
        // it or dropping blanks.
        for (const Json& author : *list)
            authors.append(jsonTextForm(author));
    }
    const std::optional<QString> publisher = volume.text("publisher");
    const std::optional<QString> published = volume.text("publishedDate");
    const std::optional<qint64> pages = volume.wholeNumber("pageCount");
    if (volume.failed() || !title)
        return std::nullopt;
    return BookInfo(isbn13, *title, authors, publisher, yearIn(published), pages, coverUrl);
}

// `settings` is used only before the first `co_await`; after it the coroutine needs just the
// answer and its own copy of `isbn13`. `http` must stay alive until the answer is in.
QCoro::Task<std::optional<BookInfo>> IsbnLookupService::openLibrary(HttpClient& http,
                                                                   const CatalogueSettings& settings,
                                                                   QString isbn13)
{
    const QUrl url = catalogueUrl(settings.openLibrary, u"/api/books",
        {{QStringLiteral("bibkeys"), QStringLiteral("ISBN:") + isbn13},
         {QStringLiteral("format"), QStringLiteral("json")},
         {QStringLiteral("jscmd"), QStringLiteral("data")}});
    HttpRequest request = catalogueRequest(url, settings, true);
    auto sending = http.send(std::move(request));
    const HttpResult answer = co_await sending;
    if (answer.isError() || answer.status != 200)
        co_return std::nullopt;
    // Named, not a temporary in the awaited expression: GCC 12 frees such a lambda twice.
    auto read = [body = answer.body, isbn13] { return readOpenLibraryAnswer(body, isbn13); };
    co_return co_await runOnWorker(std::move(read));
}

QCoro::Task<std::optional<BookInfo>> IsbnLookupService::googleBooks(HttpClient& http,
                                                                   const CatalogueSettings& settings,
                                                                   QString isbn13)
{
    const QUrl url = catalogueUrl(settings.googleBooks, u"/books/v1/volumes",
                                  {{QStringLiteral("q"), QStringLiteral("isbn:") + isbn13}});
    HttpRequest request = catalogueRequest(url, settings, true);
    auto sending = http.send(std::move(request));
    const HttpResult answer = co_await sending;
    if (answer.isError() || answer.status != 200)
        co_return std::nullopt;
    // Named, not a temporary in the awaited expression: GCC 12 frees such a lambda twice.
    auto read = [body = answer.body, isbn13] { return readGoogleBooksAnswer(body, isbn13); };
    co_return co_await runOnWorker(std::move(read));
}

// Takes `settings` and `isbn` by value so that they live in the coroutine's frame: the second
// request still needs `settings` after the first has been awaited. `http` is a reference and must
// outlive the look-up.
QCoro::Task<BookLookupResult> IsbnLookupService::lookup(HttpClient& http, CatalogueSettings settings,
                                                        QString isbn)
{
    const std::optional<QString> isbn13 = normalize(isbn);
    if (!isbn13)
        co_return BookLookupResult{std::nullopt, kInvalidIsbn};
    auto asking = openLibrary(http, settings, *isbn13);
    std::optional<BookInfo> book = co_await asking;
    if (!book) {
        auto askingAgain = googleBooks(http, settings, *isbn13);
        book = co_await askingAgain;
    }
    // An empty book with an empty error means that neither catalogue gave one; a lost connection
    // and an unknown ISBN look the same here.
    co_return BookLookupResult{std::move(book), {}};
}

} // namespace quillmere
