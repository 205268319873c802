/*
 * Checks that typed author text becomes a clean list, that a draft cookbook for a book combines
 * the typed title and authors with catalogue data, and that an existing cookbook can be found
 * again by the ISBN in its description. The helpers found() and cookbook() build the inputs, and
 * kIsbn is shared by the draft and lookup tests. The last test feeds a draft's description back
 * into the lookup, so the two must agree on the ISBN line.
 */
#include "services/cookbooks/book_cookbook.h"

#include "support/param_name.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace quillmere {

namespace book_cookbook_test {

const QString kIsbn = QStringLiteral("9780306406157");

TEST(BookCookbook, AuthorsAreSplitAtCommasTrimmedAndEmptyPartsDropped)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"Ann Apple, Bo Bean", {u"Ann Apple"_qs, u"Bo Bean"_qs}},
        {"Ann,, Bo", {u"Ann"_qs, u"Bo"_qs}},
        {" , ,", {}},
        {"", {}},
        {"  Cleo  ", {u"Cleo"_qs}},
    };
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(book_cookbook::splitAuthors(QString::fromUtf8(typed)), expected);
    }
}

struct DraftCase {
    const char* name;
    const char* authors;
    std::optional<BookInfo> found;
    const char* description;
    std::optional<QString> image;
};

// The title and author here differ from what the tests type, so catalogue values leaking into a
// draft would break the expected name or description.
BookInfo found(std::optional<QString> publisher, std::optional<QString> year, std::optional<QString> cover = {})
{
    return BookInfo(kIsbn, u"From the catalogue"_qs, {u"Someone"_qs}, std::move(publisher), std::move(year), 300,
        std::move(cover));
}

class BookCookbookDraft : public ::testing::TestWithParam<DraftCase> {};

TEST_P(BookCookbookDraft, DescribesTheBookAsTypedWithWhatTheCatalogueKnew)
{
    const DraftCase c = GetParam();
    // The qualification is needed because the fixture class of the same name hides the draft type
    // inside this namespace. The padded title also checks trimming.
    const quillmere::BookCookbookDraft draft = book_cookbook::draft(kIsbn, u"  Salt  "_qs, QString::fromUtf8(c.authors), c.found);
    EXPECT_EQ(draft.name, u"Salt"_qs);
    EXPECT_EQ(draft.description, QString::fromUtf8(c.description));
    EXPECT_EQ(draft.imagePath, c.image);
}

// Lines with nothing to show disappear entirely, and the dot appears only between two known
// values: a lone year gives "1999". Only the https cover is kept; http and local paths leave the
// image empty.
INSTANTIATE_TEST_SUITE_P(BookCookbook, BookCookbookDraft, ::testing::Values(
    DraftCase{"EveryLine", "Ann, Bo", found(u"Acme"_qs, u"2004"_qs), "By Ann, Bo\nAcme \xc2\xb7 2004\nISBN 9780306406157", {}},
    DraftCase{"NoAuthors", "", found(u"Acme"_qs, u"2004"_qs), "Acme \xc2\xb7 2004\nISBN 9780306406157", {}},
    DraftCase{"NoPublisherOrYear", "Ann", found({}, {}), "By Ann\nISBN 9780306406157", {}},
    DraftCase{"OnlyTheYear", "Ann", found({}, u"1999"_qs), "By Ann\n1999\nISBN 9780306406157", {}},
    DraftCase{"NotFoundWithAuthors", "Ann", std::nullopt, "By Ann\nISBN 9780306406157", {}},
    DraftCase{"NotFoundNoAuthors", " , ", std::nullopt, "ISBN 9780306406157", {}},
    DraftCase{"SecureCoverKept", "", found({}, {}, u"https://covers.example/l.jpg"_qs), "ISBN 9780306406157",
        u"https://covers.example/l.jpg"_qs},
    DraftCase{"PlainCoverDropped", "", found({}, {}, u"http://covers.example/l.jpg"_qs), "ISBN 9780306406157", {}},
    DraftCase{"LocalCoverDropped", "", found({}, {}, u"/home/me/cover.jpg"_qs), "ISBN 9780306406157", {}}),
    test::ParamName());

Cookbook cookbook(const QString& id, std::optional<QString> description, bool deleted = false)
{
    Cookbook row;
    row.id = id;
    row.name = id;
    row.description = std::move(description);
    if (deleted)
        row.deletedAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    return row;
}

TEST(BookCookbook, ABookIsHeldByTheFirstLiveCookbookWhoseFirstIsbnItIs)
{
    // Order matters: a_deleted matches but is deleted, b_other_first names kIsbn only second, and
    // d_holds precedes e_holds_too, so d_holds must win.
    const QList<Cookbook> library = {
        cookbook(u"a_deleted"_qs, u"ISBN 9780306406157"_qs, true),
        cookbook(u"b_other_first"_qs, u"ISBN 9780804429573\nISBN 9780306406157"_qs),
        cookbook(u"c_none"_qs, std::nullopt),
        cookbook(u"d_holds"_qs, u"By Ann\nISBN 9780306406157"_qs),
        cookbook(u"e_holds_too"_qs, u"ISBN 9780306406157"_qs),
    };
    const std::optional<Cookbook> holder = book_cookbook::cookbookHolding(library, kIsbn);
    // Stops the test here on an empty result, since the next line dereferences it.
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->id, u"d_holds"_qs);
    const std::optional<Cookbook> other = book_cookbook::cookbookHolding(library, u"9780804429573"_qs);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->id, u"b_other_first"_qs);
    EXPECT_FALSE(book_cookbook::cookbookHolding(library, u"9791090636071"_qs));
}

TEST(BookCookbook, AMadeCookbookIsRecognisedByItsOwnDescription)
{
    // Without authors the description opens with the publisher line instead of "By", and the ISBN
    // must be found either way.
    for (const char* authors : {"", "Ann, Bo"}) {
        SCOPED_TRACE(authors);
        const quillmere::BookCookbookDraft draft = book_cookbook::draft(kIsbn, u"Salt"_qs, QString::fromUtf8(authors),
            found(u"Acme"_qs, u"2004"_qs));
        EXPECT_TRUE(book_cookbook::cookbookHolding({cookbook(u"made"_qs, draft.description)}, kIsbn));
    }
}

} // namespace book_cookbook_test

} // namespace quillmere
