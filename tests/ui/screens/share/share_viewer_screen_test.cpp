/*
 * Drives the page behind a share link through the real router against the fake service, and checks
 * what it shows, saves and joins. A link comes either from a share stored in the fake, through
 * recipeLink() and invite(), or from a fixed response body, through served(). openCode() then
 * pushes the page and waits until it has left its loading face, after which a test clicks its
 * buttons and looks at the toast, the route and the database. Joins run with the context's
 * follow-ups in one test and with counting ones in the fixture derived for them. Waiting is done
 * by polling the screen's state, since loads, saves and joins finish asynchronously.
 */
#include "share_ui_fixture.h"

#include "database/cookbook_dao.h"
#include "database/shopping_dao.h"
#include "providers/cookbook_providers.h"
#include "router/route_table.h"
#include "services/collab/collab_service.h"
#include "services/family/join_follow_ups.h"
#include "services/sync/sync_service.h"
#include "support/image_bytes.h"
#include "support/screenshot.h"
#include "ui/screens/share/share_action_button.h"
#include "ui/screens/share/share_error_face.h"
#include "ui/screens/share/share_viewer_screen.h"
#include "ui/screens/share/shared_list_preview.h"
#include "ui/screens/share/shared_recipe_tile.h"
#include "ui/screens/share/shared_recipe_view.h"
#include "ui/screens/share/sharer_banner.h"
#include "services/links/invite_link_parser.h"
#include "ui/shell/deep_link_handler.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_context_scope.h"
#include "ui/widgets/join_link_dialog.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/network_image_view.h"
#include "ui/widgets/sign_in_buttons.h"
#include "ui/widgets/touch_row.h"

#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quillmere::test {
namespace share_viewer_screen_test {

// Follow-ups that are there, counting their runs.
class CountingFollowUps final : public JoinFollowUps {
public:
    // No value here and in the next method means that nothing stands in the way of a join, so the
    // button stays usable in the join tests.
    std::optional<QString> listJoinUnavailable() const override { return std::nullopt; }
    std::optional<QString> cookbookJoinUnavailable() const override { return std::nullopt; }
    // The coroutine has nothing to await, so the count is up and the task is finished by the time
    // the caller gets it back.
    QCoro::Task<void> syncAfterJoin() override
    {
        ++listSyncs;
        co_return;
    }
    QCoro::Task<void> pullSharedNow() override
    {
        ++sharedPulls;
        co_return;
    }
    int listSyncs = 0;
    int sharedPulls = 0;
};

// A recipe as a share carries it, with one ingredient and one step so that the full view has
// something to show. Tests that put several recipes in one envelope pass their own ids, such as r2
// and r3, beside the default r1.
QJsonObject recipeSnapshot(const QString& title, const QString& id = QStringLiteral("r1"))
{
    return QJsonObject{{"id", id}, {"title", title}, {"servings", "4"}, {"prepTimeMinutes", 10},
        {"ingredients", QJsonArray{QJsonObject{{"sortOrder", 0}, {"amount", "2"}, {"unit", "cups"}, {"name", "flour"}}}},
        {"steps", QJsonArray{QJsonObject{{"sortOrder", 0}, {"instruction", "Mix"}}}}};
}

class ShareViewerScreen : public ShareUiTest {
protected:
    using Face = quillmere::ShareViewerScreen::Face;

    void SetUp() override
    {
        ShareUiTest::SetUp();
        // The lambda reads m_followUps when a page is built, not when it is registered. That is
        // why a derived fixture can set the pointer after calling this SetUp and still have its
        // follow-ups used.
        m_pages.registerPage(Route::ShareViewer, [this](const RouteMatch& match, const QVariant&, QWidget* parent) {
            return new quillmere::ShareViewerScreen(*m_context, match.param(QStringLiteral("code")), parent, m_followUps);
        });
    }

    // Sheets still open are finished first, and settle() lets the saves or joins waiting on them
    // run to their end while the window and context still exist. The base TearDown has to come
    // last for that reason. findChildren returns its own list, so finishing a sheet doesn't
    // disturb the loop.
    void TearDown() override
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>())
            sheet->finish();
        settle();
        ShareUiTest::TearDown();
    }

    // The page of the link alone on the router, once it has its answer.
    quillmere::ShareViewerScreen* openCode(const QString& code, int width = 1200)
    {
        m_window->resize(width, 800);
        // Going home first takes the page of an earlier call off the router and gives the new one
        // a page to go back to.
        m_router.go(routeLocation(Route::Home));
        settle();
        // A page removed with a deferred delete can outlive settle(). Sending those events now
        // destroys it, so the findChild below can't pick up the screen of the link opened before.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_router.push(routeLocation(Route::ShareViewer, {code}));
        settle();
        auto* screen = m_window->findChild<quillmere::ShareViewerScreen*>();
        // A function that returns a value can't use ASSERT, so a missing screen is reported here
        // and null is returned. Callers check the pointer before they use it.
        EXPECT_NE(screen, nullptr);
        if (screen)
            EXPECT_TRUE(waitUntil([screen] { return screen->face() != Face::loading; }));
        return screen;
    }

    // A link whose envelope is exactly this body.
    QString served(const QJsonObject& envelope, const QString& code = QStringLiteral("k1"))
    {
        // The response is planted as a fault with status 200, so no share is stored behind the
        // code. It also answers repeated requests, which the screenshot test needs when it opens
        // the same codes once per theme. Tests that serve several envelopes give each its own
        // code, so that one answer doesn't stand in for another.
        m_account.fake.addFault("GET", QStringLiteral("/v1/share/") + code, 0,
            FakeFault{200, QJsonDocument(envelope).toJson(QJsonDocument::Compact)});
        return code;
    }

    // Stores a real share owned by u1 and returns the code the fake gave it. Use it over served()
    // when the fake itself has to know the link, as for expiring it or for the share's picture
    // address.
    QString recipeLink(const QJsonObject& recipe = recipeSnapshot(QStringLiteral("Pancakes")))
    {
        FakeShare share;
        share.resourceId = recipe.value(u"id").toString();
        share.snapshot = recipe;
        share.ownerId = QStringLiteral("u1");
        share.sharedBy = QJsonObject{{"id", "u1"}, {"name", "Ada"}};
        return m_account.fake.shares().add(share);
    }

    // A live invite with edit permission. The list snapshot and the cookbook fields are both
    // filled whatever the type, so one helper serves list and cookbook joins. The owner matters: a
    // user signed in as u1 meets their own share, while u2 joins as a guest.
    QString invite(const QString& type, const QString& id, const QString& owner = QStringLiteral("u1"))
    {
        FakeShare share;
        share.resourceType = type;
        share.resourceId = id;
        share.kind = QStringLiteral("collab");
        share.permission = QStringLiteral("edit");
        share.ownerId = owner;
        share.sharedBy = QJsonObject{{"id", owner}, {"name", "Ada"}};
        share.snapshot = QJsonObject{{"name", "Groceries"}, {"items", QJsonArray{QJsonObject{{"id", "a"}, {"name", "Milk"}}}}};
        share.cookbookName = QStringLiteral("Family dinners");
        share.cookbookRecipes = QJsonArray{recipeSnapshot(QStringLiteral("Stew"))};
        return m_account.fake.shares().add(share);
    }

    QList<Recipe> storedRecipes() { return await(m_context->database().recipeDao().getAllRecipes()); }
    QList<Cookbook> cookbooks() { return await(m_context->database().cookbookDao().getAllCookbooks()); }

    // Hidden sheets still among the window's children are skipped. With several visible, the last
    // one in child order is returned; with none, null, which the tests use both to wait for a
    // sheet and to check that there was none.
    AdaptiveSheet* visibleSheet() const
    {
        AdaptiveSheet* top = nullptr;
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>()) {
            if (sheet->isVisible())
                top = sheet;
        }
        return top;
    }

    // Null hands the choice to the screen, which then joins with the context's follow-ups.
    JoinFollowUps* m_followUps = nullptr;
};

