/*
 * Builds product sheets from small Open Food Facts and UPC JSON records and checks what the
 * widgets show, both in value and in layout. A record goes through the JSON reader into a
 * ProductInfo, then into a sheet inside a real, shown window, so visibility, widths and painted
 * pixels can be read as well as text. An accessor that returns null means that block was not built
 * for the record, and many checks rest on that. Some tests skip the window and call the
 * product_sheet rules directly, where a table of inputs is easier to run through.
 */
#include "ui/screens/import/product_info_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/plugin_registry.h"
#include "platform/url_launcher_client.h"
#include "services/images/network_image_cache.h"
#include "services/net/http_client.h"
#include "support/image_bytes.h"
#include "support/loopback_http_server.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"
#include "support/test_database.h"
#include "support/themed_window.h"
#include "ui/screens/import/product_additives_section.h"
#include "ui/screens/import/product_grade_badge.h"
#include "ui/screens/import/product_sheet_rules.h"
#include "ui/screens/import/product_source_footer.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/network_image_view.h"
#include "ui/widgets/sheet_chrome.h"
#include "utils/json.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimeZone>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quillmere {
namespace product_info_sheet_test {

using test::settle;
using test::waitUntil;

// Parse and mapping failures are recorded with EXPECT, not thrown, and an empty ProductInfo is
// handed back. The test then goes on and fails with the reader's own message, where reading an
// empty optional would have brought it down.
ProductInfo offProduct(const QByteArray& json)
{
    const JsonParseResult parsed = parseJson(json);
    EXPECT_TRUE(parsed.ok()) << parsed.error.toStdString();
    const ProductReadResult read = ProductInfo::fromOpenFoodFacts(parsed.value);
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    return read.product.value_or(ProductInfo{});
}

// Going through the UPC reader matters as much as the fields do: the footer picks its credit, and
// whether to offer the fix button, by the source of the record.
ProductInfo upcProduct(const QByteArray& json)
{
    const ProductReadResult read = ProductInfo::fromUpcDatabase(parseJson(json).value);
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    return read.product.value_or(ProductInfo{});
}

// The numbers are chosen to hit rules at once: 57.5 and 2.5 are exact halves for rounding, sodium
// is in grams but shown in milligrams, and completeness 0.875 is high enough to keep the
// incomplete warning away. Changing a value here changes the expected chips in the first test.
const QByteArray kFull = R"({"code": "3017620422003", "product_name": "Hazelnut Spread", "brands": "Acme",
    "categories": "Spreads, Sweet spreads", "nova_group": 4, "nutriscore_grade": "e", "completeness": 0.875,
    "last_modified_t": 1710504000,
    "additives_tags": ["en:e322", "en:e102", "en:e100", "en:e250", "en:e9999"],
    "nutriments": {"energy-kcal_100g": 539, "proteins_100g": 6.3, "carbohydrates_100g": 57.5, "fat_100g": 30.9,
        "saturated-fat_100g": 10.6, "sugars_100g": 56.3, "fiber_100g": 2.5, "sodium_100g": 0.0428}})";
// Holds no nutriments, grades or additives, so each of those blocks has to be left out of the
// sheet.
const QByteArray kUpc = R"({"upc": "0885909950805", "title": "Oat Bars", "brand": "Trail", "category": "Food > Snacks"})";

// A sheet built alone in a window, as the scan screen's adaptive sheet would hold it.
struct Sheet {
    // The four actions capture this and append to ran, so a Sheet has to stay where it was built;
    // a moved one would leave the callbacks writing to the old object. The window is shown and
    // settled before the constructor ends, because sizes and isVisible() mean nothing until the
    // layout has run.
    explicit Sheet(ProductInfo product, ProductSheetServices services = {}) : window(test::themedWindow({600, 900}))
    {
        auto* layout = new QVBoxLayout(window.get());
        ProductSheetActions actions;
        actions.onAddToShopping = [this] { ran << "addToShopping"; };
        actions.onSearchRecipes = [this] { ran << "searchRecipes"; };
        actions.onSaveAsRecipe = [this] { ran << "saveAsRecipe"; };
        actions.onScanAnother = [this] { ran << "scanAnother"; };
        sheet = new ProductInfoSheet(std::move(product), actions, services, window.get());
        layout->addWidget(sheet);
        window->show();
        settle();
    }
    // Joins each chip's value and caption into one string, such as "6g|Protein", so a single list
    // comparison covers the values, the captions, the order and the absence of extra chips.
    QStringList chipTexts() const
    {
        QStringList texts;
        for (const auto& [value, label] : sheet->nutritionChips())
            texts << value->text() + u'|' + label->text();
        return texts;
    }

