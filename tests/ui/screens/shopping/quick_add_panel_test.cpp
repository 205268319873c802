// The two quick adds of wider windows over a real library file: the side panel (suggestions,
// its history of 30, taking back, one panel per list, a failing write) and the wide view's add
// field (its options, highlight and pop-up); both add nothing on a list the user may not edit,
// and their ids come from the database's stamps.
#include <gtest/gtest.h>

#include "shopping_add_fixture.h"

#include "ui/screens/shopping/quick_add_panel.h"
#include "ui/screens/shopping/shopping_desktop_quick_add.h"
#include "ui/screens/shopping/shopping_desktop_view.h"
#include "ui/screens/shopping/shopping_quick_add_popup.h"
#include "ui/screens/shopping/suggestion_list_model.h"
#include "ui/widgets/keycap.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QListView>
#include <QRegularExpression>

using namespace quillmere;
using namespace quillmere::test;

namespace quick_add_panel_test {

// Exercises two add fields that write to the same shopping list, each with its own fixture and
// opening helper. The helpers wait until the user's ingredient mappings are loaded, because an add
// picks its aisle and may learn a new one. Adds are written asynchronously: a test types, clicks
// or calls the add directly, then lets settleWrites() run until no write is pending, and only then
// compares the field, the history and the rows in the database.
class QuickAddPanel : public ShoppingAddTest {
public:
    quillmere::QuickAddPanel* openPanel()
    {
        ShoppingScreen* screen = openShopping(700);
        if (!screen)
            return nullptr;
        m_screen = screen;
        // The bread mapping is used as the sign that the mappings have arrived. Adds made before
        // that could be filed under a different aisle.
        waitUntil([&] { return screen->controller().userMappings().contains(QStringLiteral("bread")); });
        QTest::mouseClick(screen->header()->addField(), Qt::LeftButton);
        settle();
        quillmere::QuickAddPanel* panel = screen->quickAddPanel();
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // Waits for the panel's own count of unfinished writes to reach zero, then settles so that the
    // interface catches up with the result.
    void settleWrites(quillmere::QuickAddPanel* panel)
    {
        waitUntil([&] { return panel->pendingWrites() == 0; });
        settle();
    }
    QStringList historyNames(quillmere::QuickAddPanel* panel) const
    {
        QStringList out;
        for (const quillmere::QuickAddPanel::Record& record : panel->history())
            out.append(record.name);
        return out;
    }
    ShoppingScreen* m_screen = nullptr;
};

TEST_F(QuickAddPanel, ASuggestionAddsItsNameAloneAndEnterAddsWhatWasTyped)
{
    // The ingredient index has to be loaded before typing, since the test needs a flour suggestion
    // to click on.
    loadIndex();
    quillmere::QuickAddPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width() <= quillmere::QuickAddPanel::kWidth, true);
    EXPECT_EQ(quillmere::QuickAddPanel::widthFor(700), 340);
    EXPECT_EQ(quillmere::QuickAddPanel::widthFor(1280), 400);
    EXPECT_TRUE(waitUntil([&] { return panel->field()->hasFocus(); }));
    EXPECT_EQ(panel->content(), quillmere::QuickAddPanel::Content::hint);
    QTest::keyClicks(panel->field(), QStringLiteral("2 cups flo"));
    EXPECT_EQ(panel->content(), quillmere::QuickAddPanel::Content::suggestions);
    const QList<IngredientResult>& results = panel->suggestions().results();
    EXPECT_LE(results.size(), quillmere::QuickAddPanel::kSuggestionLimit);
    // Keeps the position of the first result containing "flour", with -1 for none. The assertion
    // after the loop stops the test before that could be used as an index.
    qsizetype flour = -1;
    for (qsizetype i = 0; i < results.size(); ++i) {
        if (flour < 0 && results[i].name.contains(u"flour", Qt::CaseInsensitive))
            flour = i;
    }
    ASSERT_GE(flour, 0);
    // The name is copied before the click, because the add empties the field and replaces the
    // suggestions by the history.
    const QString flourName = results[flour].name;
    // The row may lie below the visible part of the list. Without scrolling, its rectangle would
    // be outside the viewport and the click would hit nothing.
    panel->suggestionView()->scrollTo(panel->suggestions().index(int(flour)));
    QTest::mouseClick(panel->suggestionView()->viewport(), Qt::LeftButton, {},
        panel->suggestionView()->visualRect(panel->suggestions().index(int(flour))).center());
    settleWrites(panel);
    EXPECT_TRUE(panel->field()->text().isEmpty());
    EXPECT_EQ(panel->content(), quillmere::QuickAddPanel::Content::history);
    // The same text again, now ended with Enter: the typed words are added as they stand, even
    // though suggestions are showing.
    QTest::keyClicks(panel->field(), QStringLiteral("2 cups flo"));
    QTest::keyClick(panel->field(), Qt::Key_Return);
    settleWrites(panel);
    EXPECT_EQ(historyNames(panel), (QStringList{"2 cups flo", flourName}));
    const QStringList rows = rowsOf(kDefault);
    // The pattern is anchored at both ends of the name, so a row such as "2 cups" plus that name
    // would not match. One hit therefore shows that the typed quantity was left out. The name is
    // escaped in case it holds characters special to a pattern.
    EXPECT_EQ(rows.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(flourName) + QStringLiteral(" \\|"))).size(), 1)
        << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("2 cups flo | other | -"))) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(panel->field()->hasFocus());
}