// Traces the router's stack: openCode() leaves Home with the dead link on top, and the dialog's
// link has to replace the top page rather than be pushed over it. One step back therefore lands on
// Home; with a push it would land on the dead link again.
TEST_F(ShareViewerScreen, TryAnotherLinkOpensTheJoinDialogWhoseLinkTakesThePlaceOfTheDeadOne)
{
    AppContextScope::attach(m_window.get(), *m_context);
    const QString fresh = recipeLink();
    quillmere::ShareViewerScreen* screen = openCode(QStringLiteral("nothing_here"));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->errorFace(), nullptr);
    screen->errorFace()->mainButton()->click();
    settle();
    JoinLinkDialog* dialog = m_window->findChild<JoinLinkDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("joinLinkTitle"))->text(), QStringLiteral("Join with an invite link"));
    dialog->field()->setText(QStringLiteral("https://quillmere.app/s/") + fresh);
    dialog->continueButton()->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/s/") + fresh);
    ASSERT_TRUE(m_router.back()); // the dead link is gone from the way back
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Home));
}

TEST_F(ShareViewerScreen, AnExpiredOrUnknownLinkShowsTheExpiredFace)
{
    const QString expired = recipeLink();
    // The share stays known to the fake but is past its time, while "nothing_here" was never
    // added. Both have to end on the same face with the same words, so the page doesn't tell the
    // reader which of the two it was.
    m_account.fake.shares().expire(expired);
    for (const QString& code : {expired, QStringLiteral("nothing_here")}) {
        SCOPED_TRACE(code.toStdString());
        quillmere::ShareViewerScreen* screen = openCode(code);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->face(), Face::error);
        EXPECT_EQ(screen->title(), QStringLiteral("Shared link"));
        ShareErrorFace* face = screen->errorFace();
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->message(), QStringLiteral("This share link has expired"));
        ASSERT_NE(face->hint(), nullptr);
        EXPECT_EQ(face->iconPath(), QStringLiteral(":/icons/link_off.svg"));
        EXPECT_EQ(face->mainButton()->text(), QStringLiteral("Try another link"));
        EXPECT_TRUE(face->mainButton()->isEnabled());
        // With nothing loaded there is nothing to save or join, so the bar at the bottom is absent
        // rather than disabled.
        EXPECT_EQ(screen->bottomButton(), nullptr);
        face->homeButton()->click();
        settle();
        EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/"));
    }
}