    std::unique_ptr<QWidget> window;
    // Owned by the window through Qt's parent link, so it is valid for as long as window is and
    // must not be deleted here.
    ProductInfoSheet* sheet = nullptr;
    QStringList ran;
};


TEST(ProductInfoSheet, AFullRecordShowsEveryBlockWithTheChipsInOrder)
{
    Sheet s(offProduct(kFull));
    EXPECT_EQ(s.sheet->brandLabel()->text(), "Acme");
    EXPECT_EQ(s.sheet->nameLabel()->text(), "Hazelnut Spread");
    EXPECT_EQ(s.sheet->categoryLabel()->text(), "Spreads");
    ASSERT_NE(s.sheet->nutritionBlock(), nullptr);
    // Values are rounded to whole numbers: 6.3 gives 6g, 57.5 gives 58g and 2.5 gives 3g. Sodium
    // is turned into milligrams before rounding, so 0.0428 g becomes 42.8 and then 43mg; rounding
    // the grams first would give 0.
    EXPECT_EQ(s.chipTexts(), (QStringList{"539|Calories", "6g|Protein", "58g|Carbohydrates", "31g|Total Fat",
                                 "11g|Saturated Fat", "56g|Sugars", "3g|Dietary Fiber", "43mg|Sodium"}));
    ASSERT_NE(s.sheet->novaBadge(), nullptr);
    ASSERT_NE(s.sheet->nutriScoreBadge(), nullptr);
    EXPECT_EQ(s.sheet->novaBadge()->look().word, "Ultra-processed");
    EXPECT_EQ(s.sheet->nutriScoreBadge()->look().symbol, "E");
    // Two badges share the row equally; a lone badge takes the whole row, which a later test
    // checks.
    EXPECT_EQ(s.sheet->novaBadge()->width(), s.sheet->nutriScoreBadge()->width());
    ASSERT_NE(s.sheet->additivesSection(), nullptr);
    EXPECT_EQ(s.sheet->footer()->incompleteRow(), nullptr);
    EXPECT_EQ(s.sheet->addToShoppingButton()->text(), "Add to Shopping List");
    EXPECT_EQ(s.sheet->findRecipesButton()->text(), "Find Recipes with This");
    EXPECT_EQ(s.sheet->saveAsRecipeButton()->text(), "Save as Recipe");
    EXPECT_EQ(s.sheet->scanAnotherButton()->text(), "Scan Another");
    // Each button is clicked once in a known order, so the recorded list shows both that every
    // action fired and that no two buttons have their callbacks swapped.
    for (QPushButton* button : {s.sheet->addToShoppingButton(), s.sheet->findRecipesButton(), s.sheet->saveAsRecipeButton(),
             s.sheet->scanAnotherButton()})
        QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(s.ran, (QStringList{"addToShopping", "searchRecipes", "saveAsRecipe", "scanAnother"}));
}

TEST(ProductInfoSheet, AUpcRecordShowsOnlyTheHeaderItsOwnCreditAndTheActions)
{
    // The sheet credited Open Food Facts, and offered to fix its page, for UPC database records.
    Sheet s(upcProduct(kUpc));
    EXPECT_EQ(s.sheet->nameLabel()->text(), "Oat Bars");
    // Null here means the block was never created. A hidden but existing block would fail these
    // checks.
    EXPECT_EQ(s.sheet->nutritionBlock(), nullptr);
    EXPECT_EQ(s.sheet->gradesRow(), nullptr);
    EXPECT_EQ(s.sheet->additivesSection(), nullptr);
    EXPECT_EQ(s.sheet->footer()->creditLabel()->text(), "Data from the UPC item database");
    EXPECT_EQ(s.sheet->footer()->fixButton(), nullptr);
    EXPECT_TRUE(s.sheet->addToShoppingButton()->isVisible());
}