TEST_F(QuickAddPanel, TheThirtyFirstAddDropsTheOldestRecordAndTheItemStays)
{
    quillmere::QuickAddPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // Each add is settled before the next, which fixes the order. After 31 adds the 30 records
    // kept run from "thing 31" down to "thing 2", and only the record of "thing 1" is gone.
    for (int i = 1; i <= 31; ++i) {
        panel->addName(QStringLiteral("thing %1").arg(i));
        settleWrites(panel);
    }
    ASSERT_EQ(panel->history().size(), quillmere::QuickAddPanel::kHistoryLimit);
    EXPECT_EQ(panel->history().front().name, u"thing 31");
    EXPECT_EQ(panel->history().back().name, u"thing 2");
    EXPECT_EQ(panel->historyRows().size(), 30);
    const QStringList rows = rowsOf(kDefault);
    EXPECT_TRUE(rows.contains(QStringLiteral("thing 1 | other | -")));
    // Blank text adds nothing.
    panel->addName(QStringLiteral("   "));
    settleWrites(panel);
    EXPECT_EQ(rowsOf(kDefault).size(), rows.size());
}

TEST_F(QuickAddPanel, TakingBackDeletesTheItemEvenWhenEditedOrTickedAndAGoneOneJustLeavesTheHistory)
{
    quillmere::QuickAddPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    for (const char* name : {"soap", "jam", "tea"}) {
        panel->addName(QString::fromLatin1(name));
        settleWrites(panel);
    }
    ASSERT_EQ(panel->history().size(), 3);
    // The history is newest first, so tea, added last, is at 0 and soap at 2. The ids are copied
    // because each removal shortens the history.
    const QString tea = panel->history().at(0).id;
    const QString jam = panel->history().at(1).id;
    const QString soap = panel->history().at(2).id;
    // These changes go straight to the database, past the panel, so its records are out of date
    // when it is asked to take the items back: one was renamed, one ticked and one is already
    // deleted.
    static_cast<void>(await(dao().updateItem(tea, QStringLiteral("green tea"))));
    static_cast<void>(await(dao().toggleItemChecked(jam, true)));
    static_cast<void>(await(dao().deleteItems({soap})));
    for (const QString& id : {tea, jam, soap}) {
        SCOPED_TRACE(id.toStdString());
        panel->remove(id);
        settleWrites(panel);
        EXPECT_FALSE(itemIdsOf(kDefault).contains(id));
    }
    EXPECT_TRUE(panel->history().isEmpty());
    EXPECT_EQ(panel->content(), quillmere::QuickAddPanel::Content::hint);
}

// Regression: ids were "item_" and the clock's milliseconds alone, so two adds within one
// millisecond collided.
TEST_F(QuickAddPanel, TwoAddsInOneMillisecondGetTheirOwnIdsFromTheDatabasesStamps)
{
    quillmere::QuickAddPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // There is no settling between the two adds, so the second starts while the first may still be
    // pending. Equal names are not merged here: two records and two rows are expected.
    panel->addName(QStringLiteral("pears"));
    panel->addName(QStringLiteral("pears"));
    settleWrites(panel);
    ASSERT_EQ(panel->history().size(), 2);
    EXPECT_NE(panel->history().at(0).id, panel->history().at(1).id);
    for (const quillmere::QuickAddPanel::Record& record : panel->history())
        EXPECT_TRUE(record.id.startsWith(u"item_")) << record.id.toStdString();
    EXPECT_EQ(rowsOf(kDefault).count(QStringLiteral("pears | produce | -")), 2);
}