// Three failures are kept apart: a 500 gives the general message without a hint, a dropped
// connection gives the offline face with Retry, and a code the server doesn't know gives the
// expired face. The last is reached through Retry, which shows that a second load can change the
// kind of error.
TEST_F(ShareViewerScreen, AServerErrorAndALostConnectionHaveTheirOwnFaces)
{
    m_account.fake.addFault("GET", QStringLiteral("/v1/share/broken"), 0, FakeFault{500, QByteArrayLiteral("{}")});
    quillmere::ShareViewerScreen* screen = openCode(QStringLiteral("broken"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->errorFace()->message(), QStringLiteral("Couldn't load this link"));
    EXPECT_EQ(screen->errorFace()->hint(), nullptr);

    FakeFault drop;
    // The connection is cut before the request is processed, so the client gets no HTTP status at
    // all. That is what separates "no_connection" from the 500 above.
    drop.drop = FakeFault::Drop::beforeProcessing;
    m_account.fake.addFault("GET", QStringLiteral("/v1/share/offline"), 0, drop);
    screen = openCode(QStringLiteral("offline"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->errorKind(), QStringLiteral("no_connection"));
    EXPECT_EQ(screen->errorFace()->message(), QStringLiteral("No internet connection"));
    EXPECT_EQ(screen->errorFace()->iconPath(), QStringLiteral(":/icons/wifi_off.svg"));
    ASSERT_EQ(screen->errorFace()->mainButton()->text(), QStringLiteral("Retry"));
    // Back online, the server knows no such link.
    m_account.fake.clearFaults();
    // Counted after the first load has ended, so the check for before + 1 at the end covers just
    // the request made by Retry.
    const int before = m_account.fake.callCount("GET", u"/v1/share/offline");
    screen->errorFace()->mainButton()->click();
    // Checked without waiting: the click itself has to switch to the loading face, before the new
    // request is answered.
    EXPECT_EQ(screen->face(), Face::loading);
    EXPECT_NE(screen->loadingView(), nullptr);
    ASSERT_TRUE(waitUntil([screen] { return screen->face() != Face::loading; }));
    EXPECT_EQ(screen->errorKind(), QStringLiteral("expired"));
    EXPECT_EQ(m_account.fake.callCount("GET", u"/v1/share/offline"), before + 1);
}

// The cases fix how an envelope is read. A single "recipe" wins over "recipes", and a lone recipe
// gets the full view even in a cookbook. The title follows the cookbook type, or two or more
// recipes when there is no type; a type the page doesn't know, such as "menu", reads as a recipe.
// A live cookbook can be joined whatever its recipe count, while a copy has a save bar just for
// one recipe.
TEST_F(ShareViewerScreen, TitlesFacesAndBarsFollowWhatTheLinkHolds)
{
    const QJsonObject one = recipeSnapshot(QStringLiteral("Soup"));
    const QJsonObject two = recipeSnapshot(QStringLiteral("Bread"), QStringLiteral("r2"));
    const QJsonObject three = recipeSnapshot(QStringLiteral("Jam"), QStringLiteral("r3"));
    struct Case {
        const char* name;
        QJsonObject envelope;
        QString title;
        int recipeCount; // -1: the single view
        QString bar;     // empty: none
    };
    const Case cases[] = {
        {"recipe", {{"type", "recipe"}, {"recipe", one}}, "Shared Recipe", -1, "Save recipe"},
        {"recipe and recipes read as the one recipe", {{"type", "recipe"}, {"recipe", one}, {"recipes", QJsonArray{two, three}}},
            "Shared Recipe", -1, "Save recipe"},
        {"one-time cookbook of one", {{"type", "cookbook"}, {"recipes", QJsonArray{one}}}, "Shared cookbook", -1, "Save recipe"},
        {"live cookbook of one", {{"type", "cookbook"}, {"kind", "collab"}, {"cookbook", QJsonObject{{"name", "Sundays"}}}, {"recipes", QJsonArray{one}}},
            "Shared cookbook", -1, "Join \"Sundays\""},
        {"live cookbook without a name", {{"type", "cookbook"}, {"kind", "collab"}}, "Shared cookbook", 0, "Join \"Shared cookbook\""},
        {"no type, three recipes", {{"recipes", QJsonArray{one, two, three}}}, "Shared cookbook", 3, ""},
        {"no type, no recipes", {{"recipes", QJsonArray{}}}, "Shared Recipe", 0, ""},
        {"an unknown type", {{"type", "menu"}, {"recipe", one}}, "Shared Recipe", -1, "Save recipe"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter gives the eight cases the codes k1 to k8, so each page gets its own
        // envelope.
        quillmere::ShareViewerScreen* screen = openCode(served(c.envelope, QStringLiteral("k%1").arg(++n)));
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->face(), Face::recipes);
        EXPECT_EQ(screen->title(), c.title);
        EXPECT_EQ(screen->titleLabel()->text(), c.title);
        if (c.recipeCount < 0) {
            ASSERT_NE(screen->recipeView(), nullptr);
            EXPECT_EQ(screen->countLabel(), nullptr);
        } else {
            // The count and the single view exclude each other. Zero recipes belongs on this side:
            // the label then says "0 recipes" and there are no tiles.
            EXPECT_EQ(screen->recipeView(), nullptr);
            ASSERT_NE(screen->countLabel(), nullptr);
            EXPECT_EQ(screen->countLabel()->text(), QStringLiteral("%1 recipes").arg(c.recipeCount));
            EXPECT_EQ(screen->tiles().size(), c.recipeCount);
        }
        if (c.bar.isEmpty()) {
            EXPECT_EQ(screen->bottomButton(), nullptr);
        } else {
            ASSERT_NE(screen->bottomButton(), nullptr);
            EXPECT_EQ(screen->bottomButton()->text(), c.bar);
        }
    }
}

// Tiles for a long cookbook are built in portions, so that the page can appear before the last one
// exists. The count label speaks for the whole envelope from the start: it says 65 while fewer
// tiles are there.
TEST_F(ShareViewerScreen, ALongCookbookShowsItsFirstTilesAtOnceAndTheRestSoonAfter)
{
    QJsonArray recipes;
    for (int i = 0; i < 65; ++i)
        recipes.append(recipeSnapshot(QStringLiteral("Recipe %1").arg(i), QStringLiteral("r%1").arg(i)));
    m_router.go(routeLocation(Route::Home));
    settle();
    // The page is pushed by hand instead of through openCode(), whose settle() after the push
    // could let the remaining tiles arrive before the check that some are still to come.
    m_router.push(routeLocation(Route::ShareViewer, {served({{"type", "cookbook"}, {"recipes", recipes}})}));
    auto* screen = m_window->findChild<quillmere::ShareViewerScreen*>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([screen] { return screen->face() != Face::loading; }));
    EXPECT_EQ(screen->countLabel()->text(), QStringLiteral("65 recipes"));
    EXPECT_LT(screen->tiles().size(), 65);
    ASSERT_TRUE(waitUntil([screen] { return screen->tiles().size() == 65; }));
    // Titles count from zero, so the 65th tile is "Recipe 64". Finding it last shows that the
    // later portions keep the envelope's order.
    EXPECT_EQ(screen->tiles().last()->title(), QStringLiteral("Recipe 64"));
    EXPECT_TRUE(screen->tiles().last()->isVisible());
}

TEST_F(ShareViewerScreen, TheNoTypeCookbookWithEmptyRecipesIsTitledAsACookbook)
{
    // Two rules decide the title: fewer than two recipes without the cookbook type is a recipe.
    quillmere::ShareViewerScreen* screen = openCode(served({{"type", "cookbook"}, {"recipes", QJsonArray{}}}));
    ASSERT_NE(screen, nullptr);
    // The same empty list without a type is titled "Shared Recipe" in the table further up, so
    // here the type alone decides. Being a copy and not a live cookbook, it has no bar either.
    EXPECT_EQ(screen->title(), QStringLiteral("Shared cookbook"));
    EXPECT_EQ(screen->countLabel()->text(), QStringLiteral("0 recipes"));
    EXPECT_EQ(screen->bottomButton(), nullptr);
}

TEST_F(ShareViewerScreen, TheExpiryPillCountsWholeHoursThenWholeMinutes)
{
    // The expiry times are built from the fixed kNowMs rather than the system's time, so the
    // remainders come out exact however slowly the test runs.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(kNowMs, Qt::UTC);
    struct Case {
        qint64 aheadSeconds;
        QString pill;
    };
    // Remainders are cut, not rounded. 90 minutes is one whole hour, so the other 30 minutes are
    // dropped; 59 minutes holds no whole hour and is shown in minutes; 30 seconds holds no whole
    // minute and reads as expired, like a time already past. Hours don't turn into days: 49 hours
    // and 10 seconds stays "49h".
    const Case cases[] = {{90 * 60, "Expires: 1h remaining"}, {59 * 60, "Expires: 59m remaining"}, {30, "Expires: Expired"},
        {-3600, "Expires: Expired"}, {49 * 3600 + 10, "Expires: 49h remaining"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pill.toStdString());
        const QString at = now.addSecs(c.aheadSeconds).toString(Qt::ISODateWithMs);
        quillmere::ShareViewerScreen* screen = openCode(served({{"recipe", recipeSnapshot("Soup")}, {"expiresAt", at}}, QStringLiteral("e%1").arg(++n)));
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->banner()->expiryPill(), nullptr);
        EXPECT_EQ(screen->banner()->expiryPill()->text(), c.pill);
    }
    // A text that isn't a date gives no pill at all, rather than one that says the link has
    // expired.
    quillmere::ShareViewerScreen* screen = openCode(served({{"recipe", recipeSnapshot("Soup")}, {"expiresAt", "soon"}}, QStringLiteral("e0")));
    EXPECT_EQ(screen->banner()->expiryPill(), nullptr);
}