TEST(ProductInfoSheet, ViewFixOpensTheProductsOpenFoodFactsPageInTheBrowser)
{
    // The registry and the opened list are declared before the launcher and the sheet, so they are
    // destroyed after them and the pointers and references held by the later objects stay valid.
    PluginRegistry plugins;
    QStringList opened;
    // Stands in for the platform side of the channel: it notes the address asked for and answers
    // success, so no browser is started by the test.
    plugins.ensureChannel(QStringLiteral("quillmere/url_launcher")).setHandler([&](const QString&, const QVariant& arguments) {
        opened << arguments.toMap().value(QStringLiteral("url")).toString();
        return ChannelReply::success(true);
    });
    const UrlLauncherClient launcher(&plugins);
    // The services are the image cache, the launcher and the base address of the site. No cache is
    // needed because the record has no picture to load.
    Sheet s(offProduct(kFull), {nullptr, &launcher, QUrl(QStringLiteral("https://world.openfoodfacts.org"))});
    ASSERT_NE(s.sheet->footer()->fixButton(), nullptr);
    EXPECT_EQ(s.sheet->footer()->fixButton()->text(), "Doesn't match the label? View / fix");
    QTest::mouseClick(s.sheet->footer()->fixButton(), Qt::LeftButton);
    // The click may reach the handler only after the event loop has run, so the test waits for the
    // address before comparing it.
    ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }));
    // The address is the base, then "/product/", then the record's code, here 3017620422003.
    EXPECT_EQ(opened, QStringList{"https://world.openfoodfacts.org/product/3017620422003"});
}

// Covers rounding together with missing data. Only the three nutrients present get chips; the
// other five are left out, not shown as zero.
TEST(ProductInfoSheet, RoundsNutritionHalvesAwayFromZero)
{
    Sheet s(offProduct(R"({"nutriments": {"energy-kcal_100g": 99.5, "proteins_100g": 12.5, "sodium_100g": 0.0004}})"));
    // 99.5 becomes 100 and 12.5 becomes 13, where rounding halves to even would give 12. Sodium of
    // 0.0004 g is 0.4 mg and rounds to 0mg, yet keeps its chip, because the value was given.
    EXPECT_EQ(s.chipTexts(), (QStringList{"100|Calories", "13g|Protein", "0mg|Sodium"}));
    // The negative half tells this rule from adding 0.5 and rounding down, which would turn -0.5
    // into 0.
    EXPECT_EQ(product_sheet::roundHalfAwayFromZero(-0.5), -1);
    EXPECT_EQ(product_sheet::roundHalfAwayFromZero(2.4999), 2);
    // A record without a name gets a fallback title, while one without a brand gets no brand label
    // at all.
    EXPECT_EQ(s.sheet->nameLabel()->text(), "Unknown Product");
    EXPECT_EQ(s.sheet->brandLabel(), nullptr);
}

