/*
 * Drives the share sheet in a window against a faked account server and a test database, and
 * checks together what the sheet shows, which requests go out, and what is left in the collab
 * marks, the clipboard and the toast. A test seeds people before opening, and openSheet then waits
 * for loading to end, since the tiles come from that load. Faults placed ahead of an action make
 * its request slow or refused. Later answers are awaited with waitUntil, and widgets are then read
 * from the sheet again.
 */
#include "../../screens/family/family_fixture.h"

#include "database/shopping_dao.h"
#include "services/collab/collab_service.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/context_menu_entry.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/person_avatar.h"
#include "ui/widgets/resource_share_sheet/existing_share_tile.h"
#include "ui/widgets/resource_share_sheet/permission_dropdown.h"
#include "ui/widgets/resource_share_sheet/resource_share_sheet.h"
#include "ui/widgets/resource_share_sheet/share_link_card.h"
#include "ui/widgets/sheet_chrome.h"

#include <QJsonArray>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace quillmere::test {
namespace resource_share_sheet_test {

const QString kList = QStringLiteral("shopping_list");
const QString kCookbook = QStringLiteral("cookbook");

class ResourceShareSheetTest : public FamilyTest {
protected:
    // The list and its single item Milk are what the snapshot test finds in the request body. No
    // cookbook row is added in this body; the cookbook tests use the bare id cb_1 and the name
    // they pass in.
    void SetUp() override
    {
        FamilyTest::SetUp();
        m_context->collab().setDatabase(&database());
        static_cast<void>(await(database().insert(ShoppingListsCompanion::insert(QStringLiteral("list_1"), QStringLiteral("Groceries")))));
        static_cast<void>(await(database().insert(
            ShoppingListItemsCompanion::insert(QStringLiteral("item_1"), QStringLiteral("list_1"), QStringLiteral("Milk")))));
    }

    // Sizes the window first, because the width decides the sheet's form, and blocks until the
    // first load is over, so callers may read the tiles at once. A sheet that can't be found gives
    // null after a recorded failure: ASSERT can't be used in a function that returns a value, so
    // callers do their own ASSERT_NE.
    ResourceShareSheet* openSheet(const QString& type, const QString& id, const QString& name, int width = 1280)
    {
        m_window->resize(width, 900);
        settle();
        showResourceShareSheet(m_routerView, id, name, type);
        settle();
        ResourceShareSheet* sheet = sheetContent<ResourceShareSheet>();
        EXPECT_NE(sheet, nullptr);
        if (sheet)
            EXPECT_TRUE(waitUntil([sheet] { return !sheet->isLoading(); }));
        return sheet;
    }

    // Has to run before openSheet, which loads the shares on opening. The returned ids follow the
    // order of the tiles, so ids[0] belongs to the share shown by tiles()[0] and can be used to
    // build its request path.
    QStringList seedPeople(const QString& type, const QString& id)
    {
        return m_account.fake.families().addPeopleShares(QJsonObject{{"id", "u1"}, {"name", "Ann"}}, type, id);
    }

