/*
 * Checks the way from typed text to a book: the ISBN is normalised to 13 digits, Open Library is
 * asked for it, and Google Books is asked only when Open Library yields no usable book. The
 * parsers for the two answers are first tested alone on literal bodies, then the whole look-up
 * runs against two loopback servers. A further group covers the cookbook description, whose ISBN
 * line is written by BookInfo and read back by IsbnLookupService. Most tests share one ISBN, so
 * that results can be compared directly.
 */
#include <gtest/gtest.h>

#include "services/import/lookup/isbn_lookup_service.h"
#include "services/net/http_client.h"
#include "support/await_task.h"
#include "support/loopback_http_server.h"
#include "support/param_name.h"

#include <QElapsedTimer>

#include <atomic>

using namespace quillmere;
using namespace quillmere::test;

namespace isbn_lookup_test {

// The 13-digit form of 0-306-40615-2. The old check digit 2 is dropped, 978 goes in front, and the
// weights 1 and 3 in turn give a sum of 93, so the new check digit is 7.
const QString kIsbn13 = QStringLiteral("9780306406157");

struct NormalizeCase {
    const char* name;
    const char* input;
    const char* expected; // empty: not an ISBN
};

class IsbnNormalize : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(IsbnNormalize, GivesTheIsbn13OrNothing)
{
    const NormalizeCase c = GetParam();
    const std::optional<QString> normalized = IsbnLookupService::normalize(QString::fromUtf8(c.input));
    // An empty expectation means the input must be refused. In both branches looksLikeIsbn has to
    // agree with normalize, so the two cannot drift apart.
    if (*c.expected == '\0') {
        // The message is evaluated only when the check fails, which is when normalized holds a
        // value, so the dereference is sound.
        EXPECT_FALSE(normalized) << normalized->toStdString();
        EXPECT_FALSE(IsbnLookupService::looksLikeIsbn(QString::fromUtf8(c.input)));
    } else {
        ASSERT_TRUE(normalized);
        EXPECT_EQ(*normalized, QLatin1String(c.expected));
        EXPECT_TRUE(IsbnLookupService::looksLikeIsbn(QString::fromUtf8(c.input)));
    }
}

// Characters other than digits and a closing X are dropped before the length is judged. That is
// why "ISBN-10: 0-306-40615-2" is refused: the 10 of the label stays and makes twelve digits. An X
// stands for ten and is allowed only as the last character of an ISBN-10. 4006381333931 has a
// correct check digit but starts with neither 978 nor 979. The last case begins with an
// Arabic-Indic digit, which leaves only nine digits that count.
INSTANTIATE_TEST_SUITE_P(IsbnLookupService, IsbnNormalize, ::testing::Values(
    NormalizeCase{"Isbn10WithHyphens", "0-306-40615-2", "9780306406157"},
    NormalizeCase{"Isbn13WithHyphens", "978-0-306-40615-7", "9780306406157"},
    NormalizeCase{"Isbn13AfterTheLabel", "ISBN 978-0-306-40615-7", "9780306406157"},
    NormalizeCase{"Isbn13WithSpacesAndLowerCaseLabel", " isbn 978 0 306 40615 7 ", "9780306406157"},
    NormalizeCase{"Isbn10CheckXUpperCase", "0-8044-2957-X", "9780804429573"},
    NormalizeCase{"Isbn10CheckXLowerCase", "0-8044-2957-x", "9780804429573"},
    NormalizeCase{"Isbn10CheckXWithoutHyphens", "080442957x", "9780804429573"},
    NormalizeCase{"XInAnotherPlace", "08044X2957", ""},
    NormalizeCase{"XFirst", "X804429573", ""},
    NormalizeCase{"Isbn10WrongCheck", "0-306-40615-3", ""},
    NormalizeCase{"Isbn13WrongCheck", "9780306406158", ""},
    NormalizeCase{"ValidEanOfAnotherPrefix", "4006381333931", ""},
    NormalizeCase{"Isbn13Of979", "979-10-90636-07-1", "9791090636071"},
    NormalizeCase{"Isbn13WithXIsNotReadAsIsbn10", "978030640615X", ""},
    NormalizeCase{"Isbn10AfterItsLabelKeepsTheLabelDigits", "ISBN-10: 0-306-40615-2", ""},
    NormalizeCase{"Isbn13AfterItsLabelKeepsTheLabelDigits", "ISBN-13: 978-0-306-40615-7", ""},
    NormalizeCase{"OtherLettersAreDropped", "ISBN:978-0-306-40615-7 (paperback)", "9780306406157"},
    NormalizeCase{"NineDigits", "030640615", ""},
    NormalizeCase{"Empty", "", ""},
    NormalizeCase{"OnlyLetters", "cookbook", ""},
    NormalizeCase{"ArabicIndicDigitsAreNotDigits", "\xd9\xa0-306-40615-2", ""}),
    ParamName());

struct DescriptionCase {
    const char* name;
    QStringList authors;
    std::optional<QString> publisher;
    std::optional<QString> year;
    const char* expected;
};

class CookbookDescription : public ::testing::TestWithParam<DescriptionCase> {};

// Covers the text and the way back: the ISBN must be readable from what was just written. A change
// to the ISBN line in cookbookDescription therefore needs the same change in isbnFromDescription.
TEST_P(CookbookDescription, ListsAuthorsImprintAndIsbnLine)
{
    const DescriptionCase c = GetParam();
    // The two values left out at the end are the page count and the cover, which have no line in
    // the description.
    const BookInfo book(kIsbn13, QStringLiteral("Title"), c.authors, c.publisher, c.year, std::nullopt,
                        std::nullopt);
    EXPECT_EQ(book.cookbookDescription(), QString::fromUtf8(c.expected));
    EXPECT_EQ(IsbnLookupService::isbnFromDescription(book.cookbookDescription()), kIsbn13);
}

// A line appears only when it has something to say, and the ISBN line is always last. Publisher
// and year share a line, with the middle dot only when both are there. An empty publisher or year
// counts as absent, but an author list holding one empty name is not an empty list, so "By " is
// still written.
INSTANTIATE_TEST_SUITE_P(IsbnLookupService, CookbookDescription, ::testing::Values(
    DescriptionCase{"AuthorsPublisherAndYear", {u"Ann"_qs, u"Bo"_qs}, u"Acme"_qs, u"2004"_qs,
                    "By Ann, Bo\nAcme \xc2\xb7 2004\nISBN 9780306406157"},
    DescriptionCase{"NothingButTheIsbn", {}, std::nullopt, std::nullopt, "ISBN 9780306406157"},
    DescriptionCase{"OnlyAYear", {}, std::nullopt, u"1999"_qs, "1999\nISBN 9780306406157"},
    DescriptionCase{"OnlyAPublisher", {u"Ann"_qs}, u"Acme"_qs, std::nullopt, "By Ann\nAcme\nISBN 9780306406157"},
    DescriptionCase{"EmptyPublisherAndYearLeaveNoLine", {u"Ann"_qs}, u""_qs, u""_qs, "By Ann\nISBN 9780306406157"},
    DescriptionCase{"EmptyAuthorNameStillCounts", {u""_qs}, std::nullopt, std::nullopt, "By \nISBN 9780306406157"}),
    ParamName());

TEST(IsbnLookupService, AuthorLineJoinsWithCommaAndSpace)
{
    const BookInfo none(kIsbn13, {}, {}, {}, {}, {}, {});
    EXPECT_EQ(none.authorLine(), QString());
    const BookInfo two(kIsbn13, {}, {u"Ann"_qs, u"Bo"_qs}, {}, {}, {}, {});
    EXPECT_EQ(two.authorLine(), u"Ann, Bo"_qs);
}

// The search wants ISBN in capitals, one space and thirteen digits with a book prefix, so the
// lower-case, ten-digit and two-space forms give nothing. When a description holds two, the first
// one wins.
TEST(IsbnLookupService, IsbnFromDescriptionRecognisesOnlyTheWrittenForm)
{
    const std::pair<std::optional<QString>, std::optional<QString>> cases[] = {
        {std::nullopt, std::nullopt},
        {u"By Ann\nISBN 9780306406157"_qs, kIsbn13},
        {u"By Ann\nisbn 9780306406157"_qs, std::nullopt},
        {u"ISBN 0306406152"_qs, std::nullopt},
        {u"ISBN 4006381333931"_qs, std::nullopt},
        {u"Notes ISBN 9791090636071 and ISBN 9780306406157"_qs, u"9791090636071"_qs},
        {u"ISBN 97803064061579"_qs, u"9780306406157"_qs}, // unanchored: the first 13 digits
        {u"ISBN  9780306406157"_qs, std::nullopt},
    };
    for (const auto& [description, expected] : cases) {
        SCOPED_TRACE(description.value_or(u"(absent)"_qs).toStdString());
        EXPECT_EQ(IsbnLookupService::isbnFromDescription(description), expected);
    }
}

// --- The two catalogues' answers ---------------------------------------------------------------

struct AnswerCase {
    const char* name;
    const char* body;
    // No value means that the answer as a whole gives no book, which is not the same as a book
    // with some fields left empty.
    std::optional<BookInfo> expected;
};

// Builds an expected book from just the fields a case cares about. The ISBN is fixed because the
// parsers are handed it as an argument, and the tests pass the same one.
BookInfo book(QString title, QStringList authors = {}, std::optional<QString> publisher = {},
              std::optional<QString> year = {}, std::optional<qint64> pages = {},
              std::optional<QString> cover = {})
{
    return BookInfo(kIsbn13, std::move(title), std::move(authors), std::move(publisher), std::move(year),
                    pages, std::move(cover));
}

// Compares field by field, so a failure names the field that differs. The function must return
// void for the fatal check to compile, and that check leaves only this helper, not the calling
// test.
void expectBook(const std::optional<BookInfo>& actual, const std::optional<BookInfo>& expected)
{
    // Has to be fatal: if only one side held a book, the comparisons below would dereference an
    // empty optional. After it, both are present or both are absent.
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (!actual)
        return;
    EXPECT_EQ(actual->isbn, expected->isbn);
    EXPECT_EQ(actual->title, expected->title);
    EXPECT_EQ(actual->authors, expected->authors);
    EXPECT_EQ(actual->publisher, expected->publisher);
    EXPECT_EQ(actual->year, expected->year);
    EXPECT_EQ(actual->pageCount, expected->pageCount);
    EXPECT_EQ(actual->coverUrl, expected->coverUrl);
}

class OpenLibraryAnswers : public ::testing::TestWithParam<AnswerCase> {};

// The parser is called directly with the body, so these rules are tested without a server or a
// deadline.
TEST_P(OpenLibraryAnswers, ReadTheBookByTheTypeRules)
{
    const AnswerCase c = GetParam();
    expectBook(IsbnLookupService::readOpenLibraryAnswer(QByteArray(c.body), kIsbn13), c.expected);
}

// Joins neighbouring string literals, so the argument must itself be a literal. A raw string is a
// single token, so the commas inside it do not split the macro's argument.
#define OL(book) "{\"ISBN:9780306406157\": " book "}"

// Two rules meet here. An empty or blank value is merely dropped: blank authors vanish, and the
// first publisher with a name is taken. A wrong type discards the whole book, even for a cover
// size that would not be used, though a number is accepted as an author's name or a date. The year
// is the first fitting one in the text, so "1800, reprinted 2001" gives 1800, while 1492 and 2100
// give none. A cover address changes from http to https only when the scheme is in lower case.
INSTANTIATE_TEST_SUITE_P(IsbnLookupService, OpenLibraryAnswers, ::testing::Values(
    AnswerCase{"WholeBook", OL(R"({"title": " Salt ", "authors": [{"name": "Ann"}], "publishers": [{"name": "Acme"}],
        "cover": {"large": "http://covers.example/l.jpg", "medium": "http://covers.example/m.jpg"},
        "publish_date": "March 2004", "number_of_pages": 320})"),
        book(u"Salt"_qs, {u"Ann"_qs}, u"Acme"_qs, u"2004"_qs, 320, u"https://covers.example/l.jpg"_qs)},
    AnswerCase{"EmptyObject", "{}", std::nullopt},
    AnswerCase{"OtherIsbnOnly", R"({"ISBN:9780804429573": {"title": "Other"}})", std::nullopt},
    AnswerCase{"BookNull", OL("null"), std::nullopt},
    AnswerCase{"BookNotAnObject", OL("[]"), std::nullopt},
    AnswerCase{"TitleOfSpaces", OL(R"({"title": "   "})"), std::nullopt},
    AnswerCase{"TitleAbsent", OL(R"({"authors": [{"name": "Ann"}]})"), std::nullopt},
    AnswerCase{"TitleANumber", OL(R"({"title": 7})"), std::nullopt},
    AnswerCase{"AuthorsTrimmedAbsentAndEmptyDropped",
        OL(R"({"title": "T", "authors": [{"name": " Ann "}, {}, {"name": ""}, {"name": null}]})"),
        book(u"T"_qs, {u"Ann"_qs})},
    AnswerCase{"AuthorNameNumberAsText", OL(R"({"title": "T", "authors": [{"name": 12}]})"), book(u"T"_qs, {u"12"_qs})},
    AnswerCase{"AuthorEntryNotAnObject", OL(R"({"title": "T", "authors": ["Ann"]})"), std::nullopt},
    AnswerCase{"AuthorsNotAList", OL(R"({"title": "T", "authors": {"name": "Ann"}})"), std::nullopt},
    AnswerCase{"PublishersFirstNonEmpty", OL(R"({"title": "T", "publishers": [{"name": ""}, {"name": "Acme"}]})"),
        book(u"T"_qs, {}, u"Acme"_qs)},
    AnswerCase{"PublishersAllEmpty", OL(R"({"title": "T", "publishers": [{"name": " "}]})"), book(u"T"_qs)},
    AnswerCase{"PublisherEntryNotAnObject", OL(R"({"title": "T", "publishers": ["Acme"]})"), std::nullopt},
    AnswerCase{"CoverMediumWhenNoLarge", OL(R"({"title": "T", "cover": {"medium": "https://c/m.jpg"}})"),
        book(u"T"_qs, {}, {}, {}, {}, u"https://c/m.jpg"_qs)},
    AnswerCase{"UpperCaseHttpIsNotRewritten", OL(R"({"title": "T", "cover": {"large": "HTTP://c/l.jpg"}})"),
        book(u"T"_qs, {}, {}, {}, {}, u"HTTP://c/l.jpg"_qs)},
    AnswerCase{"CoverNotAnObject", OL(R"({"title": "T", "cover": "https://c/l.jpg"})"), std::nullopt},
    AnswerCase{"CoverLargeNotText", OL(R"({"title": "T", "cover": {"large": 1}})"), std::nullopt},
    AnswerCase{"CoverMediumNotTextEvenWithLarge", OL(R"({"title": "T", "cover": {"large": "a", "medium": []}})"), std::nullopt},
    AnswerCase{"PublishDateANumber", OL(R"({"title": "T", "publish_date": 1987})"), book(u"T"_qs, {}, {}, u"1987"_qs)},
    AnswerCase{"PublishDateWithLetters", OL(R"({"title": "T", "publish_date": "c1999"})"), book(u"T"_qs, {}, {}, u"1999"_qs)},
    AnswerCase{"PublishDateBefore1500", OL(R"({"title": "T", "publish_date": "1492"})"), book(u"T"_qs)},
    AnswerCase{"PublishDateAfter2099", OL(R"({"title": "T", "publish_date": "2100"})"), book(u"T"_qs)},
    AnswerCase{"PublishDateFirstYearOfSeveral", OL(R"({"title": "T", "publish_date": "1800, reprinted 2001"})"),
        book(u"T"_qs, {}, {}, u"1800"_qs)},
    AnswerCase{"PagesAsTextGiveNothing", OL(R"({"title": "T", "number_of_pages": "320"})"), std::nullopt},
    AnswerCase{"PagesAsRealGiveNothing", OL(R"({"title": "T", "number_of_pages": 320.0})"), std::nullopt},
    AnswerCase{"BodyAList", "[]", std::nullopt},
    AnswerCase{"BodyGarbage", "<html>busy</html>", std::nullopt},
    AnswerCase{"BodyTruncated", R"({"ISBN:9780306406157": {"title": "T")", std::nullopt}),
    ParamName());

class GoogleBooksAnswers : public ::testing::TestWithParam<AnswerCase> {};

// Only the first entry of the list is read. If it is unusable there is no book, even when the
// second entry is a good one.
TEST_P(GoogleBooksAnswers, ReadTheFirstVolumeByTheTypeRules)
{
    const AnswerCase c = GetParam();
    expectBook(IsbnLookupService::readGoogleBooksAnswer(QByteArray(c.body), kIsbn13), c.expected);
}

// Wraps a volume in the list that a search answer has. Cases about the list or the wrapper itself
// write out their bodies in full.
#define GB(volume) "{\"items\": [{\"volumeInfo\": " volume "}]}"

INSTANTIATE_TEST_SUITE_P(IsbnLookupService, GoogleBooksAnswers, ::testing::Values(
    AnswerCase{"WholeVolume", GB(R"({"title": " Salt ", "authors": [" Ann ", ""], "publisher": "",
        "publishedDate": "2004-03-01", "pageCount": 320,
        "imageLinks": {"thumbnail": "http://books.example/c?id=1&zoom=1&edge=curl", "smallThumbnail": "x"}})"),
        book(u"Salt"_qs, {u" Ann "_qs, u""_qs}, u""_qs, u"2004"_qs, 320, u"https://books.example/c?id=1&zoom=0"_qs)},
    AnswerCase{"SmallThumbnailWhenNoThumbnail", GB(R"({"title": "T", "imageLinks": {"smallThumbnail": "https://b/s?zoom=1"}})"),
        book(u"T"_qs, {}, {}, {}, {}, u"https://b/s?zoom=0"_qs)},
    AnswerCase{"EveryEdgeAndZoomEdited", GB(R"({"title": "T", "imageLinks": {"thumbnail": "http://b/c?zoom=1&edge=curl&x=zoom=1&edge=curl"}})"),
        book(u"T"_qs, {}, {}, {}, {}, u"https://b/c?zoom=0&x=zoom=0"_qs)},
    AnswerCase{"AuthorsInTheirTextForm", GB(R"({"title": "T", "authors": [1, 2.5, true, null]})"),
        book(u"T"_qs, {u"1"_qs, u"2.5"_qs, u"true"_qs, u"null"_qs})},
    AnswerCase{"NoItems", "{}", std::nullopt},
    AnswerCase{"EmptyItems", R"({"items": []})", std::nullopt},
    AnswerCase{"ItemsNotAList", R"({"items": {}})", std::nullopt},
    AnswerCase{"FirstItemNotAnObject", R"({"items": ["x", {"volumeInfo": {"title": "T"}}]})", std::nullopt},
    AnswerCase{"NoVolumeInfo", R"({"items": [{}]})", std::nullopt},
    AnswerCase{"VolumeInfoNotAnObject", R"({"items": [{"volumeInfo": "T"}]})", std::nullopt},
    AnswerCase{"TitleOfSpaces", GB(R"({"title": " \t "})"), std::nullopt},
    AnswerCase{"TitleNotText", GB(R"({"title": ["T"]})"), std::nullopt},
    AnswerCase{"AuthorsNotAList", GB(R"({"title": "T", "authors": "Ann"})"), std::nullopt},
    AnswerCase{"PublisherNotText", GB(R"({"title": "T", "publisher": 3})"), std::nullopt},
    AnswerCase{"PublishedDateNotText", GB(R"({"title": "T", "publishedDate": 2004})"), std::nullopt},
    AnswerCase{"PageCountAsText", GB(R"({"title": "T", "pageCount": "320"})"), std::nullopt},
    AnswerCase{"ImageLinksNotAnObject", GB(R"({"title": "T", "imageLinks": []})"), std::nullopt},
    AnswerCase{"ThumbnailNotText", GB(R"({"title": "T", "imageLinks": {"thumbnail": 1}})"), std::nullopt},
    AnswerCase{"BodyGarbage", "\x01\x02", std::nullopt}),
    ParamName());

// --- Look-ups against the catalogues' servers ----------------------------------------------------

const QByteArray kOpenLibraryBook = R"({"ISBN:9780306406157": {"title": "From Open Library"}})";
// The two bodies carry different titles, so the title of a result tells which catalogue it came
// from.
const QByteArray kGoogleBook = R"({"items": [{"volumeInfo": {"title": "From Google Books"}}]})";

class IsbnLookupServiceAgainstServers : public ::testing::Test {
protected:
    IsbnLookupServiceAgainstServers() : http([this] {
        HttpAddressPolicy policy;
        policy.allowLoopbackPort(openLibrary.port());
        policy.allowLoopbackPort(googleBooks.port());
        return policy;
    }())
    {
        BuildSettings build;
        build.openLibraryBaseUrl = openLibrary.baseUrl().toString();
        build.googleBooksBaseUrl = googleBooks.baseUrl().toString();
        build.userAgentContact = QStringLiteral("books@example.org");
        settings = CatalogueSettings::fromBuildSettings(build);
    }

    BookLookupResult lookup(const QString& isbn)
    {
        return await(IsbnLookupService::lookup(http, settings, isbn));
    }

    // The servers must stay declared above http, because its initialiser asks them for their ports
    // and members are built in this order.
    LoopbackHttpServer openLibrary;
    LoopbackHttpServer googleBooks;
    HttpClient http;
    CatalogueSettings settings;
};

// The ISBN is converted before anything is sent: the ten-digit input appears in the request and in
// the result as its 13-digit form. A book from Open Library ends the look-up, so Google Books sees
// no request.
TEST_F(IsbnLookupServiceAgainstServers, AsksOpenLibraryForTheIsbn13OfAnIsbn10WithTheAppsIdentity)
{
    openLibrary.on("GET", u"/api/books", HttpResponse::json(kOpenLibraryBook));
    const BookLookupResult result = lookup(u"0-306-40615-2"_qs);
    ASSERT_TRUE(result.book);
    EXPECT_EQ(result.book->title, u"From Open Library"_qs);
    EXPECT_EQ(result.book->isbn, kIsbn13);
    EXPECT_EQ(googleBooks.requestCount(), 0);
    ASSERT_EQ(openLibrary.requestCount(), 1);
    const test::HttpRequest seen = openLibrary.requests().constFirst();
    EXPECT_EQ(seen.query, u"bibkeys=ISBN:9780306406157&format=json&jscmd=data"_qs);
    EXPECT_EQ(seen.header("User-Agent"), QByteArray("Quillmere/1.6 (books@example.org)"));
}

TEST_F(IsbnLookupServiceAgainstServers, AsksGoogleBooksOnlyAfterOpenLibraryHasAnswered)
{
    QElapsedTimer clock;
    clock.start();
    // Atomic, so the values stay valid if a handler runs on another thread than the test. The
    // start value of -1 means not asked: if Google Books were never asked, -1 could not reach the
    // other time plus 400, and the check would fail.
    std::atomic<qint64> openLibraryAskedAt{-1};
    std::atomic<qint64> googleAskedAt{-1};
    openLibrary.on("GET", u"/api/books", [&](const test::HttpRequest&) {
        // Taken when the request arrives, before the delay of 500 ms. If that is at 10 ms, the
        // answer leaves at about 510 ms, and a request to Google Books before 410 ms fails the
        // test.
        openLibraryAskedAt = clock.elapsed();
        return HttpResponse::json("{}").withDelay(500);
    });
    googleBooks.on("GET", u"/books/v1/volumes", [&](const test::HttpRequest&) {
        googleAskedAt = clock.elapsed();
        return HttpResponse::json(kGoogleBook);
    });
    const BookLookupResult result = lookup(u"0306406152"_qs);
    ASSERT_TRUE(result.book);
    EXPECT_EQ(result.book->title, u"From Google Books"_qs);
    EXPECT_EQ(result.book->isbn, kIsbn13);
    // Timers may fire a little early; asked together, it would come within milliseconds.
    EXPECT_GE(googleAskedAt.load(), openLibraryAskedAt.load() + 400);
    ASSERT_EQ(openLibrary.requestCount(), 1);
    EXPECT_EQ(openLibrary.requests().constFirst().queryItem(u"bibkeys"), u"ISBN:9780306406157"_qs);
    ASSERT_EQ(googleBooks.requestCount(), 1);
    const test::HttpRequest seen = googleBooks.requests().constFirst();
    EXPECT_EQ(seen.queryItem(u"q"), u"isbn:9780306406157"_qs);
    EXPECT_EQ(seen.header("User-Agent"), QByteArray("Quillmere/1.6 (books@example.org)"));
}

struct FallThroughCase {
    const char* name;
    HttpResponse openLibraryAnswer;
};

// Unlike the barcode look-up, where a failure ends the search, here a failed first catalogue is
// treated the same as one that does not know the book.
class OpenLibraryFallsThrough : public IsbnLookupServiceAgainstServers, public ::testing::WithParamInterface<FallThroughCase> {};

TEST_P(OpenLibraryFallsThrough, ToGoogleBooks)
{
    // The deadline counts for each catalogue separately. In the late and stalled cases Open
    // Library uses up its 400 ms, and Google Books must still have time to answer.
    settings.deadline = std::chrono::milliseconds(400);
    openLibrary.on("GET", u"/api/books", GetParam().openLibraryAnswer);
    googleBooks.on("GET", u"/books/v1/volumes", HttpResponse::json(kGoogleBook));
    const BookLookupResult result = lookup(kIsbn13);
    // Trouble at a catalogue must not be reported as a mistake in what the user typed.
    EXPECT_FALSE(result.isFormatError());
    ASSERT_TRUE(result.book);
    EXPECT_EQ(result.book->title, u"From Google Books"_qs);
}

// Several cases carry a perfectly good book, so that only the one thing under test can refuse it:
// a status other than 200, even 201, a broken connection, a late answer or the size. In the last
// case the padding is spaces, which JSON allows before a value, so the body would parse if it were
// not over the cap.
INSTANTIATE_TEST_SUITE_P(IsbnLookupService, OpenLibraryFallsThrough, ::testing::Values(
    FallThroughCase{"EmptyObject", HttpResponse::json("{}")},
    FallThroughCase{"TitleOfSpaces", HttpResponse::json(R"({"ISBN:9780306406157": {"title": "  "}})")},
    FallThroughCase{"PagesAsText", HttpResponse::json(R"({"ISBN:9780306406157": {"title": "T", "number_of_pages": "12"}})")},
    FallThroughCase{"NotFoundStatus", HttpResponse::json(kOpenLibraryBook, 404)},
    FallThroughCase{"ServerError", HttpResponse::json(kOpenLibraryBook, 500)},
    FallThroughCase{"CreatedIsNot200", HttpResponse::json(kOpenLibraryBook, 201)},
    FallThroughCase{"Garbage", HttpResponse::failing(HttpFailure::Garbage)},
    FallThroughCase{"ResetMidBody", HttpResponse::json(kOpenLibraryBook).withFailure(HttpFailure::ResetMidBody)},
    FallThroughCase{"ClosedWithoutAnswer", HttpResponse::failing(HttpFailure::CloseWithoutAnswer)},
    FallThroughCase{"PastTheDeadline", HttpResponse::json(kOpenLibraryBook).withDelay(2000)},
    FallThroughCase{"Stalled", HttpResponse::failing(HttpFailure::Stall)},
    FallThroughCase{"TooLarge", HttpResponse::json(QByteArray(quillmere::HttpRequest::kApiByteCap + 10, ' ') + kOpenLibraryBook)}),
    ParamName());

// One catalogue stalls and the other answers without an items list. The result then has neither a
// book nor a format error, which is how a caller tells "not found" from "not an ISBN".
TEST_F(IsbnLookupServiceAgainstServers, GivesNothingWhenBothCataloguesFail)
{
    settings.deadline = std::chrono::milliseconds(300);
    openLibrary.on("GET", u"/api/books", HttpResponse::failing(HttpFailure::Stall));
    googleBooks.on("GET", u"/books/v1/volumes", HttpResponse::json(R"({"totalItems": 0})"));
    const BookLookupResult result = lookup(kIsbn13);
    EXPECT_FALSE(result.isFormatError());
    EXPECT_FALSE(result.book);
    EXPECT_EQ(googleBooks.requestCount(), 1);
}

// The input is judged before any request is made. The three inputs fail in different ways: label
// digits that spoil the length, a barcode without a book prefix, and a null string.
TEST_F(IsbnLookupServiceAgainstServers, AnInputThatIsNoIsbnIsAFormatErrorAndAsksNobody)
{
    for (const QString& input : {u"ISBN-10: 0-306-40615-2"_qs, u"4006381333931"_qs, QString()}) {
        SCOPED_TRACE(input.toStdString());
        const BookLookupResult result = lookup(input);
        EXPECT_TRUE(result.isFormatError());
        EXPECT_EQ(result.formatError, u"Invalid ISBN"_qs);
        EXPECT_FALSE(result.book);
    }
    // Checked once after the loop, so the sum covers the requests of all three inputs.
    EXPECT_EQ(openLibrary.requestCount() + googleBooks.requestCount(), 0);
}

// The path of the API must be added to the base path, not put in its place. The answer is
// registered only under /mirror/books/v1/volumes, so a lost prefix or a doubled slash after
// "/mirror/" would miss it and no book would come back.
TEST_F(IsbnLookupServiceAgainstServers, GoogleBooksUnderABasePathKeepsIt)
{
    // Set on the finished settings, after the fixture has filled them in. The port is unchanged,
    // so the address policy still allows it.
    settings.googleBooks = googleBooks.url(u"/mirror/");
    openLibrary.on("GET", u"/api/books", HttpResponse::json("{}"));
    googleBooks.on("GET", u"/mirror/books/v1/volumes", HttpResponse::json(kGoogleBook));
    EXPECT_TRUE(lookup(kIsbn13).book);
}

} // namespace isbn_lookup_test

#undef OL
#undef GB