TEST(ProductInfoSheet, GradesFollowTheirColourTables)
{
    // Colours are written as alpha, red, green, blue and compared with rgba(), so a change of
    // opacity fails too. Groups 0 and 5 lie on either side of the valid range: both turn grey and
    // "Unknown", but the symbol still shows the number that was given.
    const struct {
        qint64 group;
        QRgb color;
        const char* word;
    } nova[] = {{1, 0xFF2E7D32, "Unprocessed"}, {2, 0xFF558B2F, "Processed ingredients"}, {3, 0xFFEF6C00, "Processed food"},
        {4, 0xFFC62828, "Ultra-processed"}, {0, 0xFF9E9E9E, "Unknown"}, {5, 0xFF9E9E9E, "Unknown"}};
    for (const auto& c : nova) {
        SCOPED_TRACE(c.group);
        const GradeLook look = product_sheet::novaLook(c.group);
        EXPECT_EQ(look.color.rgba(), c.color);
        EXPECT_EQ(look.word, QString::fromUtf8(c.word));
        EXPECT_EQ(look.symbol, QString::number(c.group));
    }
    // Upper and lower case are mixed on purpose: the look must not depend on the case of the
    // letter, and the symbol is put in capitals. A grade outside a to e gets grey and an empty
    // word, unlike an unknown NOVA group, which has a word of its own.
    const struct {
        const char* grade;
        QRgb color;
        const char* word;
    } scores[] = {{"a", 0xFF1B5E20, "Excellent"}, {"B", 0xFF558B2F, "Good"}, {"C", 0xFFF9A825, "Average"},
        {"d", 0xFFEF6C00, "Poor"}, {"e", 0xFFC62828, "Bad"}, {"unknown", 0xFF9E9E9E, ""}};
    for (const auto& c : scores) {
        SCOPED_TRACE(c.grade);
        const GradeLook look = product_sheet::nutriScoreLook(QString::fromLatin1(c.grade));
        EXPECT_EQ(look.color.rgba(), c.color);
        EXPECT_EQ(look.word, QString::fromUtf8(c.word));
        EXPECT_EQ(look.symbol, QString::fromLatin1(c.grade).toUpper());
    }
}

// The two scores treat bad input differently: a NOVA group out of range still earns a badge, while
// a Nutri-Score grade of "unknown" earns none. The first record has both, the second has no grade
// at all, and the result is the same single badge.
TEST(ProductInfoSheet, ANovaGroupOutsideOneToFourIsAGreyUnknownBadgeFillingTheRowAlone)
{
    for (const char* json : {R"({"nova_group": 0, "nutriscore_grade": "unknown"})", R"({"nova_group": 5})"}) {
        SCOPED_TRACE(json);
        Sheet s(offProduct(json));
        ASSERT_NE(s.sheet->novaBadge(), nullptr);
        EXPECT_EQ(s.sheet->nutriScoreBadge(), nullptr);
        EXPECT_EQ(s.sheet->novaBadge()->look().color, product_sheet::kGrey);
        EXPECT_EQ(s.sheet->novaBadge()->wordLabel()->text(), "Unknown");
        // With no second badge beside it, the badge must stretch over the whole row and leave no
        // gap.
        EXPECT_EQ(s.sheet->novaBadge()->width(), s.sheet->gradesRow()->width());
    }
}

TEST(ProductInfoSheet, AnUnknownGradeWithoutNovaLeavesTheGradesRowOut)
{
    Sheet s(offProduct(R"({"nutriscore_grade": "unknown"})"));
    // With no badge to hold, the row itself is not built, so no empty strip is left between the
    // blocks.
    EXPECT_EQ(s.sheet->gradesRow(), nullptr);
}

TEST(ProductInfoSheet, GradeCIsAnAverageYellowCircle)
{
    Sheet s(offProduct(R"({"nutriscore_grade": "C"})"));
    ProductGradeBadge* badge = s.sheet->nutriScoreBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(s.sheet->novaBadge(), nullptr);
    EXPECT_EQ(badge->look().symbol, "C");
    EXPECT_EQ(badge->wordLabel()->text(), "Average");
    const QImage drawn = badge->grab().toImage();
    // Samples six pixels in from the left edge at half the height, which is inside the circle but
    // well away from its middle, where the letter could be hit instead of the fill.
    const QPoint inCircle = badge->circleRect().topLeft() + QPoint(6, badge->circleRect().height() / 2);
    // The grabbed image is measured in device pixels while the point is in widget units, so the
    // point is scaled by the image's ratio; on a high-density screen the unscaled point would land
    // elsewhere. Using rgb() on both sides leaves alpha out of the comparison.
    EXPECT_EQ(drawn.pixelColor(inCircle * drawn.devicePixelRatio()).rgb(), QColor::fromRgba(0xFFF9A825).rgb());
}

