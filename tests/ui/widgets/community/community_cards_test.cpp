/*
 * Checks the community feed and cookbook cards from the data they read to the pixels they draw. A
 * JSON text becomes an item, Content::of turns it into the texts to show, Geometry::of places them
 * at a given width, and paint draws them; rectangles stay empty for parts the item lacks. The
 * tests that build real card widgets add a fake account server and a picture cache, bundled in
 * Cards, and the screenshot test waits for the pictures before it takes its shot.
 */
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "services/images/network_image_cache.h"
#include "support/account_harness.h"
#include "theme/app_colors.h"
#include "support/await_task.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"
#include "support/test_database.h"
#include "support/themed_window.h"
#include "ui/widgets/community/community_cookbook_card.h"
#include "ui/widgets/community/community_feed_card.h"
#include "ui/widgets/community/community_picture_loader.h"

#include <QBuffer>
#include <QDateTime>
#include <QGridLayout>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace quillmere {

using test::AccountHarness;

namespace community_cards_test {

// Flattens the spans to one string with the bold ones in brackets, so a single comparison covers
// text and emphasis: a bold 12 followed by saves reads "[12] saves".
QString metaText(const QList<MetaLine::Span>& spans)
{
    QString out;
    for (const MetaLine::Span& span : spans)
        out += span.role == MetaLine::Role::bold ? QStringLiteral("[%1]").arg(span.text) : span.text;
    return out;
}

// A failed read is reported with its error and then replaced by an empty item, so the caller goes
// on. An ASSERT can't be used here, because it returns from the function without a value.
CommunityRecipeFeedItem feedItem(const char* json)
{
    CommunityRead<CommunityRecipeFeedItem> read = CommunityRecipeFeedItem::fromJson(Json::parse(json));
    EXPECT_TRUE(read.record) << read.error.toStdString();
    return read.record.value_or(CommunityRecipeFeedItem{});
}

CommunityListItem listItem(const char* json)
{
    CommunityRead<CommunityListItem> read = CommunityListItem::fromJson(Json::parse(json));
    EXPECT_TRUE(read.record) << read.error.toStdString();
    return read.record.value_or(CommunityListItem{});
}

// A photo-like picture: a warm gradient with a few shapes, so the glass shows what it blurs.
QByteArray photo(QColor from, QColor to)
{
    QImage image(1600, 1100, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1600, 1100);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(250, 240, 220));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(800, 560), 420, 380);
    painter.setBrush(QColor(200, 60, 40));
    painter.drawEllipse(QPoint(700, 520), 120, 100);
    painter.setBrush(QColor(60, 140, 60));
    painter.drawEllipse(QPoint(920, 640), 140, 90);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// The order of the members matters: the cache is built from the account's http and the folder, so
// both come before it and outlive it. apiBase likewise needs the account to exist.
struct Cards {
    AccountHarness account;
    test::TempDir dir;
    NetworkImageCache cache{account.http, dir.filePath("pictures")};
    QString apiBase = account.fake.baseUrl().toString();
};

struct ShotCase {
    const char* name;
    Brightness brightness;
};

class CommunityCardShots : public testing::TestWithParam<ShotCase> {};