    // The tile's chip or the sheet's dropdown menu, as shown now.
    AppContextMenu* shownMenu() const { return m_window->findChild<AppContextMenu*>(); }
};

// Changes the permission before a link exists. In a list's menu index 1 means checking off items
// and 2 viewing; in a cookbook's menu index 1 is already viewing, after the editing default at 0.
TEST_F(ResourceShareSheetTest, OpensWithTheTypesDefaultAndDescribesWhatTheLinkAllows)
{
    signIn();
    const struct {
        const char* name;
        QString type;
        QString id;
        QString title;
        QString label;
        QString description;
        int choose; // the option chosen next in the dropdown
        QString chosenDescription;
    } cases[] = {
        {"list", kList, QStringLiteral("list_1"), QStringLiteral("Share Shopping List"), QStringLiteral("Edit items"),
            QStringLiteral("Anyone with the link can join and edit this list"), 1,
            QStringLiteral("Anyone with the link can join and check off items")},
        {"list read", kList, QStringLiteral("list_1"), QStringLiteral("Share Shopping List"), QStringLiteral("Edit items"),
            QStringLiteral("Anyone with the link can join and edit this list"), 2, QStringLiteral("Anyone with the link can view this list")},
        {"cookbook", kCookbook, QStringLiteral("cb_1"), QStringLiteral("Share Cookbook"), QStringLiteral("Can edit"),
            QStringLiteral("Invite people to view or edit this cookbook"), 1, QStringLiteral("Invite people to view this cookbook")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tags in the name must come out as typed characters. With QLabel's automatic text
        // detection they would be rendered as italics, hence the check for PlainText below.
        ResourceShareSheet* sheet = openSheet(c.type, c.id, QStringLiteral("The <i>name</i>"));
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->titleLabel()->text(), c.title);
        EXPECT_EQ(sheet->nameLabel()->text(), QStringLiteral("The <i>name</i>"));
        EXPECT_EQ(sheet->nameLabel()->textFormat(), Qt::PlainText);
        EXPECT_EQ(sheet->dropdown()->label()->text(), c.label);
        EXPECT_EQ(sheet->descriptionLabel()->text(), c.description);
        EXPECT_EQ(sheet->peopleLabel(), nullptr) << "no shares, no heading";
        EXPECT_TRUE(sheet->tiles().isEmpty());
        AppContextMenu* menu = sheet->dropdown()->openMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->entries().size(), c.type == kList ? 3u : 2u);
        menu->choose(c.choose);
        settle();
        EXPECT_EQ(sheet->descriptionLabel()->text(), c.chosenDescription);
        EXPECT_NE(sheet->createButton(), nullptr);
        EXPECT_EQ(calls("POST", u"/v1/share"), 0);
        closeSheets();
    }
}

