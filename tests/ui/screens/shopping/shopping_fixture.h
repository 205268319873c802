/*
 * Fills a library file through the app's own database calls, then shows the shopping screen in the
 * shell window or runs its controller alone. The seeding and reading helpers wait for each
 * database call, so a row is in the file once the helper returns. A test seeds first, signs in if
 * it needs an account, and then takes either openShopping(), which goes through the router, or
 * makeController(), whose timers the test drives by hand. Both paths read the same context, so a
 * write made through the helpers is seen by the screen and the controller alike.
 */
#pragma once

#include "../../account_shell_fixture.h"

#include "database/recipe_dao.h"
#include "database/shopping_dao.h"
#include "database/shopping_source_tracker.h"
#include "database/user_ingredient_mappings_dao.h"
#include "platform/preference_store.h"
#include "providers/database_providers.h"
#include "providers/shopping_selection_notifier.h"
#include "router/route_table.h"
#include "services/collab/collab_service.h"
#include "support/await_task.h"
#include "support/manual_ticker.h"
#include "ui/screens/shopping/shopping_item_model.h"
#include "ui/screens/shopping/shopping_screen.h"
#include "ui/screens/shopping/shopping_screen_controller.h"
#include "ui/widgets/app_snackbar.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <deque>

namespace quillmere::test {

// The shopping screen in the shell over a real library file and the fake service. The library
// holds the 23 seeded aisles and a user aisle "Party"; three lists (the seeded default, a
// collaborative one the user may only tick, one the user may only read); two live recipes and
// a trashed one; and on the default list items with notes of one, two and three sources, a
// plain note, the aisles "canned" and "cannedGoods", "pantry", the user aisle, one without an
// aisle from the trashed recipe, and a checked one.
class ShoppingTest : public AccountShellTest {
public:
    // Only the check and read lists are inserted by seedLibrary(). The default one has to be in
    // the library already, because items are added to it without an addList() call.
    static inline const QString kDefault = QStringLiteral("list_default");
    static inline const QString kCheck = QStringLiteral("list_check");
    static inline const QString kRead = QStringLiteral("list_read");

    AppDatabase& db() { return m_context->database().database(); }
    ShoppingDao& dao() { return m_context->database().shoppingDao(); }
    // Builds a new handle on the library's file at each call. Used as a temporary, it is gone at
    // the end of the calling statement.
    RawSqlite raw() { return RawSqlite(db().filePath()); }
    ShoppingSelectionNotifier& selection() { return m_context->shoppingSelection(); }

    // Turns entries of recipe id, recipe name, amount and unit into the note text that addItem()
    // stores. Empty strings are passed on as they are, so {"", "Friend's chili", "1", "can"}
    // becomes a source without a recipe id.
    static QString sources(const QList<std::array<const char*, 4>>& entries)
    {
        QList<ShoppingSource> list;
        for (const auto& [id, name, amount, unit] : entries) {
            list.append(ShoppingSource::make(QString::fromUtf8(id), QString::fromUtf8(name), QString::fromUtf8(amount),
                QString::fromUtf8(unit), QStringLiteral("x")));
        }
        return ShoppingSourceTracker::writeSources(list);
    }

    void addList(const QString& id, const QString& name)
    {
        static_cast<void>(await(dao().insertList(ShoppingListsCompanion::insert(id, name))));
    }

    // The quantity, unit, favourite flag and use count are the same for every item, whatever its
    // name says: "3 tomatoes" is stored with quantity "2" and unit "cups". A test that compares
    // whole rows would therefore notice if one of these columns were lost.
    void addItem(const QString& id, const QString& listId, const QString& name, std::optional<QString> category,
        qint64 sortOrder, std::optional<QString> note = {}, std::optional<QString> recipeId = {}, bool checked = false)
    {
        auto item = ShoppingListItemsCompanion::insert(id, listId, name);
        item.shoppingCategoryId = category;
        item.sortOrder = sortOrder;
        item.note = note;
        item.recipeId = recipeId;
        item.isChecked = checked;
        item.quantity = std::optional(QStringLiteral("2"));
        item.unit = std::optional(QStringLiteral("cups"));
        item.isFavorite = true;
        item.useCount = 3;
        static_cast<void>(await(dao().insertItem(item)));
    }