TEST_F(ShareViewerScreen, TheSharerIsNamedWithTheirPictureOrThePersonIcon)
{
    quillmere::ShareViewerScreen* screen = openCode(served({{"recipe", recipeSnapshot("Soup")}}, QStringLiteral("a1")));
    ASSERT_NE(screen, nullptr);
    // Without a "sharedBy" object the banner falls back to "Someone" and the icon, so the page
    // doesn't depend on the sender being known.
    EXPECT_EQ(screen->banner()->text(), QStringLiteral("Shared by Someone"));
    EXPECT_NE(screen->banner()->personIcon(), nullptr);
    EXPECT_EQ(screen->banner()->avatar(), nullptr);

    screen = openCode(served({{"recipe", recipeSnapshot("Soup")},
                                 {"sharedBy", QJsonObject{{"name", "Ada"}, {"avatarUrl", "https://pictures.example/ada.png"}}}},
        QStringLiteral("a2")));
    EXPECT_EQ(screen->banner()->text(), QStringLiteral("Shared by Ada"));
    ASSERT_NE(screen->banner()->avatar(), nullptr);
    EXPECT_EQ(screen->banner()->avatar()->source(), QStringLiteral("https://pictures.example/ada.png"));

    // Only an https address is loaded without asking.
    screen = openCode(served({{"recipe", recipeSnapshot("Soup")}, {"sharedBy", QJsonObject{{"avatarUrl", "http://pictures.example/a.png"}}}},
        QStringLiteral("a3")));
    EXPECT_EQ(screen->banner()->avatar(), nullptr);
}

TEST_F(ShareViewerScreen, TheSharedRecipesPictureComesFromTheSharesPictureAddress)
{
    // The picture is stored under the path that the recipe names. The page has to turn that path
    // into an address containing the share's code, which is why the recipe is shared through
    // recipeLink() and the code is kept for the comparison.
    m_account.fake.shares().putPicture(QStringLiteral("u1/cover.jpg"), encodedImage(QImage(64, 36, QImage::Format_RGB32), "JPEG", 80));
    QJsonObject recipe = recipeSnapshot(QStringLiteral("Pancakes"));
    recipe.insert(QStringLiteral("imagePath"), QStringLiteral("u1/cover.jpg"));
    const QString code = recipeLink(recipe);
    quillmere::ShareViewerScreen* screen = openCode(code);
    ASSERT_NE(screen, nullptr);
    NetworkImageView* picture = screen->recipeView()->picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->source(), m_account.fake.url(QStringLiteral("/v1/web/images/share/%1/u1/cover.jpg").arg(code)).toString());
    ASSERT_TRUE(waitUntil([picture] { return picture->state() == NetworkImageView::State::Loaded; })) << picture->errorText().toStdString();
    // The view keeps a 16:9 frame in whole pixels, so the division cuts: a width of 700 gives 6300
    // / 16 = 393.
    EXPECT_EQ(picture->height(), picture->width() * 9 / 16);
}

TEST_F(ShareViewerScreen, AListPreviewCountsItsItemsAndTicksTheCheckedOnes)
{
    // The three items cover the forms an item can take: a quantity as text with a unit, a quantity
    // as a number without one, and a bare name. A missing "isChecked" reads as unchecked. The rows
    // compared at the end of the test show how each of them is written out.
    const QJsonArray items{QJsonObject{{"name", "Milk"}, {"quantity", "2"}, {"unit", "l"}, {"isChecked", true}},
        QJsonObject{{"name", "Eggs"}, {"quantity", 12}}, QJsonObject{{"name", "Salt"}}};
    struct Case {
        const char* name;
        QJsonObject envelope;
        QString heading;
        QString count;
        QString button;
    };
    // The count line has its own wording for none, one and several, and a live list adds its note
    // after the count. Items are read from the top of the envelope: those placed inside
    // "shoppingList" aren't counted, so the last case says "No items" although its list holds
    // three. A list without a name gets the heading "Shopping list".
    const Case cases[] = {
        {"one item", {{"type", "shopping_list"}, {"shoppingList", QJsonObject{{"name", "Weekend"}}}, {"items", QJsonArray{items[0]}}},
            "Weekend", "1 item", "Add to my lists"},
        {"live list", {{"type", "shopping_list"}, {"kind", "collab"}, {"items", items}}, "Shopping list",
            "3 items · live collaboration", "Join this list"},
        {"items inside the list", {{"type", "shopping_list"}, {"shoppingList", QJsonObject{{"name", "Odd"}, {"items", items}}}},
            "Odd", "No items", "Add to my lists"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quillmere::ShareViewerScreen* screen = openCode(served(c.envelope, QStringLiteral("l%1").arg(++n)));
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->face(), Face::shoppingList);
        EXPECT_EQ(screen->title(), QStringLiteral("Shared shopping list"));
        EXPECT_EQ(screen->listPreview()->heading(), c.heading);
        EXPECT_EQ(screen->listPreview()->countLine(), c.count);
        EXPECT_EQ(screen->listPreview()->banner()->expiryPill(), nullptr);
        EXPECT_EQ(screen->bottomButton()->text(), c.button);
    }
    // The live list is served again under a code that the loop hasn't used, to look at its rows.
    quillmere::ShareViewerScreen* screen = openCode(served(cases[1].envelope, QStringLiteral("l9")));
    EXPECT_EQ(screen->listPreview()->rows(),
        (QStringList{QStringLiteral("[x] Milk — 2 l"), QStringLiteral("[ ] Eggs — 12"), QStringLiteral("[ ] Salt")}));
}