TEST_F(QuickAddPanel, AFailingWriteKeepsTheTextTheHistoryAndTheMappingsAsTheyWere)
{
    quillmere::QuickAddPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // With no condition in the trigger, every insert of an item fails, while other tables can
    // still be written. That makes the query on the mappings below meaningful.
    appExec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON shopping_list_items BEGIN SELECT RAISE(ABORT, 'disk refused'); END"));
    panel->field()->setText(QStringLiteral("Kumquats"));
    QTest::keyClick(panel->field(), Qt::Key_Return);
    settleWrites(panel);
    EXPECT_EQ(panel->field()->text(), u"Kumquats");
    EXPECT_TRUE(panel->history().isEmpty());
    // The key is lower case although the text was typed with a capital. An empty result shows that
    // no aisle was learnt for an item that was never stored.
    const ResultSet mappings = await(db().customSelect(QStringLiteral("SELECT 1 FROM user_ingredient_mappings WHERE ingredient = 'kumquats'")));
    EXPECT_TRUE(mappings.isEmpty());
}

TEST_F(QuickAddPanel, EachListGetsItsOwnPanelAndAListTheUserMayNotEditClosesIt)
{
    quillmere::QuickAddPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    panel->addName(QStringLiteral("figs"));
    settleWrites(panel);
    ASSERT_EQ(panel->history().size(), 1);
    const QString other = QStringLiteral("list_other");
    addList(other, QStringLiteral("Other"));
    // Changing the list swaps the panel for one bound to the new list, so panel must not be used
    // after this and the new one is fetched from the screen. The record of the figs does not move
    // over.
    m_screen->controller().setCurrentList(other, QStringLiteral("Other"));
    settle();
    quillmere::QuickAddPanel* second = m_screen->quickAddPanel();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->listId(), other);
    EXPECT_TRUE(second->history().isEmpty());
    // This list can be ticked but not edited, so the screen drops the panel altogether and
    // quickAddPanel() becomes null.
    m_screen->controller().setCurrentList(kCheck, QStringLiteral("Flat share"));
    settle();
    EXPECT_EQ(m_screen->quickAddPanel(), nullptr);
    // Back on an editable list it stays closed until asked for again.
    m_screen->controller().setCurrentList(kDefault, QStringLiteral("Shopping List"));
    settle();
    EXPECT_EQ(m_screen->quickAddPanel(), nullptr);
    QTest::mouseClick(m_screen->quickAddPanel() ? nullptr : m_screen->header()->addField(), Qt::LeftButton);
    settle();
    ASSERT_NE(m_screen->quickAddPanel(), nullptr);
    QTest::mouseClick(m_screen->quickAddPanel()->closeButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(m_screen->quickAddPanel(), nullptr);
}

// The same kind of fixture for the wide view. At 1280 the screen has a desktop view with a
// built-in add field, so nothing has to be clicked open; the field only needs the focus before
// keys are sent.
class DesktopQuickAdd : public ShoppingAddTest {
public:
    ShoppingDesktopQuickAdd* openField()
    {
        ShoppingScreen* screen = openShopping(1280);
        if (!screen || !screen->desktopView())
            return nullptr;
        m_screen = screen;
        waitUntil([&] { return screen->controller().userMappings().contains(QStringLiteral("bread")); });
        settle();
        ShoppingDesktopQuickAdd* field = screen->desktopView()->quickAdd();
        field->field()->setFocus();
        return field;
    }
    void settleWrites(ShoppingDesktopQuickAdd* field)
    {
        waitUntil([&] { return field->pendingWrites() == 0; });
        settle();
    }
    ShoppingScreen* m_screen = nullptr;
};

TEST_F(DesktopQuickAdd, MilkGivesOneOptionAndEnterAddsExactlyWhatWasTyped)
{
    loadIndex();
    ShoppingDesktopQuickAdd* field = openField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->keycap()->label(), u"Enter");
    EXPECT_EQ(field->height(), ShoppingDesktopQuickAdd::kHeight);
    QTest::keyClicks(field->field(), QStringLiteral("Milk"));
    // The first option is always the typed text itself. An indexed ingredient that equals it when
    // case is ignored is left out, hence the loop from 1 that looks for a second milk.
    ASSERT_FALSE(field->options().isEmpty());
    EXPECT_EQ(field->options().front(), u"Milk");
    for (qsizetype i = 1; i < field->options().size(); ++i)
        EXPECT_NE(field->options().at(i).toLower(), u"milk");
    ASSERT_NE(field->popup(), nullptr);
    EXPECT_TRUE(field->popup()->isVisible());
    // The pop-up words its first row as an action, while the option behind it stays plain "Milk",
    // and that plain text is what gets stored.
    EXPECT_EQ(field->popup()->rowText(0), u"Add “Milk”");
    QTest::keyClick(field->field(), Qt::Key_Return);
    settleWrites(field);
    EXPECT_TRUE(rowsOf(kDefault).contains(QStringLiteral("Milk | dairy | -")));
    // The new name's aisle is learnt and the screen reloads its mappings.
    EXPECT_TRUE(waitUntil([&] { return m_screen->controller().userMappings().value(QStringLiteral("milk")) == u"dairy"; }));
    EXPECT_TRUE(field->field()->text().isEmpty());
    EXPECT_TRUE(field->field()->hasFocus());
    EXPECT_FALSE(field->popup()->isVisible());
}