TEST(CommunityFeedCard, ShowsWhatTheItemHas)
{
    // One moment serves both for the dates written into the JSON and for the content's idea of
    // now, so the ages don't drift with the speed of the test.
    const QDateTime now = QDateTime::currentDateTime();
    const QString recent = now.addDays(-2).toUTC().toString(Qt::ISODate);
    const QString old = now.addDays(-30).toUTC().toString(Qt::ISODate);
    // A minute short of seven days, which must still count as new. The minute also absorbs the
    // milliseconds that Qt::ISODate drops, which make the written date up to a second older.
    const QString weekAgo = now.addMSecs(-7LL * 24 * 3600 * 1000 + 60'000).toUTC().toString(Qt::ISODate);
    // In the full case 20 + 70 minutes make 90, shown as 1 hr 30 min. Servings may also arrive as
    // text: "6 people" yields 6, while "a few" yields no number and is left out of the line.
    const struct {
        const char* name;
        QString json;
        std::optional<QString> time;
        const char* meta;
        bool isNew;
        // No value and an empty text differ here: a cookbook of kind recipe gives no value even
        // though it has a title, while an item without a cookbook gives an empty text.
        std::optional<QString> bylineTitle;
    } cases[] = {
        {"no times, nothing counted", QString::fromUtf8(R"({"title":"Soup","createdAt":"%1","cookbook":{"title":"Soups"}})").arg(old),
            std::nullopt, "", false, QStringLiteral("Soups")},
        {"prep only", QString::fromUtf8(R"({"title":"Soup","prepTimeMinutes":10})"), QStringLiteral("10 min"), "", false, QStringLiteral("")},
        {"both times, all counts", QString::fromUtf8(R"({"title":"Soup","prepTimeMinutes":20,"cookTimeMinutes":70,"servings":4,
            "downloadCount":12,"ingredients":[{"name":"a"}],"createdAt":"%1","cookbook":{"kind":"recipe","title":"Lone"}})").arg(recent),
            QStringLiteral("1 hr 30 min"), "1 ingredient  ·  4 servings  ·  [12] saves", true, std::nullopt},
        {"servings text with words, one save", QString::fromUtf8(R"({"servings":"6 people","downloadCount":1})"), std::nullopt,
            "6 servings  ·  [1] save", false, QStringLiteral("")},
        {"unusable servings, new only", QString::fromUtf8(R"({"servings":"a few","createdAt":"%1"})").arg(weekAgo), std::nullopt, "", true,
            QStringLiteral("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommunityRecipeFeedItem item = feedItem(c.json.toUtf8().constData());
        const auto content = CommunityFeedCardPainter::Content::of(item, false, false, *lookupAppLocalizations(AppLocale(QStringLiteral("en"))), now);
        EXPECT_EQ(content.time, c.time);
        EXPECT_EQ(metaText(content.meta), QString::fromUtf8(c.meta));
        EXPECT_EQ(content.isNew, c.isNew);
        EXPECT_EQ(content.bylineTitle, c.bylineTitle);
        QWidget host;
        const auto geometry = CommunityFeedCardPainter::Geometry::of(&host, content, 320);
        // Content and geometry must agree on what is absent: an item without times gets an empty
        // chip rectangle, not a blank chip.
        EXPECT_EQ(geometry.timeChip.isEmpty(), !c.time);
        EXPECT_EQ(geometry.meta.isEmpty(), content.meta.isEmpty());
        EXPECT_EQ(geometry.badge.isEmpty(), !c.isNew);
    }
    // "{}" still reads as an item, with its fields missing. The third argument asks for the
    // compact card, which has no byline row.
    const auto compact = CommunityFeedCardPainter::Content::of(feedItem("{}"), false, true, *lookupAppLocalizations(AppLocale(QStringLiteral("en"))), now);
    QWidget host;
    EXPECT_TRUE(CommunityFeedCardPainter::Geometry::of(&host, compact, 320).byline.isEmpty());
}

TEST(CommunityFeedCard, APaintFromTheKeptCoverDrawsWhatTheDirectPaintDraws)
{
    QWidget host;
    const NetworkImageCache::PictureFetch decoded =
        NetworkImageCache::decodePicture(photo(QColor(120, 70, 30), QColor(230, 170, 90)), QSize(1200, 0));
    ASSERT_TRUE(decoded.ok());
    // The item has no times and no creation date, so there is no time chip and no badge to paint,
    // and the save button is the one part the comparison has to skip.
    const auto content = CommunityFeedCardPainter::Content::of(feedItem(R"({"title":"Soup","cookbook":{"id":"p1"}})"), false, false,
        *lookupAppLocalizations(AppLocale(QStringLiteral("en"))), QDateTime::currentDateTime());
    const auto g = CommunityFeedCardPainter::Geometry::of(&host, content, 320);
    const AppColors colors = AppColors::of(Brightness::light);
    const CommunityPicturePaint::Tones tones = CommunityPicturePaint::Tones::of(&host);
    const auto blank = [&] {
        QImage image(320, int(g.height), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(30, 90, 200)); // shows through wherever the rounded corners leave the card open
        return image;
    };
    QImage direct = blank();
    {
        QPainter painter(&direct);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        CommunityMedia::paint(painter, &host, g.picture, CommunityFeedCardPainter::mediaLook(), CommunityPicturePaint::State::shown,
            &decoded.picture, tones);
    }
    // The first paint makes the kept cover, the second draws it again.
    for (int paint = 0; paint < 2; ++paint) {
        SCOPED_TRACE(paint);
        QImage card = blank();
        QPainter painter(&card);
        CommunityFeedCardPainter::paint(painter, &host, content, g, CommunityPicturePaint::State::shown, &decoded.picture, colors, tones);
        painter.end();
        int differing = 0;
        for (int y = 0; y < int(g.picture.height()); ++y) {
            for (int x = 0; x < int(g.picture.width()); ++x) {
                // The card paints the save button and the direct paint does not, so its area is
                // skipped, with one pixel more on each side for the soft edge. Adding 0.5 tests
                // the pixel's centre.
                if (g.saveButton.adjusted(-1, -1, 1, 1).contains(QPointF(x + 0.5, y + 0.5)))
                    continue;
                const QColor a = card.pixelColor(x, y);
                const QColor b = direct.pixelColor(x, y);
                // A difference of two steps in 255 is allowed on each channel, enough for
                // rounding. Counting gives one failure with a total instead of one for each pixel.
                if (std::abs(a.red() - b.red()) > 2 || std::abs(a.green() - b.green()) > 2 || std::abs(a.blue() - b.blue()) > 2)
                    ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(CommunityFeedCard, TheSaveButtonAndTheBylineTakeTheirOwnTaps)
{
    Cards s;
    QWidget host;
    host.resize(360, 600);
    QStringList taps;
    const CommunityRecipeFeedItem item = feedItem(R"({"title":"Soup","prepTimeMinutes":10,"cookbook":{"title":"Soups"}})");
    for (const bool withByline : {true, false}) {
        SCOPED_TRACE(withByline);
        taps.clear();
        // The three actions are card, byline and save, in that order. The byline's stays empty
        // unless it is set below, and without it a tap on the byline must count as a tap on the
        // card.
        CommunityFeedCard::Actions actions{[&] { taps << QStringLiteral("card"); }, {}, [&] { taps << QStringLiteral("save"); }};
        if (withByline)
            actions.onBylineTap = [&] { taps << QStringLiteral("byline"); };
        // The card lives on the stack and is also the host's child, so it must be declared after
        // the host: it is then destroyed first and takes itself off the host's list, which would
        // otherwise delete it.
        CommunityFeedCard card(s.cache, s.apiBase, item, true, false, actions, &host);
        card.resize(320, card.heightForWidth(320));
        const auto g = card.geometry();
        QTest::mouseClick(&card, Qt::LeftButton, {}, g.saveButton.center().toPoint());
        QTest::mouseClick(&card, Qt::LeftButton, {}, g.byline.center().toPoint());
        QTest::mouseClick(&card, Qt::LeftButton, {}, g.title.center().toPoint());
        EXPECT_EQ(taps, QStringList({QStringLiteral("save"), withByline ? QStringLiteral("byline") : QStringLiteral("card"),
                            QStringLiteral("card")}));
    }
}

TEST(CommunityCookbookCard, ShowsTheSavesOrTheFirstTag)
{
    // Saves and a tag are not shown together: two saves hide the tag vegan. A missing recipeCount
    // reads as no recipes, a count of one is singular, and a publisher with no name or an empty
    // one becomes Anonymous Chef.
    const struct {
        const char* name;
        const char* json;
        const char* recipes;
        const char* saves;
        std::optional<QString> tag;
        const char* publisher;
    } cases[] = {
        {"saves win over tags", R"({"id":"p","title":"T","recipeCount":5,"downloadCount":2,"tags":"vegan,quick-meals","publisher":{"id":"u","name":"Ann"}})",
            "5 recipes", "[2] saves", std::nullopt, "Ann"},
        {"no saves: the first tag", R"({"id":"p","title":"T","recipeCount":1,"tags":" vegan , quick-meals","publisher":{"id":"u"}})",
            "1 recipe", "", QStringLiteral("vegan"), "Anonymous Chef"},
        {"a tags text that begins with a comma", R"({"id":"p","title":"T","tags":",vegan","publisher":{"id":"u","name":""}})",
            "No recipes", "", std::nullopt, "Anonymous Chef"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto content = CommunityCookbookCardPainter::Content::of(listItem(c.json), *lookupAppLocalizations(AppLocale(QStringLiteral("en"))));
        EXPECT_EQ(metaText(content.recipes), QString::fromUtf8(c.recipes));
        EXPECT_EQ(metaText(content.saves), QString::fromUtf8(c.saves));
        EXPECT_EQ(content.tag, c.tag);
        EXPECT_EQ(content.publisher, QString::fromUtf8(c.publisher));
        QWidget host;
        const auto geometry = CommunityCookbookCardPainter::Geometry::of(&host, content, 260);
        // The dot belongs to what follows the recipe count, so it is there when the card has
        // either saves or a tag.
        EXPECT_EQ(geometry.dot.isEmpty(), content.saves.isEmpty() && !content.tag);
    }
    // Just the text before the first comma counts, trimmed. For ",vegan" that is empty, and the
    // later tag is not taken in its place.
    const struct {
        std::optional<QString> tags;
        std::optional<QString> first;
    } tags[] = {
        {std::nullopt, std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {QStringLiteral(",vegan"), std::nullopt},
        {QStringLiteral(" vegan ,x"), QStringLiteral("vegan")},
        {QStringLiteral("quick-meals"), QStringLiteral("quick-meals")},
    };
    for (const auto& c : tags)
        EXPECT_EQ(CommunityCookbookCardPainter::firstTag(c.tags), c.first) << c.tags.value_or(QStringLiteral("<none>")).toStdString();
}

TEST_P(CommunityCardShots, FeedAndCookbookCards)
{
    // Declared before the window, whose cards use this cache and address, so that the window and
    // its cards are destroyed first.
    Cards s;
    // Stored under the id and file name that the JSON below repeats as the cookbook's id and the
    // imagePath; a mismatch would leave a card without its picture.
    s.account.fake.community().putPicture(QStringLiteral("p1"), QStringLiteral("soup.jpg"), photo(QColor(120, 70, 30), QColor(230, 170, 90)));
    s.account.fake.community().putPicture(QStringLiteral("p2"), QStringLiteral("cover.jpg"), photo(QColor(40, 80, 110), QColor(160, 200, 210)));
    test::FakeFault slow;
    // Five seconds hold the card of p3 in its loading state while the others finish, so the shot
    // shows that state too. The others must be done sooner than that.
    slow.delayMs = 5000;
    s.account.fake.addFault("GET", QStringLiteral("/v1/web/images/community/p3/slow.jpg"), 0, slow);
    std::unique_ptr<QWidget> window = test::themedWindow({1180, 760}, GetParam().brightness);
    auto* grid = new QGridLayout(window.get());
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(24);
    const QString recent = QDateTime::currentDateTimeUtc().addDays(-1).toString(Qt::ISODate);
    const CommunityFeedCard::Actions none{[] {}, {}, [] {}};
    const auto feed = [&](const QString& json, bool saved, bool compact, int column) {
        auto* card = new CommunityFeedCard(s.cache, s.apiBase, feedItem(json.toUtf8().constData()), saved, compact, none, window.get());
        grid->addWidget(card, 0, column, Qt::AlignTop);
        return card;
    };
    // The j in the raw string's delimiter is needed: the title ends in a bracket followed by a
    // quote, which would close a plain raw string there.
    feed(QString::fromUtf8(R"j({"title":"Roasted tomato soup (vegan)","imagePath":"soup.jpg","prepTimeMinutes":15,"cookTimeMinutes":45,
        "servings":4,"downloadCount":128,"ingredients":[{},{},{},{},{},{},{}],"createdAt":"%1",
        "cookbook":{"id":"p1","title":"Autumn soups","publisher":{"name":"Ann"}}})j").arg(recent), true, false, 0);
    feed(QString::fromUtf8(R"({"title":"A very long title that needs two lines and then some more words to be cut","imagePath":"soup.jpg",
        "ingredients":[{}],"cookbook":{"id":"p1","kind":"recipe","publisher":{"name":"Ben"}}})"), false, true, 1);
    feed(QString::fromUtf8(R"({"title":"Bread","createdAt":"%1","cookbook":{"id":"p9","title":"Bakes"}})").arg(recent), false, false, 2);
    CommunityFeedCard* loading = feed(QString::fromUtf8(R"({"title":"Still loading","imagePath":"slow.jpg","cookTimeMinutes":5,
        "cookbook":{"id":"p3","title":"Quick"}})"), false, false, 3);
    const auto book = [&](const char* json, int column) {
        grid->addWidget(new CommunityCookbookCard(s.cache, s.apiBase, listItem(json), [] {}, window.get()), 1, column, Qt::AlignTop);
    };
    book(R"({"id":"p2","title":"Coastal kitchen","imagePath":"cover.jpg","recipeCount":24,"downloadCount":2,"tags":"seafood","publisher":{"id":"u","name":"Ann"}})", 0);
    book(R"({"id":"p4","title":"Weeknight dinners for a busy family of four","recipeCount":8,"tags":"quick-meals, vegan","publisher":{"id":"u"}})", 1);
    book(R"({"id":"p5","title":"Empty","recipeCount":0,"tags":",x","publisher":{"id":"u","name":"Cy"}})", 2);
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, 1);
    window->show();
    // The wait asks that loading be over, not that a picture be shown, since several cards name no
    // picture. The slow card is left out, as it would hold the wait up for its full delay.
    ASSERT_TRUE(test::waitUntil([&] {
        const QList<CommunityFeedCard*> cards = window->findChildren<CommunityFeedCard*>();
        const QList<CommunityCookbookCard*> books = window->findChildren<CommunityCookbookCard*>();
        return std::all_of(cards.begin(), cards.end(), [&](const CommunityFeedCard* card) {
            return card == loading || card->loader().state() != CommunityPicturePaint::State::loading;
        }) && std::all_of(books.begin(), books.end(), [](const CommunityCookbookCard* card) {
            return card->loader().state() != CommunityPicturePaint::State::loading;
        });
    }));
    // Runs the event loop a little longer, so that repaints asked for by the last pictures can be
    // drawn before the shot.
    QTest::qWait(100);
    // Checked after the waiting, so a run slow enough for the delayed picture to arrive fails here
    // and does not pass with a different screenshot.
    EXPECT_EQ(loading->loader().state(), CommunityPicturePaint::State::loading);
    EXPECT_FALSE(test::saveScreenshot(window.get(), QStringLiteral("community_cards_") + QString::fromUtf8(GetParam().name)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(CommunityCards, CommunityCardShots,
    testing::Values(ShotCase{"light", Brightness::light}, ShotCase{"dark", Brightness::dark}), test::ParamName());

} // namespace community_cards_test

} // namespace quillmere