TEST_F(ShareViewerScreen, CloseGoesHomeAndADeepLinkLandsHere)
{
    const QString code = recipeLink();
    const InviteLinkParser parser(QStringLiteral("quillmere.example"));
    DeepLinkHandler links(m_router, parser, m_context->clock());
    // The handler is given the full address and has to find the code in it and open the page by
    // itself, so openCode() isn't used and the wait for the answer is written out below.
    links.handle(QStringLiteral("https://quillmere.example/s/") + code);
    settle();
    auto* screen = m_window->findChild<quillmere::ShareViewerScreen*>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([screen] { return screen->face() != Face::loading; }));
    EXPECT_EQ(screen->recipeView()->titleLabel()->text(), QStringLiteral("Pancakes"));
    screen->closeButton()->click();
    settle();
    // Closing takes the page off the router, but its deletion is deferred. Without sending these
    // events the check for null could still find the closed screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/"));
    EXPECT_EQ(m_window->findChild<quillmere::ShareViewerScreen*>(), nullptr);
}

TEST_F(ShareViewerScreen, SavingAsksForTheCookbookOnlyWhenThereAreSeveral)
{
    // The cover takes a while to come, so the save can be watched.
    QJsonObject recipe = recipeSnapshot(QStringLiteral("Pancakes"));
    recipe.insert(QStringLiteral("imagePath"), QStringLiteral("u1/slow.jpg"));
    const QString code = recipeLink(recipe);
    m_account.fake.shares().putPicture(QStringLiteral("u1/slow.jpg"), encodedImage(QImage(8, 8, QImage::Format_RGB32), "JPEG", 80));
    FakeFault slow;
    slow.delayMs = 400;
    m_account.fake.addFault("GET", QStringLiteral("/v1/web/images/share/%1/u1/slow.jpg").arg(code), 1, slow);
    // One cookbook, the seeded one: no question.
    ASSERT_EQ(cookbooks().size(), 1);
    quillmere::ShareViewerScreen* screen = openCode(code);
    ASSERT_NE(screen, nullptr);
    screen->bottomButton()->click();
    // While a save runs the bar is disabled and shows itself busy, so a second click can't start
    // another save. It has to come back afterwards, because the same link is saved again below.
    ASSERT_TRUE(waitUntil([&] { return screen->isSaving(); }));
    EXPECT_FALSE(screen->bottomButton()->isEnabled());
    EXPECT_TRUE(screen->bottomButton()->isBusy());
    ASSERT_TRUE(waitUntil([&] { return !screen->isSaving(); }));
    EXPECT_EQ(toast(), QStringLiteral("\"Pancakes\" saved!"));
    EXPECT_TRUE(screen->bottomButton()->isEnabled());
    ASSERT_EQ(storedRecipes().size(), 1);
    EXPECT_EQ(storedRecipes().first().cookbookId, QStringLiteral("starter"));

    // Two cookbooks: the sheet asks; closing it saves nothing and says nothing.
    static_cast<void>(await(database().insert(CookbooksCompanion::insert(QStringLiteral("cb_2"), QStringLiteral("Baking")))));
    // The toast of the first save is removed, so that an empty toast after closing the sheet
    // really means that the cancelled save said nothing.
    AppSnackbar::dismiss();
    screen->bottomButton()->click();
    ASSERT_TRUE(waitUntil([&] { return visibleSheet() != nullptr; }));
    EXPECT_EQ(visibleSheet()->findChild<QLabel*>(QStringLiteral("saveToCookbookTitle"))->text(),
        QStringLiteral("Save \"Pancakes\" to..."));
    QList<TouchRow*> rows = visibleSheet()->findChildren<TouchRow*>(QStringLiteral("cookbookRow"));
    ASSERT_EQ(rows.size(), 2);
    // The cookbook inserted last is the first row, so the rows don't follow the order of
    // insertion. The click on the first row further down therefore picks cb_2.
    EXPECT_EQ(rows[0]->titleLabel()->text(), QStringLiteral("Baking"));
    visibleSheet()->finish();
    settle();
    EXPECT_FALSE(screen->isSaving());
    EXPECT_EQ(toast(), QString());
    EXPECT_EQ(storedRecipes().size(), 1);

    screen->bottomButton()->click();
    ASSERT_TRUE(waitUntil([&] { return visibleSheet() != nullptr; }));
    QTest::mouseClick(visibleSheet()->findChildren<TouchRow*>(QStringLiteral("cookbookRow")).first(), Qt::LeftButton);
    // Saving one link twice gives two recipes, though both come from the snapshot with the id r1.
    // The stored copies must have ids of their own, or the second would collide with the first.
    ASSERT_TRUE(waitUntil([&] { return storedRecipes().size() == 2; }));
    QStringList books;
    for (const Recipe& saved : storedRecipes())
        books.append(saved.cookbookId);
    // Sorted so that the comparison doesn't rest on the order in which the recipes are read.
    books.sort();
    EXPECT_EQ(books, (QStringList{QStringLiteral("cb_2"), QStringLiteral("starter")}));
}

TEST_F(ShareViewerScreen, WithoutAnyCookbookTheRecipeGoesToTheStarterWithoutAQuestion)
{
    const QString code = recipeLink();
    // With the seeded cookbook gone there is nothing to choose from. No cookbook is handled like a
    // single one: no sheet opens, and the recipe is still stored under the id "starter".
    static_cast<void>(await(m_context->database().cookbookDao().deleteCookbook(QStringLiteral("starter"))));
    ASSERT_TRUE(cookbooks().isEmpty());
    quillmere::ShareViewerScreen* screen = openCode(code);
    ASSERT_NE(screen, nullptr);
    screen->bottomButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toast() == QLatin1String("\"Pancakes\" saved!"); }));
    EXPECT_EQ(visibleSheet(), nullptr);
    ASSERT_EQ(storedRecipes().size(), 1);
    EXPECT_EQ(storedRecipes().first().cookbookId, QStringLiteral("starter"));
}