TEST_F(DesktopQuickAdd, TheArrowsMoveTheHighlightAndTheChosenSuggestionIsAddedByItsNameAlone)
{
    loadIndex();
    ShoppingDesktopQuickAdd* field = openField();
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field->field(), QStringLiteral("2 cups flo"));
    const QStringList options = field->options();
    ASSERT_GE(options.size(), 2);
    EXPECT_LE(options.size(), ShoppingDesktopQuickAdd::kMaxOptions);
    EXPECT_EQ(options.front(), u"2 cups flo");
    EXPECT_EQ(field->highlighted(), 0);
    QTest::keyClick(field->field(), Qt::Key_Up);
    // Up on the first option stays there, and the ten Downs below stop at the last one: the
    // highlight is held at both ends and does not wrap round.
    EXPECT_EQ(field->highlighted(), 0);
    QTest::keyClick(field->field(), Qt::Key_Down);
    EXPECT_EQ(field->highlighted(), 1);
    EXPECT_EQ(field->popup()->highlighted(), 1);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(field->field(), Qt::Key_Down);
    EXPECT_EQ(field->highlighted(), options.size() - 1);
    QTest::keyClick(field->field(), Qt::Key_Up);
    const QString chosen = options.at(field->highlighted());
    QTest::keyClick(field->field(), Qt::Key_Return);
    settleWrites(field);
    // Reads the bare names, since the strings of rowsOf() also hold the aisle and could not be
    // compared for equality with the chosen option.
    const QStringList names = [&] {
        QStringList out;
        for (const ShoppingListItem& item : await(dao().getItemsForList(kDefault)))
            out.append(item.name);
        return out;
    }();
    EXPECT_TRUE(names.contains(chosen)) << chosen.toStdString();
    // Choosing a suggestion replaces the typed text, so neither that text nor its "2 cups" ends up
    // in the list.
    EXPECT_FALSE(names.contains(u"2 cups flo"));
}

TEST_F(DesktopQuickAdd, ThePopUpIsAtMost420By320AndAClickOnAnOptionAddsIt)
{
    loadIndex();
    ShoppingDesktopQuickAdd* field = openField();
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field->field(), QStringLiteral("ch"));
    ASSERT_NE(field->popup(), nullptr);
    EXPECT_LE(field->popup()->width(), ShoppingQuickAddPopup::kMaxWidth);
    EXPECT_LE(field->popup()->height(), ShoppingQuickAddPopup::kMaxHeight);
    // The field's lower edge is mapped into the window's coordinates, which the pop-up's geometry
    // uses as well; the pop-up starts 4 pixels below it.
    EXPECT_EQ(field->popup()->geometry().top(), field->mapTo(m_window.get(), QPoint(0, field->height())).y() + 4);
    ASSERT_GE(field->options().size(), 3);
    const QString third = field->options().at(2);
    QTest::mouseClick(field->popup(), Qt::LeftButton, {}, field->popup()->rowRect(2).center());
    settleWrites(field);
    // The added " |" marks the end of the name, so an item whose name merely begins with the
    // chosen one is not counted.
    EXPECT_EQ(rowsOf(kDefault).filter(third + QStringLiteral(" |")).size(), 1);
    // Blank text: no options, no pop-up.
    QTest::keyClicks(field->field(), QStringLiteral("   "));
    EXPECT_TRUE(field->options().isEmpty());
    EXPECT_FALSE(field->popup()->isVisible());
}

TEST_F(DesktopQuickAdd, ATickOnlyListAddsNothingFromEitherField)
{
    ShoppingDesktopQuickAdd* field = openField();
    ASSERT_NE(field, nullptr);
    m_screen->controller().setCurrentList(kCheck, QStringLiteral("Flat share"));
    settle();
    EXPECT_FALSE(field->isVisibleTo(m_screen));
    const QStringList before = rowsOf(kCheck);
    // Called directly because the hidden field cannot be typed into. The refusal has to come from
    // add() itself and not just from the field being out of sight.
    field->add(QStringLiteral("Biscuits"));
    settleWrites(field);
    EXPECT_EQ(rowsOf(kCheck), before);

    // The panel of a narrower window, made for that list by hand (the screen offers none there).
    quillmere::QuickAddPanel panel(*m_context, {kCheck, {}, {}, {}});
    panel.addName(QStringLiteral("Biscuits"));
    waitUntil([&] { return panel.pendingWrites() == 0; });
    settle();
    EXPECT_EQ(rowsOf(kCheck), before);
    EXPECT_TRUE(panel.history().isEmpty());
}

} // namespace quick_add_panel_test