    void addRecipe(const QString& id, const QString& title, bool trashed = false)
    {
        auto row = RecipesCompanion::insert(id, QStringLiteral("starter"), title);
        // A recipe counts as trashed through its deletion time alone; the row itself is still
        // inserted, so items can refer to it.
        if (trashed)
            row.deletedAt = std::optional(QDateTime::fromMSecsSinceEpoch(kNowMs));
        static_cast<void>(await(m_context->database().recipeDao().insertRecipe(row)));
    }

    void seedLibrary()
    {
        // The app's connection answers one query before the raw handle touches the file, since the
        // insert below needs shopping_categories to exist already.
        await(db().customSelect(QStringLiteral("SELECT 1")));
        raw().exec(QStringLiteral("INSERT INTO shopping_categories (id, name, sort_order, is_hidden) "
                                  "VALUES ('cat_user', 'Party', 50, 0)"));
        addRecipe(QStringLiteral("r_soup"), QStringLiteral("Tomato Soup"));
        addRecipe(QStringLiteral("r_cake"), QStringLiteral("Lemon Cake"));
        addRecipe(QStringLiteral("r_old"), QStringLiteral("Old Stew"), true);
        addList(kCheck, QStringLiteral("Flat share"));
        addList(kRead, QStringLiteral("Office"));
        // The lists must exist before they are marked. A failed ASSERT returns from this function
        // only, so the calling test would go on with a library that has no items.
        ASSERT_TRUE(m_context->collab().markCollab(kCheck, QStringLiteral("check")).ok);
        ASSERT_TRUE(m_context->collab().markCollab(kRead, QStringLiteral("read")).ok);
        const auto id = [](const char* text) { return std::optional(QString::fromLatin1(text)); };
        addItem(QStringLiteral("i1"), kDefault, QStringLiteral("Paper towels"), id("other"), 1,
            QStringLiteral("the soft ones"));
        addItem(QStringLiteral("i2"), kDefault, QStringLiteral("3 tomatoes"), id("produce"), 2,
            sources({{"r_soup", "Tomato Soup", "3", ""}}), id("r_soup"));
        addItem(QStringLiteral("i3"), kDefault, QStringLiteral("1 cup rice"), id("pantry"), 3);
        // The three sources differ on purpose of coverage: one with amount and unit, one with
        // neither, and one that names no recipe id. The item's own recipe column can hold just one
        // id, here r_soup.
        addItem(QStringLiteral("i4"), kDefault, QStringLiteral("2 cans beans"), id("cannedGoods"), 4,
            sources({{"r_soup", "Tomato Soup", "1", "can"}, {"r_cake", "Lemon Cake", "", ""}, {"", "Friend's chili", "1", "can"}}),
            id("r_soup"));
        addItem(QStringLiteral("i5"), kDefault, QStringLiteral("Balloons"), id("cat_user"), 5);
        addItem(QStringLiteral("i6"), kDefault, QStringLiteral("1 can corn"), id("canned"), 6);
        // No aisle and no note, so the recipe id is the only thing that ties this item to the
        // trashed recipe.
        addItem(QStringLiteral("i7"), kDefault, QStringLiteral("2 carrots"), std::nullopt, 7, {}, id("r_old"));
        addItem(QStringLiteral("i8"), kDefault, QStringLiteral("1 lemon"), id("produce"), 8,
            sources({{"r_cake", "Lemon Cake", "1", ""}, {"r_soup", "Tomato Soup", "", ""}}), id("r_cake"));
        addItem(QStringLiteral("i9"), kDefault, QStringLiteral("1 l milk"), id("dairy"), 9, {}, {}, true);
        addItem(QStringLiteral("c1"), kCheck, QStringLiteral("Coffee"), id("beverages"), 1);
        addItem(QStringLiteral("c2"), kCheck, QStringLiteral("Sugar"), id("baking"), 2);
        addItem(QStringLiteral("d1"), kRead, QStringLiteral("Pens"), id("household"), 1);
        settle();
    }

