#pragma once

#include "shopping_fixture.h"

#include "services/ingredients/ingredient_suggestion_service.h"
#include "ui/screens/shopping/add_item_page.h"
#include "ui/screens/shopping/shopping_header.h"
#include "ui/widgets/adaptive_sheet.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace quillmere::test {

// The add page, the paste import and the item editor over a real library file: the 23 seeded
// aisles; on the default list "2 milk" unticked (m1), "2 milk" ticked (m2), "500 g flour" (f1)
// and "Kohlrabi" in the unlisted aisle "shop_produce" (k1); a learned mapping bread -> frozen;
// and a shared list the user may only tick, so no other list can take a move.
class ShoppingAddTest : public ShoppingTest {
public:
    void SetUp() override
    {
        ShoppingTest::SetUp();
        await(db().customSelect(QStringLiteral("SELECT 1")));
        addList(kCheck, QStringLiteral("Flat share"));
        ASSERT_TRUE(m_context->collab().markCollab(kCheck, QStringLiteral("check")).ok);
        addItem(QStringLiteral("m1"), kDefault, QStringLiteral("2 milk"), QStringLiteral("dairy"), 1);
        addItem(QStringLiteral("m2"), kDefault, QStringLiteral("2 milk"), QStringLiteral("dairy"), 2, {}, {}, true);
        addItem(QStringLiteral("f1"), kDefault, QStringLiteral("500 g flour"), QStringLiteral("cookingAndBaking"), 3);
        addItem(QStringLiteral("k1"), kDefault, QStringLiteral("Kohlrabi"), QStringLiteral("shop_produce"), 4);
        static_cast<void>(await(m_context->database().userIngredientMappingsDao().setMapping(QStringLiteral("bread"), QStringLiteral("frozen"))));
        settle();
    }

    // The page as the header's add field opens it below 600 px, or as the import sheet's rows
    // open it at wider windows.
    AddItemPage* openAddPage(int width = 390)
    {
        ShoppingScreen* screen = openShopping(width);
        if (!screen)
            return nullptr;
        waitUntil([&] { return screen->controller().userMappings().contains(QStringLiteral("bread")); });
        if (screen->addsOnThePage())
            QTest::mouseClick(screen->header()->addField(), Qt::LeftButton);
        else
            screen->openAddPage();
        settle();
        AddItemPage* page = shownPage();
        EXPECT_NE(page, nullptr);
        return page;
    }
    AddItemPage* shownPage() const
    {
        for (AddItemPage* page : m_window->findChildren<AddItemPage*>()) {
            if (page->isVisible())
                return page;
        }
        return nullptr;
    }
    void loadIndex()
    {
        await(m_context->ingredientSuggestions().load());
        settle();
    }
    void type(AddItemPage* page, const QString& text)
    {
        QTest::keyClicks(page->field(), text);
    }
    void send(AddItemPage* page, const QString& text)
    {
        type(page, text);
        QTest::keyClick(page->field(), Qt::Key_Return);
    }
    void settleWrites(AddItemPage* page)
    {
        waitUntil([&] { return page->pendingWrites() == 0; });
        settle();
    }

    template <typename Content>
    Content* openContent() const
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>()) {
            if (!sheet->isVisible())
                continue;
            if (auto* content = sheet->findChild<Content*>())
                return content;
        }
        return nullptr;
    }
    template <typename Content>
    Content* waitForContent() const
    {
        Content* found = nullptr;
        waitUntil([&] { return (found = openContent<Content>()) != nullptr; });
        return found;
    }
    bool anySheetOpen() const
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>()) {
            if (sheet->isVisible())
                return true;
        }
        return false;
    }

    // name | aisle | checked, by sort order then id.
    QStringList rowsOf(const QString& listId)
    {
        QStringList out;
        for (const ShoppingListItem& item : await(dao().getItemsForList(listId)))
            out.append(item.name + QStringLiteral(" | ") + item.shoppingCategoryId.value_or(QStringLiteral("-")) + QStringLiteral(" | ")
                + (item.isChecked ? u'x' : u'-'));
        return out;
    }
    QString nameOf(const QString& id)
    {
        const ResultSet rows = await(db().customSelect(QStringLiteral("SELECT name FROM shopping_list_items WHERE id = ?"), {id}));
        return rows.isEmpty() ? QString() : sqlconv::readText(rows.front().at(0)).value_or(QString());
    }
    // The item as the file holds it now, read through the app's own connection.
    std::optional<ShoppingListItem> itemInFile(const QString& id)
    {
        for (const ShoppingListItem& item : await(dao().getItemsForList(kDefault))) {
            if (item.id == id)
                return item;
        }
        return std::nullopt;
    }
    QStringList tombstones()
    {
        QStringList out;
        const ResultSet rows = await(db().customSelect(QStringLiteral("SELECT entity_id FROM sync_tombstones ORDER BY entity_id")));
        for (const ResultRow& row : rows)
            out.append(sqlconv::readText(row.at(0)).value_or(QString()));
        return out;
    }
};

} // namespace quillmere::test