TEST_F(ShareViewerScreen, ARecipeWhosePictureCannotBeFetchedIsSavedWithoutIt)
{
    QJsonObject recipe = recipeSnapshot(QStringLiteral("Pancakes"));
    // The path is named in the recipe but no picture is put behind it. The save has to succeed
    // anyway and leave the image path empty, rather than keep a path that leads nowhere.
    recipe.insert(QStringLiteral("imagePath"), QStringLiteral("u1/missing.jpg"));
    quillmere::ShareViewerScreen* screen = openCode(recipeLink(recipe));
    ASSERT_NE(screen, nullptr);
    screen->bottomButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toast() == QLatin1String("\"Pancakes\" saved!"); }));
    ASSERT_EQ(storedRecipes().size(), 1);
    EXPECT_EQ(storedRecipes().first().imagePath, std::nullopt);
}

TEST_F(ShareViewerScreen, AMultiRecipeTileSavesItsOwnRecipeAndEveryButtonWaitsForIt)
{
    QJsonObject bread = recipeSnapshot(QStringLiteral("Bread"), QStringLiteral("r2"));
    bread.insert(QStringLiteral("imagePath"), QStringLiteral("u1/slow.jpg"));
    FakeFault slow;
    slow.delayMs = 400;
    // The address contains k1, the default code of served(), so the two have to stay the same for
    // the delay to take effect. The 400 ms keep the save running long enough to look at the
    // buttons.
    m_account.fake.addFault("GET", QStringLiteral("/v1/web/images/share/k1/u1/slow.jpg"), 0, slow);
    quillmere::ShareViewerScreen* screen = openCode(served({{"type", "cookbook"},
        {"recipes", QJsonArray{recipeSnapshot(QStringLiteral("Soup")), bread}}}));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->tiles().size(), 2);
    for (SharedRecipeTile* tile : screen->tiles()) {
        // A tile has no full view until it is expanded, so a cookbook with many recipes doesn't
        // build them up front.
        EXPECT_EQ(tile->fullView(), nullptr);
        tile->setExpanded(true);
    }
    screen->tiles()[1]->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return screen->isSaving(); }));
    // The buttons share the screen's one saving state: saving Bread also locks the button of Soup,
    // so two saves can't overlap.
    EXPECT_FALSE(screen->tiles()[0]->saveButton()->isEnabled());
    EXPECT_FALSE(screen->tiles()[1]->saveButton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return toast() == QLatin1String("\"Bread\" saved!"); }));
    EXPECT_TRUE(screen->tiles()[0]->saveButton()->isEnabled());
    ASSERT_EQ(storedRecipes().size(), 1);
    EXPECT_EQ(storedRecipes().first().title, QStringLiteral("Bread"));
}

TEST_F(ShareViewerScreen, AListCopyAddsTheListAndGoesToShopping)
{
    quillmere::ShareViewerScreen* screen = openCode(served({{"type", "shopping_list"},
        {"items", QJsonArray{QJsonObject{{"name", "Milk"}, {"isChecked", true}}, QJsonObject{{"name", "Eggs"}, {"sortOrder", 4}}}}}));
    ASSERT_NE(screen, nullptr);
    screen->bottomButton()->click();
    ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == QLatin1String("/shopping"); }));
    EXPECT_EQ(toast(), QStringLiteral("Added to your lists"));
    // The database file is read with plain SQL, past the typed layer, so the checks see what was
    // really written.
    RawSqlite raw(m_context->databasePath());
    // The envelope has no list name, and the stored copy is then called "Shared list", while the
    // preview would head it "Shopping list". The tick on Milk is copied too, so one of the two
    // items is counted as checked.
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT name FROM shopping_lists WHERE id LIKE 'list_shr_%'")).toString(), QStringLiteral("Shared list"));
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT count(*) FROM shopping_list_items WHERE is_checked = 1")).toInt(), 1);
}

// With the context's follow-ups the joins are live: a list join pulls the list on the lists'
// channel, a cookbook join pulls what is shared, each from the owner's rows on the server.
TEST_F(ShareViewerScreen, JoinsBringTheOwnersListAndCookbookIntoTheLibrary)
{
    // Both services are given the database before the sign-in and the joins, as they write what
    // the joins pull in.
    m_context->collab().setDatabase(&database());
    m_context->syncService().setDatabase(&database());
    // The stamp is taken from the system's time, one minute back, and not from kNowMs, so the
    // owner's rows are recent but not in the future.
    const QString stamp = QDateTime::currentDateTimeUtc().addSecs(-60).toString(Qt::ISODateWithMs);
    m_account.fake.putSyncRow(QStringLiteral("u1"), QStringLiteral("shoppingLists"),
        QJsonObject{{"id", "list_7"}, {"name", "Groceries"}, {"updatedAt", stamp}});
    m_account.fake.putSyncRow(QStringLiteral("u1"), QStringLiteral("shoppingListItems"),
        QJsonObject{{"id", "item_7"}, {"listId", "list_7"}, {"name", "Milk"}, {"updatedAt", stamp}});
    m_account.fake.putSyncRow(QStringLiteral("u1"), QStringLiteral("cookbooks"),
        QJsonObject{{"id", "cb_shared"}, {"name", "Family dinners"}, {"updatedAt", stamp}});
    QJsonObject stew = recipeSnapshot(QStringLiteral("Stew"), QStringLiteral("r_stew"));
    stew.insert(QStringLiteral("cookbookId"), QStringLiteral("cb_shared"));
    stew.insert(QStringLiteral("updatedAt"), stamp);
    m_account.fake.putSyncRow(QStringLiteral("u1"), QStringLiteral("recipes"), stew);
    // The rows above belong to u1. Signing in as u2 means they can reach this library just through
    // the joins.
    signIn(QStringLiteral("u2"));
    RawSqlite raw(m_context->databasePath());

    quillmere::ShareViewerScreen* list = openCode(invite(QStringLiteral("shopping_list"), QStringLiteral("list_7")));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->bottomButton()->isEnabled());
    EXPECT_TRUE(list->bottomButton()->toolTip().isEmpty());
    list->bottomButton()->click();
    ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == QLatin1String("/shopping"); }));
    // Read right after the route changes, without another wait: the pull has to be finished before
    // the page leaves for Shopping, or the tab would open without the list's items.
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT name FROM shopping_list_items WHERE id = 'item_7'")).toString(), QStringLiteral("Milk"));
    EXPECT_TRUE(m_context->collab().isCollab(QStringLiteral("list_7")));

    quillmere::ShareViewerScreen* cookbook = openCode(invite(QStringLiteral("cookbook"), QStringLiteral("cb_shared")));
    ASSERT_NE(cookbook, nullptr);
    ASSERT_TRUE(cookbook->bottomButton()->isEnabled());
    cookbook->bottomButton()->click();
    ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == QLatin1String("/"); }));
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT title FROM recipes WHERE id = 'r_stew'")).toString(), QStringLiteral("Stew"));
    // The joined cookbook keeps a note of whose it is, and the invite's edit permission decides
    // whether u2 may change it.
    EXPECT_EQ(raw.scalar(QStringLiteral("SELECT shared_owner_id FROM cookbooks WHERE id = 'cb_shared'")).toString(), QStringLiteral("u1"));
    EXPECT_TRUE(m_context->collab().canEditCookbook(QStringLiteral("cb_shared")));
}