TEST_F(ResourceShareSheetTest, ListsEachPersonByNameEmailOrUnknownWithTheirPermission)
{
    signIn();
    seedPeople(kCookbook, QStringLiteral("cb_1"));
    ResourceShareSheet* sheet = openSheet(kCookbook, QStringLiteral("cb_1"), QStringLiteral("Dinners"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->peopleLabel(), nullptr);
    EXPECT_EQ(sheet->peopleLabel()->text(), QStringLiteral("People with access"));
    ASSERT_EQ(sheet->tiles().size(), 3);
    const struct {
        const char* title;
        const char* letter;
        const char* chip;
    } expected[] = {{"Cleo", "C", "Can edit"}, {"dan@example.org", "?", "View only"}, {"Unknown", "?", "Can edit"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExistingShareTile* tile = sheet->tiles()[i];
        EXPECT_EQ(tile->title()->text(), QString::fromLatin1(expected[i].title));
        EXPECT_EQ(tile->title()->textFormat(), Qt::PlainText);
        EXPECT_EQ(tile->avatar()->letter(), QString::fromLatin1(expected[i].letter));
        EXPECT_EQ(tile->chip()->text(), QString::fromLatin1(expected[i].chip));
        EXPECT_EQ(tile->revokeButton()->toolTip(), QStringLiteral("Revoke"));
    }
}

TEST_F(ResourceShareSheetTest, AChangedPermissionIsSentAndTheTileWaitsForIt)
{
    signIn();
    const QStringList ids = seedPeople(kList, QStringLiteral("list_1"));
    ResourceShareSheet* sheet = openSheet(kList, QStringLiteral("list_1"), QStringLiteral("Groceries"));
    ASSERT_NE(sheet, nullptr);
    ExistingShareTile* cleo = sheet->tiles()[0];
    EXPECT_EQ(cleo->chip()->text(), QStringLiteral("Edit items"));
    FakeFault slow;
    // Keeps the request open for the checks on the locked tile; after an instant reply it could be
    // free again.
    slow.delayMs = 200;
    m_account.fake.addFault("PATCH", QStringLiteral("/v1/family/shares/:id"), 1, slow);
    // Clears a toast left from earlier steps, so that the empty toast at the end speaks for this
    // change alone.
    AppSnackbar::dismiss();
    AppContextMenu* menu = cleo->openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->entries().size(), 3u);
    EXPECT_TRUE(menu->entries()[0]->isChecked());
    menu->choose(2);
    settle();
    EXPECT_FALSE(cleo->chip()->isEnabled());
    EXPECT_FALSE(cleo->revokeButton()->isEnabled());
    EXPECT_EQ(cleo->openMenu(), nullptr) << "no second change while one runs";
    EXPECT_TRUE(sheet->tiles()[1]->chip()->isEnabled()) << "the others stay free";
    // The conditions are joined because the sheet is already idle with three tiles before the
    // change starts. The tile is fetched again through tiles(), since the list may have been
    // rebuilt, which would leave cleo pointing at a deleted widget.
    ASSERT_TRUE(waitUntil([&] { return calls("PATCH", QStringLiteral("/v1/family/shares/") + ids[0]) == 1 && !sheet->isLoading()
                                    && sheet->tiles().size() == 3 && sheet->tiles()[0]->chip()->text() == u"View only"; }));
    EXPECT_TRUE(sheet->tiles()[0]->chip()->isEnabled());
    EXPECT_EQ(toast(), QString()) << "no words either way";
}

// Tries a refusal first and a success second on the same sheet. The 403 leaves three tiles and
// shows no toast; revoking Cleo's share then leaves two, and the second person moves up to index
// 0.
TEST_F(ResourceShareSheetTest, ARevokedShareLeavesTheListWithItsToastARefusedOneStays)
{
    signIn();
    const QStringList ids = seedPeople(kCookbook, QStringLiteral("cb_1"));
    ResourceShareSheet* sheet = openSheet(kCookbook, QStringLiteral("cb_1"), QStringLiteral("Dinners"));
    ASSERT_NE(sheet, nullptr);
    m_account.fake.addFault("DELETE", QStringLiteral("/v1/family/shares/") + ids[1], 1, FakeFault{403, R"({"error":"no"})"});
    AppSnackbar::dismiss();
    sheet->tiles()[1]->revokeButton()->click();
    // The tile count can't be the signal, as it is meant to stay at three; the request itself is
    // awaited instead.
    ASSERT_TRUE(waitUntil([&] { return calls("DELETE", QStringLiteral("/v1/family/shares/") + ids[1]) == 1 && !sheet->isLoading(); }));
    settle();
    EXPECT_EQ(sheet->tiles().size(), 3);
    EXPECT_EQ(toast(), QString());
    sheet->tiles()[0]->revokeButton()->click();
    ASSERT_TRUE(waitUntil([&] { return sheet->tiles().size() == 2 && !sheet->isLoading(); }));
    EXPECT_EQ(sheet->tiles()[0]->title()->text(), QStringLiteral("dan@example.org"));
    EXPECT_EQ(toast(), QStringLiteral("Share revoked"));
}

TEST_F(ResourceShareSheetTest, AListsLinkCarriesItsSnapshotMarksTheListAndIsCopied)
{
    signIn();
    ResourceShareSheet* sheet = openSheet(kList, QStringLiteral("list_1"), QStringLiteral("Groceries"));
    ASSERT_NE(sheet, nullptr);
    sheet->dropdown()->openMenu()->choose(1); // "check" for the link; the list itself gets "full"
    settle();
    sheet->createButton()->click();
    ASSERT_TRUE(waitUntil([sheet] { return sheet->linkCard() != nullptr; }));
    const QList<QJsonObject> bodies = m_account.fake.shares().createBodies();
    ASSERT_EQ(bodies.size(), 1);
    // QJsonObject returns its keys sorted, so this compares the whole set of fields: one missing
    // or one extra fails the test.
    EXPECT_EQ(bodies[0].keys(), (QStringList{"kind", "permission", "resourceId", "resourceType", "snapshot"}));
    EXPECT_EQ(bodies[0].value(u"kind").toString(), QStringLiteral("collab"));
    EXPECT_EQ(bodies[0].value(u"permission").toString(), QStringLiteral("check"));
    const QJsonObject snapshot = bodies[0].value(u"snapshot").toObject();
    EXPECT_EQ(snapshot.value(u"name").toString(), QStringLiteral("Groceries"));
    ASSERT_EQ(snapshot.value(u"items").toArray().size(), 1);
    EXPECT_EQ(snapshot.value(u"items").toArray()[0].toObject().value(u"name").toString(), QStringLiteral("Milk"));
    EXPECT_EQ(m_context->collab().permissionFor(QStringLiteral("list_1")), std::optional<QString>(QStringLiteral("full")));
    EXPECT_EQ(sheet->createButton(), nullptr);
    const QString url = sheet->collabLink()->url;
    EXPECT_TRUE(url.startsWith(u"https://quillmere.example/s/"));
    EXPECT_EQ(clipboard(), url);
    EXPECT_EQ(toast(), QString::fromUtf8("Invite link copied — send it to anyone"));
    EXPECT_EQ(sheet->linkCard()->urlLabel()->text(), url);
    // Choosing another permission now changes the words only.
    sheet->dropdown()->openMenu()->choose(2);
    settle();
    EXPECT_EQ(sheet->descriptionLabel()->text(), QStringLiteral("Anyone with the link can view this list"));
    EXPECT_EQ(sheet->collabLink()->url, url);
    // Creating the link has already put the address on the clipboard. Without overwriting it, the
    // check after the click would pass even if the copy button did nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    sheet->linkCard()->copyButton()->click();
    EXPECT_EQ(clipboard(), url);
    EXPECT_EQ(toast(), QStringLiteral("Link copied!"));
    sheet->linkCard()->shareButton()->click();
    ASSERT_TRUE(waitUntil([this] { return !m_shareCalls.isEmpty(); }));
    EXPECT_EQ(m_shareCalls[0].arguments.value("text").toString(), url);
    EXPECT_EQ(m_shareCalls[0].arguments.value("subject").toString(), QStringLiteral("Shared from Quillmere"));
}

// The counterpart to the list's link: no snapshot is sent and the collab service gets no mark. The
// permission is edit because the dropdown is left at its default.
TEST_F(ResourceShareSheetTest, ACookbooksLinkCarriesNoSnapshotAndMarksNothing)
{
    signIn();
    ResourceShareSheet* sheet = openSheet(kCookbook, QStringLiteral("cb_1"), QStringLiteral("Dinners"));
    ASSERT_NE(sheet, nullptr);
    sheet->createButton()->click();
    ASSERT_TRUE(waitUntil([sheet] { return sheet->linkCard() != nullptr; }));
    const QList<QJsonObject> bodies = m_account.fake.shares().createBodies();
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_FALSE(bodies[0].contains(u"snapshot"));
    EXPECT_EQ(bodies[0].value(u"permission").toString(), QStringLiteral("edit"));
    EXPECT_TRUE(m_context->collab().collabListIds().isEmpty());
    EXPECT_FALSE(m_context->collab().isCollabCookbook(QStringLiteral("cb_1")));
}

TEST_F(ResourceShareSheetTest, ARefusedLinkSaysSoAndTheButtonWorksAgain)
{
    signIn();
    ResourceShareSheet* sheet = openSheet(kList, QStringLiteral("list_1"), QStringLiteral("Groceries"));
    ASSERT_NE(sheet, nullptr);
    m_account.fake.addFault("POST", QStringLiteral("/v1/share"), 1, FakeFault{500, R"({"error":"boom"})"});
    sheet->createButton()->click();
    // Checked straight after the click with no wait between, so the flag and the disabled button
    // have to be set before the click returns. That is what stops a second click from sending a
    // second request.
    EXPECT_TRUE(sheet->isCreating());
    EXPECT_FALSE(sheet->createButton()->isEnabled());
    ASSERT_TRUE(waitUntil([sheet] { return !sheet->isCreating(); }));
    EXPECT_EQ(toast(), QStringLiteral("Failed to create link"));
    ASSERT_NE(sheet->createButton(), nullptr);
    EXPECT_TRUE(sheet->createButton()->isEnabled());
    EXPECT_FALSE(m_context->collab().isCollab(QStringLiteral("list_1")));
    EXPECT_EQ(clipboard(), QStringLiteral("before"));
}

// Without signIn the sheet still has to finish loading, or openSheet would record a failure, but
// it must get there without asking for shares. The description stays, while the dropdown and the
// button are absent.
TEST_F(ResourceShareSheetTest, SignedOutOnlyTheSignInCardShowsAndNothingIsAsked)
{
    ResourceShareSheet* sheet = openSheet(kList, QStringLiteral("list_1"), QStringLiteral("Groceries"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->signInCard(), nullptr);
    EXPECT_NE(sheet->descriptionLabel(), nullptr);
    EXPECT_EQ(sheet->dropdown(), nullptr);
    EXPECT_EQ(sheet->createButton(), nullptr);
    EXPECT_EQ(calls("GET", u"/v1/family/shares/:type/:id"), 0);
    // Called directly because there is no button to click. The method has its own check for an
    // account and answers with a toast, sending nothing.
    sheet->createCollabLink();
    settle();
    EXPECT_EQ(toast(), QStringLiteral("Sign in to create share links"));
    EXPECT_EQ(calls("POST", u"/v1/share"), 0);
}

TEST_F(ResourceShareSheetTest, ASheetClosedBeforeTheAnswerMarksAndCopiesNothing)
{
    signIn();
    ResourceShareSheet* sheet = openSheet(kList, QStringLiteral("list_1"), QStringLiteral("Groceries"));
    ASSERT_NE(sheet, nullptr);
    FakeFault slow;
    slow.delayMs = 200;
    m_account.fake.addFault("POST", QStringLiteral("/v1/share"), 1, slow);
    AppSnackbar::dismiss();
    sheet->createButton()->click();
    // The body must have reached the fake before the sheet closes; closing earlier could test a
    // request that was never sent. The sheet pointer isn't used after closeSheets, as the widget
    // may be gone.
    ASSERT_TRUE(waitUntil([this] { return m_account.fake.shares().createBodies().size() == 1; }));
    closeSheets();
    // The fake answers in turn, so this answer comes after the link's.
    static_cast<void>(await(m_context->family().getSharesForResource(kList, QStringLiteral("list_1"))));
    settle();
    EXPECT_FALSE(m_context->collab().isCollab(QStringLiteral("list_1")));
    EXPECT_EQ(clipboard(), QStringLiteral("before"));
    EXPECT_EQ(toast(), QString());
}

TEST_F(ResourceShareSheetTest, OpensAtHalfTheHeightAsABottomSheetOnANarrowWindow)
{
    signIn();
    ResourceShareSheet* sheet = openSheet(kList, QStringLiteral("list_1"), QStringLiteral("Groceries"), 390);
    ASSERT_NE(sheet, nullptr);
    AdaptiveDraggableSheet* drag = visibleSheet()->findChild<AdaptiveDraggableSheet*>();
    ASSERT_NE(drag, nullptr);
    EXPECT_TRUE(drag->isDraggable());
    EXPECT_DOUBLE_EQ(drag->extent(), 0.5);
    // A negative distance drags upwards and enlarges the sheet. Ten thousand pixels is far more
    // than the window's 900, so the extent stops at its limits: 0.5 goes to 0.85, and the opposite
    // drag then takes it down to 0.3.
    drag->dragBy(-10'000);
    EXPECT_DOUBLE_EQ(drag->extent(), 0.85);
    drag->dragBy(10'000);
    EXPECT_DOUBLE_EQ(drag->extent(), 0.3);
}

// Two types, two themes and two widths make 8 sheets and 16 pictures. The test fails when a
// picture isn't saved; it compares none of them with a reference.
TEST_F(ResourceShareSheetTest, TheSheetBeforeAndAfterALinkInEveryWidthAndTheme)
{
    signIn();
    seedPeople(kList, QStringLiteral("list_1"));
    seedPeople(kCookbook, QStringLiteral("cb_1"));
    for (const QString& type : {kList, kCookbook}) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            apply(AppColorTheme::quillmere, mode);
            for (const int width : {390, 1280}) {
                // The previous round ended with the toast about the copied link, which could
                // otherwise show in this round's first picture.
                AppSnackbar::dismiss();
                ResourceShareSheet* sheet = openSheet(type, type == kList ? QStringLiteral("list_1") : QStringLiteral("cb_1"),
                    type == kList ? QStringLiteral("Groceries for the week at the lake house") : QStringLiteral("Family dinners"), width);
                ASSERT_NE(sheet, nullptr);
                const QString stem = QStringLiteral("resource_share_%1_%2_%3")
                                         .arg(type == kList ? QStringLiteral("list") : QStringLiteral("cookbook"),
                                             mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light"))
                                         .arg(width);
                EXPECT_FALSE(saveScreenshot(m_window.get(), stem + QStringLiteral("_before")).isEmpty());
                sheet->createButton()->click();
                ASSERT_TRUE(waitUntil([sheet] { return sheet->linkCard() != nullptr; }));
                settle();
                EXPECT_FALSE(saveScreenshot(m_window.get(), stem + QStringLiteral("_after")).isEmpty());
                closeSheets();
            }
        }
    }
}

} // namespace resource_share_sheet_test
} // namespace quillmere::test