    // The controller over hand-driven timers: the last ones made are the ticks' timers.
    ShoppingScreenController::Parts manualParts()
    {
        // Starts from the parts the context supplies and replaces only the timer factory. The
        // factory captures this fixture, so the controller must be destroyed before the fixture
        // is.
        ShoppingScreenController::Parts parts = ShoppingScreenController::partsOf(*m_context);
        parts.makeTimer = [this] {
            // A deque keeps references to its elements valid when it grows at the end, so the
            // ticker behind an earlier timer stays in place when another is made.
            m_tickers.emplace_back();
            return std::unique_ptr<TickSource>(std::make_unique<BorrowedTicker>(m_tickers.back()));
        };
        return parts;
    }
    std::unique_ptr<ShoppingScreenController> makeController()
    {
        auto controller = std::make_unique<ShoppingScreenController>(manualParts());
        controller->start();
        // Items alone are not enough: the controller must also have settled on the expected list
        // before a test looks at it.
        waitUntil([&] { return controller->items().has_value() && controller->currentListId() == storedOrDefault(); });
        settle();
        return controller;
    }
    QString storedOrDefault()
    {
        return m_expectedList.value_or(kDefault);
    }

    // Returns null when no shopping screen is visible. The check here is an EXPECT because ASSERT
    // cannot be used in a function that returns a value, so callers assert on the result
    // themselves.
    ShoppingScreen* openShopping(int width = 700)
    {
        m_window->resize(width, 800);
        settle();
        go(routeLocation(Route::Shopping));
        // Objects given to deleteLater() are deleted now, so a screen left over from an earlier
        // visit cannot be found by the lookup below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* screen = shownScreen();
        EXPECT_NE(screen, nullptr);
        if (screen)
            waitUntil([&] { return screen->controller().items().has_value(); });
        settle();
        return screen;
    }

    ShoppingScreen* shownScreen() const
    {
        // findChildren() returns hidden widgets too, hence the test for visibility.
        for (ShoppingScreen* screen : m_window->findChildren<ShoppingScreen*>()) {
            if (screen->isVisible())
                return screen;
        }
        return nullptr;
    }

    void signIn(const QString& userId = QStringLiteral("u1"))
    {
        auto restoring = m_context->auth().restoreFromTransfer(Secret(m_account.fake.mintToken(userId)));
        ASSERT_TRUE(await(std::move(restoring)));
        settle();
        // Clears any toast still showing after the sign-in, so that a later toastText() reads only
        // what the test itself caused.
        AppSnackbar::dismiss();
        settle();
    }

    // Text that is not valid JSON, or whose top level is not an array, gives an empty array and no
    // error.
    static QJsonArray array(const char* json)
    {
        return QJsonDocument::fromJson(QByteArray(json)).array();
    }

    // An empty string stands for no toast as well as for a toast without text.
    QString toastText() const
    {
        SnackbarToast* toast = AppSnackbar::current();
        return toast ? toast->message() : QString();
    }

    // Read through the app's own connection: a second handle polling while the worker writes
    // would find the file locked.
    QStringList itemIdsOf(const QString& listId)
    {
        QStringList ids;
        for (const ShoppingListItem& item : await(dao().getItemsForList(listId)))
            ids.append(item.id);
        return ids;
    }
    // One statement through the app's connection, for changes made while the screen may be reading.
    void appExec(const QString& sql)
    {
        await(db().customStatement(sql));
    }
    // A missing row, a null and a zero all read as false, so a false result does not prove that
    // the item exists.
    bool isCheckedInFile(const QString& id)
    {
        const ResultSet rows = await(db().customSelect(QStringLiteral("SELECT is_checked FROM shopping_list_items WHERE id = ?"), {id}));
        return !rows.isEmpty() && sqlconv::readInteger(rows.front().at(0)).value_or(0) == 1;
    }

    // In order of creation, so back() belongs to the newest timer. The controllers' timers borrow
    // these elements.
    std::deque<ManualTicker> m_tickers;
    // Set this before makeController() when the controller should come up on a list other than the
    // default one; otherwise its wait looks for kDefault.
    std::optional<QString> m_expectedList;
};

} // namespace quillmere::test