// Runs the joins with follow-ups that do nothing but count, so these tests look at the page's own
// part: sign-in, request, toast and route. The pointer is set after the base SetUp and before a
// page is opened, which is early enough because it is read when the page is built.
class ShareViewerJoin : public ShareViewerScreen {
protected:
    void SetUp() override
    {
        ShareViewerScreen::SetUp();
        m_followUps = &m_counting;
    }
    CountingFollowUps m_counting;
    QString m_code;
};

TEST_F(ShareViewerJoin, AListJoinWhoseSessionExpiresOnceSignsInAgainAndJoins)
{
    signIn(QStringLiteral("u2"));
    const QString code = invite(QStringLiteral("shopping_list"), QStringLiteral("list_7"));
    quillmere::ShareViewerScreen* screen = openCode(code);
    ASSERT_NE(screen, nullptr);
    // The 401 is given for the first join request alone, so the request made after signing in
    // again gets through. The fault is added after the page has loaded, and concerns the POST and
    // not the GET that loads the link.
    m_account.fake.addFault("POST", QStringLiteral("/v1/share/%1/join").arg(code), 1, FakeFault{401, QByteArrayLiteral("{}")});
    screen->bottomButton()->click();
    EXPECT_TRUE(screen->isSaving());
    ASSERT_TRUE(waitUntil([&] { return visibleSheet() && visibleSheet()->findChild<SignInButtons*>(); }));
    EXPECT_EQ(toast(), QStringLiteral("Your session has expired. Sign in again to continue."));
    // An expired session signs the user out before asking again. The join is still pending behind
    // the sheet, so signing in continues it without another click on the bar.
    EXPECT_FALSE(m_context->authService().isSignedIn());
    m_account.fake.setGoogleUser(QStringLiteral("u2"));
    visibleSheet()->findChild<SignInButtons*>()->googleButton()->click();
    ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == QLatin1String("/shopping"); }));
    m_account.finishBrowsing();
    EXPECT_EQ(toast(), QStringLiteral("Joined! It's in your Shopping tab."));
    // One run in spite of two requests: the refused one must not start a sync.
    EXPECT_EQ(m_counting.listSyncs, 1);
    EXPECT_EQ(m_context->collab().permissionFor(QStringLiteral("list_7")), QStringLiteral("edit"));
}

// The invite belongs to u1, who is also signed in. The page still goes to Shopping, where the list
// already is, but neither a sync nor a permission follows, since an owner isn't a guest in their
// own list.
TEST_F(ShareViewerJoin, JoiningOnesOwnListSaysSoAndRegistersNothing)
{
    signIn(QStringLiteral("u1"));
    quillmere::ShareViewerScreen* screen = openCode(invite(QStringLiteral("shopping_list"), QStringLiteral("list_7")));
    ASSERT_NE(screen, nullptr);
    screen->bottomButton()->click();
    ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == QLatin1String("/shopping"); }));
    EXPECT_EQ(toast(), QStringLiteral("This is yours — you already have it."));
    EXPECT_EQ(m_counting.listSyncs, 0);
    EXPECT_EQ(m_context->collab().permissionFor(QStringLiteral("list_7")), std::nullopt);
}

TEST_F(ShareViewerJoin, ACookbookJoinMakesItTheCurrentCookbookAndGoesHome)
{
    signIn(QStringLiteral("u2"));
    quillmere::ShareViewerScreen* screen = openCode(invite(QStringLiteral("cookbook"), QStringLiteral("cb_shared")));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->bottomButton()->text(), QStringLiteral("Join \"Family dinners\""));
    screen->bottomButton()->click();
    ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == QLatin1String("/"); }));
    EXPECT_EQ(toast(), QStringLiteral("Joined! It's in your cookbooks."));
    EXPECT_EQ(m_counting.sharedPulls, 1);
    // Joining also selects the cookbook, so that Home opens on it instead of on the one chosen
    // before.
    EXPECT_EQ(m_context->cookbooks().selectedCookbookId().value(), std::optional<QString>(QStringLiteral("cb_shared")));
}