// The tags go in as E100, E102 and an unknown one, and come out with E102 first, since caution
// outranks safe. The unknown tag is shown in capitals without its "en:" prefix.
TEST(ProductInfoSheet, AdditivesAreSortedByConcernAndUnknownTagsComeLast)
{
    Sheet s(offProduct(R"({"additives_tags": ["en:e100", "en:e102", "en:e1234x"]})"));
    ProductAdditivesSection* section = s.sheet->additivesSection();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->countLabel()->text(), "3 found");
    // Three additives are counted but only the one of concern gets a chip; the safe one and the
    // unknown one add none.
    EXPECT_EQ(section->chipTexts(), QStringList{"1 caution"});
    QStringList names;
    for (const AdditiveLine& line : section->summary().lines)
        names << line.name;
    EXPECT_EQ(names, (QStringList{"Tartrazine (E102)", "Curcumin (E100)", "E1234X"}));
    EXPECT_EQ(section->summary().lines.at(2).description, "Not in database");
    // The size is asserted first because the at() calls below need all three entries to exist.
    ASSERT_EQ(section->dotColors().size(), 3);
    EXPECT_EQ(section->dotColors().at(0), product_sheet::kCaution);
    EXPECT_EQ(section->dotColors().at(1), product_sheet::kSafe);
    // An additive that is not in the database must not carry the colour that says it is safe.
    EXPECT_NE(section->dotColors().at(2), product_sheet::kSafe);
}

TEST(ProductInfoSheet, KeepsTagOrderWithinAConcernLevel)
{
    const AdditivesSummary summary = product_sheet::summarizeAdditives(
        {QStringLiteral("en:e322"), QStringLiteral("en:e250"), QStringLiteral("en:e102"), QStringLiteral("en:e100"),
            QStringLiteral("en:e330"), QStringLiteral("en:e951")});
    QList<std::optional<AdditiveConcernLevel>> levels;
    for (const AdditiveLine& line : summary.lines)
        levels << line.level;
    ASSERT_EQ(summary.lines.size(), 6);
    // The comparator reads both levels without checking them, so each tag in the list above must
    // be one the database knows. It asks for falling concern and lets equal levels stand side by
    // side; their order is checked next.
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return *a > *b; }));
    // Within a level, the tags' own order.
    QStringList safe;
    for (const AdditiveLine& line : summary.lines) {
        if (line.level == AdditiveConcernLevel::safe)
            safe << line.name;
    }
    // The expected names come from the lookup itself, in the order the tags were given, so a
    // reworded name does not break the test. If one of the other three tags were ever classed as
    // safe, it would have to join this list.
    QStringList expected;
    for (const QString& tag : {QStringLiteral("en:e322"), QStringLiteral("en:e100"), QStringLiteral("en:e330")}) {
        if (const auto info = lookupAdditive(tag); info && info->concernLevel == AdditiveConcernLevel::safe)
            expected << info->name;
    }
    EXPECT_EQ(safe, expected);
}

TEST(ProductInfoSheet, WarnsOfAnIncompleteRecordOnlyBelowOneHalf)
{
    // The limit itself does not warn: 0.5 is quiet and 0.49 warns. A record with no completeness
    // value is also quiet, so a missing value must not be read as zero.
    const struct {
        const char* json;
        bool warns;
    } cases[] = {{R"({"completeness": 0.5})", false}, {R"({"completeness": 0.49})", true}, {R"({})", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Sheet s(offProduct(c.json));
        EXPECT_EQ(s.sheet->footer()->incompleteRow() != nullptr, c.warns);
    }
}

TEST(ProductInfoSheet, TheCreditNamesTheMonthInEnglishInEveryLanguage)
{
    // 15 March 2024, noon UTC: March in every time zone.
    ProductInfo product = offProduct(R"({"last_modified_t": 1710504000})");
    // A default-constructed QLocale copies the current default, which is put back after the loop.
    // The default belongs to the whole process, so leaving Russian set would affect the tests that
    // run later.
    const QLocale before;
    for (const QLocale::Language language : {QLocale::English, QLocale::German, QLocale::Japanese, QLocale::Russian}) {
        QLocale::setDefault(QLocale(language));
        EXPECT_EQ(product_sheet::sourceCredit(product), "Data from Open Food Facts (community-sourced) · updated Mar 2024");
    }
    QLocale::setDefault(before);
    // Without a date the whole "updated" part goes, separator included.
    product.lastModified.reset();
    EXPECT_EQ(product_sheet::sourceCredit(product), "Data from Open Food Facts (community-sourced)");
}

// The categories field is present but empty. The label must still exist, keep a height above zero
// and sit below the name, so the header keeps its spacing.
TEST(ProductInfoSheet, AnEmptyCategoryStillTakesItsLine)
{
    Sheet s(offProduct(R"({"product_name": "Rice", "categories": ""})"));
    ASSERT_NE(s.sheet->categoryLabel(), nullptr);
    EXPECT_EQ(s.sheet->categoryLabel()->text(), "");
    EXPECT_GT(s.sheet->categoryLabel()->height(), 0);
    EXPECT_GT(s.sheet->categoryLabel()->y(), s.sheet->nameLabel()->y());
}

TEST(ProductInfoSheet, APictureThatFailsToLoadShowsThePlaceholder)
{
    const test::TempDir dir;
    test::LoopbackHttpServer server;
    HttpAddressPolicy policy;
    // The server runs on this machine, so its port has to be allowed by the policy for the request
    // to go through.
    policy.allowLoopbackPort(server.port());
    HttpClient http(policy);
    NetworkImageCache cache(http, dir.filePath("cache"));
    // The answer is set up before the sheet exists, because the sheet asks for its picture without
    // further prompting once it is built and shown.
    server.on("GET", u"/missing.png", test::HttpResponse::text("gone", 404));
    ProductInfo product = offProduct(R"({"product_name": "Rice"})");
    product.imageUrl = server.url(u"/missing.png").toString();
    Sheet s(product, {&cache, nullptr, {}});
    ASSERT_NE(s.sheet->picture(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return s.sheet->picture()->state() == NetworkImageView::State::Failed; }));
    settle();
    EXPECT_TRUE(s.sheet->placeholder()->isVisible());
    // One request in total: a failed picture is not asked for again while the sheet stays open.
    EXPECT_EQ(server.requestCount(), 1);

    // The cache is supplied here as well, so the missing picture view is due to the record having
    // no image address. The placeholder then shows at once, with nothing to wait for.
    Sheet none(offProduct(R"({"product_name": "Rice"})"), {&cache, nullptr, {}});
    EXPECT_EQ(none.sheet->picture(), nullptr);
    EXPECT_TRUE(none.sheet->placeholder()->isVisible());
}

TEST(ProductInfoSheet, Screenshots)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::light ? QStringLiteral("light") : QStringLiteral("dark");
        for (const auto& [name, product] : {std::pair{QStringLiteral("product_sheet_full_"), offProduct(kFull)},
                 std::pair{QStringLiteral("product_sheet_upc_"), upcProduct(kUpc)}}) {
            // A plain copy, because a lambda cannot capture a structured binding before C++20. It
            // also outlives the window created in the inner loop, so the builders below can refer
            // to it.
            const ProductInfo shown = product;
            for (const QSize size : {QSize(1000, 800), QSize(560, 900)}) {
                auto window = test::themedWindow(size, brightness);
                AdaptiveSheet* sheet = showAdaptiveSheet(window.get(), [&](QWidget* host) -> QWidget* {
                    return new AdaptiveDraggableSheet({0.6, 0.4, 0.9, true},
                        [&](QScrollArea* scroller) {
                            // Otherwise the viewport would paint its own palette colour over the
                            // background of the sheet behind it.
                            scroller->viewport()->setAutoFillBackground(false);
                            return new ProductInfoSheet(shown, {}, {}, scroller);
                        },
                        host);
                });
                ASSERT_NE(sheet, nullptr);
                settle();
                // The suffix only names the picture: the 1000-wide window is saved as "dialog_"
                // and the 560-wide one as "bottom_", giving names such as
                // barcode_product_sheet_full_dialog_light.
                const QString suffix = size.width() > 900 ? QStringLiteral("dialog_") : QStringLiteral("bottom_");
                EXPECT_FALSE(test::saveScreenshot(window.get(), "barcode_" + name + suffix + theme).isEmpty());
            }
        }
    }
}

} // namespace product_info_sheet_test
} // namespace quillmere