TEST_F(ShareViewerJoin, EveryRefusalHasItsToastAndAGoneLinkTurnsTheFaceToExpired)
{
    signIn(QStringLiteral("u2"));
    struct Case {
        const char* name;
        FakeFault fault;
        QString toast; // empty: the expired face
    };
    // A 400 has a fixed text about one-time copies. For a 500 the server's own "error" text is
    // shown when there is one, and a general text otherwise. A 404 means that the link has gone
    // since it was opened, so the page itself changes instead of showing a toast.
    const Case cases[] = {
        {"not a live invite", FakeFault{400, QByteArrayLiteral("{}")}, "This link is a one-time copy, not a live invite."},
        {"server text", FakeFault{500, QByteArrayLiteral(R"({"error": "Quota reached"})")}, "Quota reached"},
        {"no text", FakeFault{500, QByteArrayLiteral("{}")}, "Couldn't join. Please try again."},
        {"gone", FakeFault{404, QByteArrayLiteral("{}")}, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString code = invite(QStringLiteral("shopping_list"), QStringLiteral("list_%1").arg(++n));
        quillmere::ShareViewerScreen* screen = openCode(code);
        ASSERT_NE(screen, nullptr);
        m_account.fake.addFault("POST", QStringLiteral("/v1/share/%1/join").arg(code), 0, c.fault);
        // Removes the toast of the case before, which could otherwise be taken for the answer to
        // this one.
        AppSnackbar::dismiss();
        screen->bottomButton()->click();
        // The click sets the saving state before it returns, so this wait can't end before the
        // join has started.
        ASSERT_TRUE(waitUntil([&] { return !screen->isSaving(); }));
        if (c.toast.isEmpty()) {
            EXPECT_EQ(screen->face(), quillmere::ShareViewerScreen::Face::error);
            EXPECT_EQ(screen->errorFace()->message(), QStringLiteral("This share link has expired"));
        } else {
            EXPECT_EQ(toast(), c.toast);
            EXPECT_TRUE(screen->bottomButton()->isEnabled());
        }
    }
}

// Nobody is signed in here, so the join has to ask before it sends anything. Closing the sheet
// counts as a no: the bar is usable again, no toast appears, and the request count of zero shows
// that the server wasn't asked.
TEST_F(ShareViewerJoin, DecliningTheSignInEndsTheJoinSilently)
{
    m_code = invite(QStringLiteral("cookbook"), QStringLiteral("cb_shared"));
    quillmere::ShareViewerScreen* screen = openCode(m_code);
    ASSERT_NE(screen, nullptr);
    screen->bottomButton()->click();
    ASSERT_TRUE(waitUntil([&] { return visibleSheet() != nullptr; }));
    QStringList texts;
    // The texts of the labels are collected so that the check doesn't depend on which label holds
    // the explanation.
    for (const QLabel* label : visibleSheet()->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Sign in to collaborate on this cookbook. You'll be added as soon as you're signed in.")));
    visibleSheet()->finish();
    ASSERT_TRUE(waitUntil([&] { return !screen->isSaving(); }));
    EXPECT_TRUE(screen->bottomButton()->isEnabled());
    EXPECT_EQ(toast(), QString());
    EXPECT_EQ(m_account.fake.callCount("POST", QStringLiteral("/v1/share/%1/join").arg(m_code)), 0);
}

TEST_F(ShareViewerScreen, ScreenshotsOfEveryFaceInLightAndDark)
{
    QJsonObject full = recipeSnapshot(QStringLiteral("Blueberry pancakes"));
    full.insert("description", "Fluffy and quick, for a slow Sunday.");
    full.insert("courseId", "breakfast");
    full.insert("cookTimeMinutes", 15);
    full.insert("rating", 5);
    full.insert("notes", "Rest the batter for ten minutes.");
    full.insert("nutritionJson", R"({"calories": 1600, "protein": 40, "carbohydrates": 220, "fat": 60, "fiber": 12, "sodium": 900, "calculatedServings": 4})");
    full.insert("linkedRecipes", QJsonArray{recipeSnapshot(QStringLiteral("Blueberry compote"), QStringLiteral("s1"))});
    // Five hours after the fixed time, so the pill in the picture reads the same on each run.
    const QString at = QDateTime::fromMSecsSinceEpoch(kNowMs, Qt::UTC).addSecs(5 * 3600).toString(Qt::ISODateWithMs);
    const QString recipe = served({{"recipe", full}, {"expiresAt", at}, {"sharedBy", QJsonObject{{"name", "Ada"}}}}, QStringLiteral("full"));
    const QString cookbook = served({{"type", "cookbook"}, {"sharedBy", QJsonObject{{"name", "Ada"}}},
        {"recipes", QJsonArray{recipeSnapshot("Soup"), recipeSnapshot("Bread", "r2"), recipeSnapshot("Jam", "r3")}}}, QStringLiteral("book"));
    const QString list = served({{"type", "shopping_list"}, {"kind", "collab"}, {"shoppingList", QJsonObject{{"name", "Weekend"}}},
        {"items", QJsonArray{QJsonObject{{"name", "Milk"}, {"quantity", "2"}, {"unit", "l"}, {"isChecked", true}}, QJsonObject{{"name", "Eggs"}}}}},
        QStringLiteral("list"));
    // Each theme gives five pictures, the loading face and four opened links, so ten in all. The
    // theme is applied before the pages are built.
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        {
            // Shot before the server's answer is read.
            QWidget host;
            host.resize(1000, 900);
            // Built directly on a plain widget instead of through openCode(), which would wait
            // until the loading face is gone. No events are awaited between building and shooting,
            // so the answer can't come in first.
            auto* loading = new quillmere::ShareViewerScreen(*m_context, QStringLiteral("unknown"), &host);
            loading->resize(host.size());
            EXPECT_EQ(loading->face(), Face::loading);
            EXPECT_FALSE(saveScreenshot(&host, QStringLiteral("share_viewer_loading_") + theme).isEmpty());
            // The load is allowed to end before the host goes out of scope and takes the screen
            // with it.
            EXPECT_TRUE(waitUntil([loading] { return loading->face() != Face::loading; }));
        }
        // The second field names the picture file and not the code: the link "full" is saved as
        // share_viewer_recipe_light and its dark twin. The code "gone" was never served, which is
        // how the expired face is reached.
        const struct {
            QString code;
            const char* face;
        } shots[] = {{QStringLiteral("gone"), "expired"}, {QStringLiteral("list"), "list"}, {recipe, "recipe"}, {cookbook, "cookbook"}};
        for (const auto& shot : shots) {
            quillmere::ShareViewerScreen* screen = openCode(shot.code, 1000);
            ASSERT_NE(screen, nullptr);
            // One tile is opened for the picture, and below it the linked recipe that was put into
            // the full snapshot, so the expanded forms are seen beside the closed ones.
            if (shot.code == cookbook)
                screen->tiles().first()->setExpanded(true);
            if (shot.code == recipe && screen->recipeView())
                screen->recipeView()->linkedTiles().first()->setExpanded(true);
            settle();
            EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("share_viewer_%1_%2").arg(QString::fromLatin1(shot.face), theme)).isEmpty());
        }
    }
}

} // namespace share_viewer_screen_test
} // namespace quillmere::test
