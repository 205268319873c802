/*
 * Drives the editor's ingredient list through its model, its view and the text field that stands
 * on the current line. The fixture shows a view in an active window over a model with three lines,
 * while a model tester watches the model's signals. Tests change the model or send keys, usually
 * call settle(), and then read the model's lines, the rows' rectangles or a rendered picture.
 * Moving lines by drop is tested on the model alone, without a window.
 */
#include "ui/screens/editor/ingredient_line_delegate.h"
#include "ui/screens/editor/ingredient_line_edit.h"
#include "ui/screens/editor/ingredient_lines_model.h"
#include "ui/screens/editor/ingredient_lines_view.h"

#include "../../theme_fixture.h"
#include "support/param_name.h"
#include "support/test_database.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPainter>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace quillmere::test {

namespace lines_view_test {

// Time stands still here, so ids made during a test cannot differ by the time alone; the paste
// test checks that they differ all the same.
class FixedClock final : public Clock {
public:
    qint64 nowMs() const override { return 1'765'800'000'000; }
};

// A heading between two ingredients, so that both kinds of row are present and the last row's
// place depends on the heading's height.
QList<EditorLine> threeLines()
{
    return {EditorLine(QStringLiteral("a"), QStringLiteral("2 cups flour")),
        EditorLine(QStringLiteral("b"), QStringLiteral("For the sauce"), true),
        EditorLine(QStringLiteral("c"), QStringLiteral("1 tsp salt"))};
}

QStringList idsOf(const IngredientLinesModel& model)
{
    QStringList ids;
    for (const EditorLine& line : model.lines())
        ids.append(line.id);
    return ids;
}

} // namespace lines_view_test

using lines_view_test::idsOf;
using lines_view_test::threeLines;

// The test class has the same name as the widget, which is why the widget is written
// quillmere::IngredientLinesView inside it.
class IngredientLinesView : public ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        model = std::make_unique<IngredientLinesModel>(m_ids);
        // Attached before the lines are set, so that first change is checked too. With Fatal, a
        // broken model rule ends the run at once.
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
            QAbstractItemModelTester::FailureReportingMode::Fatal);
        model->setLines(threeLines());
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // The window owns the view; the fixture keeps a plain pointer to it that is valid until
        // TearDown.
        view = new quillmere::IngredientLinesView(*model, window.get());
        layout->addWidget(view);
        // The stretch takes up the rest of the window's height, so the view is not pulled taller
        // than its rows and its height can be compared with their sum.
        layout->addStretch(1);
        window->resize(600, 800);
        window->show();
        window->activateWindow();
        // A field gets the keyboard focus only in an active window, and several tests check
        // hasFocus().
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        settle();
    }

    void TearDown() override
    {
        // The window goes first because its view still refers to the model, then the tester that
        // watches the model, and the model last.
        window.reset();
        tester.reset();
        model.reset();
        ThemedTest::TearDown();
    }

    // Closed fields go at the next turn of the event loop; count those still standing.
    int liveEditors() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return int(window->findChildren<IngredientLineEdit*>().size());
    }

    struct StackStep {
        const char* name;
        std::function<void()> change;
        // One height per row from the top down. A surplus row at the bottom has no entry here but
        // shows in the list's total height.
        QList<int> heights;
    };
    // Makes each change in turn; after each, the rows stand stacked from the top, each as tall
    // as given, and the list is as tall as them all.
    void expectStackedAfter(const QList<StackStep>& steps) const
    {
        for (const auto& [name, change, heights] : steps) {
            SCOPED_TRACE(name);
            change();
            settle();
            // Running sum of the heights so far: row 0 must start at 0, row 1 at the height of row
            // 0, and after the last row it is the height the list must have.
            int top = 0;
            for (int row = 0; row < heights.size(); ++row) {
                const QRect box = view->visualRect(model->index(row));
                EXPECT_EQ(box.top(), top) << "row " << row;
                EXPECT_EQ(box.height(), heights.at(row)) << "row " << row;
                top += heights.at(row);
            }
            EXPECT_EQ(view->height(), top);
        }
    }

    // The list as it paints over an opaque background.
    QImage picture(const QColor& background = Qt::white) const
    {
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        // Translucent paint blends with this fill, so a test that checks colours passes the
        // theme's own surface colour.
        image.fill(background);
        view->render(&image);
        return image;
    }

    // Declared before m_ids, which is built from it: members are constructed in the order they are
    // declared.
    lines_view_test::FixedClock m_clock;
    IdStamps m_ids{m_clock};
    std::unique_ptr<IngredientLinesModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<QWidget> window;
    quillmere::IngredientLinesView* view = nullptr;
};

struct DropCase {
    const char* name;
    int from;
    int to;
    QStringList expected;
};

class IngredientLinesDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(IngredientLinesDrop, MovesTheLineToTheSlotCountedBeforeItWasLifted)
{
    lines_view_test::FixedClock clock;
    IdStamps ids(clock);
    IngredientLinesModel model(ids);
    // Also checks that a move announces itself by the model's rules, and that a refused one leaves
    // the model consistent.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setLines(threeLines());
    const bool moved = model.moveLine(GetParam().from, GetParam().to);
    EXPECT_EQ(idsOf(model), GetParam().expected);
    // The return value must tell whether the order changed, so a drop in place and a slot out of
    // range both give false.
    EXPECT_EQ(moved, idsOf(model) != QStringList({"a", "b", "c"}));
}

// Row 1 stays put for slot 1 and for slot 2, the gaps right above and right below it; slot 3 puts
// b after c. Slot 9 does not exist, and the line is then left where it was rather than moved to
// the end.
INSTANTIATE_TEST_SUITE_P(IngredientLinesView, IngredientLinesDrop,
    ::testing::Values(DropCase{"FirstToTheEnd", 0, 3, {"b", "c", "a"}}, DropCase{"LastToTheTop", 2, 0, {"c", "a", "b"}},
        DropCase{"OntoItself", 1, 1, {"a", "b", "c"}}, DropCase{"RightBelowItself", 1, 2, {"a", "b", "c"}},
        DropCase{"MiddleDown", 1, 3, {"a", "c", "b"}}, DropCase{"OutOfRange", 0, 9, {"a", "b", "c"}}),
    ParamName());

TEST_F(IngredientLinesView, ShowsOneLiveFieldOnTheCurrentLineOnly)
{
    view->focusLine(0);
    settle();
    EXPECT_EQ(liveEditors(), 1);
    view->focusLine(2);
    settle();
    EXPECT_EQ(liveEditors(), 1);
    ASSERT_NE(view->liveEditor(), nullptr);
    EXPECT_EQ(view->liveEditor()->text(), u"1 tsp salt");
}

TEST_F(IngredientLinesView, TypingWritesEachKeystrokeToTheLine)
{
    view->focusLine(0);
    settle();
    // Neither Enter nor a change of focus follows, so typing alone must reach the model. The keys
    // land behind the old text, which shows that the cursor starts at its end.
    QTest::keyClicks(view->liveEditor(), QStringLiteral(" sifted"));
    EXPECT_EQ(model->lines().at(0).text, u"2 cups flour sifted");
}

TEST_F(IngredientLinesView, FocusAndCursorSurviveChangesAroundTheCurrentLine)
{
    view->focusLine(2);
    settle();
    IngredientLineEdit* edit = view->liveEditor();
    ASSERT_NE(edit, nullptr);
    // Inside the text, so a field made anew with its cursor at either end would be noticed.
    edit->setCursorPosition(3);
    // Becomes null when the field is deleted, so a new field with the same text cannot pass for
    // the old one.
    const QPointer<IngredientLineEdit> before(edit);

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes build on one another. Line c starts at row 2 and stays there when a line is
    // added at the end, moves up to row 1 when line a is removed, and to row 0 when b is moved
    // below it. The last change retypes the line added first.
    const std::vector<Change> changes{{"a line added at the end", [&] { model->addIngredient(); }},
        {"a line above removed", [&] { model->removeLine(0); }},
        {"a line moved above it", [&] { model->moveLine(0, 2); }},
        {"another line retyped", [&] { model->setLineText(model->rowCount() - 1, QStringLiteral("3 eggs")); }}};
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        settle();
        ASSERT_TRUE(before);
        EXPECT_EQ(view->liveEditor(), before.data());
        EXPECT_EQ(before->text(), u"1 tsp salt");
        EXPECT_TRUE(before->hasFocus());
        EXPECT_EQ(before->cursorPosition(), 3);
    }
}

// Enter in a line did nothing: the next ingredient had to be added with the button.
TEST_F(IngredientLinesView, EnterInALineAddsTheNextLineBelowItAndTypingGoesThere)
{
    view->focusLine(0);
    settle();
    ASSERT_NE(view->liveEditor(), nullptr);
    // Key_Return is the main key and Key_Enter, used further down, the one on the number pad; both
    // must add a line.
    QTest::keyClick(view->liveEditor(), Qt::Key_Return);
    settle();
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->lines().at(0).text, u"2 cups flour");
    EXPECT_TRUE(model->lines().at(1).text.isEmpty());
    EXPECT_FALSE(model->isHeader(1));
    ASSERT_NE(view->liveEditor(), nullptr);
    EXPECT_TRUE(view->liveEditor()->hasFocus());
    // Typed into whichever field is live now, which must be the one on the new row 1 and not the
    // one Enter was pressed in.
    QTest::keyClicks(view->liveEditor(), QStringLiteral("3 eggs"));
    QTest::keyClick(view->liveEditor(), Qt::Key_Enter);
    settle();
    QStringList texts;
    for (const EditorLine& line : model->lines())
        texts.append(line.text);
    // The second Enter leaves another empty line below 3 eggs, still above the heading.
    EXPECT_EQ(texts, QStringList({"2 cups flour", "3 eggs", "", "For the sauce", "1 tsp salt"}));
}

TEST_F(IngredientLinesView, PastedLinesSplitIntoNewLinesAfterTheFirst)
{
    view->focusLine(0);
    settle();
    IngredientLineEdit* edit = view->liveEditor();
    ASSERT_NE(edit, nullptr);
    // Emptied so that the first pasted line becomes the whole text of line a. That line is reused,
    // not replaced, and so keeps its id.
    edit->clear();
    // Six pieces between the line breaks, of which three count: the empty one, the one with a
    // single blank and the one after the last break are dropped. The carriage return and the outer
    // blanks are cut off.
    QApplication::clipboard()->setText(QStringLiteral("3 eggs\r\n\n  200 g sugar  \n \n1 pinch salt\n"));
    QTest::keySequence(edit, QKeySequence::Paste);
    settle();
    QStringList texts;
    for (const EditorLine& line : model->lines())
        texts.append(line.text);
    EXPECT_EQ(texts, QStringList({"3 eggs", "200 g sugar", "1 pinch salt", "For the sauce", "1 tsp salt"}));
    EXPECT_EQ(model->lines().at(0).id, u"a");
    const QStringList ids = idsOf(*model);
    // A set drops duplicates, so five entries mean that the two new lines got ids unlike each
    // other and unlike the three old ones.
    const QSet<QString> unique(ids.cbegin(), ids.cend());
    EXPECT_EQ(unique.size(), 5);
    // The cursor follows to the last pasted line.
    ASSERT_NE(view->liveEditor(), nullptr);
    EXPECT_EQ(view->liveEditor()->text(), u"1 pinch salt");
}

TEST_F(IngredientLinesView, APasteOfManyLinesArrivesAsOneInsertion)
{
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy edited(model.get(), &IngredientLinesModel::linesEdited);
    QStringList pasted{QStringLiteral("first")};
    // Every tenth line is blank, 12 of the 120, which leaves 108 new lines besides the first one.
    // Number 119 is among the blank ones, so the last line to arrive is 118.
    for (int i = 0; i < 120; ++i)
        pasted.append(i % 10 == 9 ? QStringLiteral("  ") : QStringLiteral("%1 g butter").arg(i));
    // The text goes to row 2, whose line takes the first piece; the count returned includes that
    // line, while the rows grow by 108 only.
    EXPECT_EQ(model->pasteLines(2, pasted.join(QLatin1Char('\n'))), 1 + 108);
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(model->rowCount(), 3 + 108);
    EXPECT_EQ(model->lines().at(2).text, u"first");
    EXPECT_EQ(model->lines().at(3).text, u"0 g butter");
    EXPECT_EQ(model->lines().last().text, u"118 g butter");
    // The line's own change and the insertion: two reports, not one per line.
    EXPECT_LE(edited.size(), 2);
    using Delegate = IngredientLineDelegate;
    // Read without settle(): the list must already have its new height when pasteLines returns.
    EXPECT_EQ(view->height(), Delegate::kHeadingHeight + (model->rowCount() - 1) * Delegate::kIngredientHeight);
}

TEST_F(IngredientLinesView, TheListIsAsTallAsItsRowsWithTheirLinkedRecipes)
{
    using Delegate = IngredientLineDelegate;
    // Lines a and c are ingredients and b is the heading.
    const int plain = 2 * Delegate::kIngredientHeight + Delegate::kHeadingHeight;
    EXPECT_EQ(view->height(), plain);
    IngredientLinksMap links;
    // Both recipes are linked to line c, so that one row must grow by two link heights.
    for (const char* title : {"Pie crust", "Custard"}) {
        Recipe linked;
        linked.id = QString::fromLatin1(title).toLower();
        linked.title = QString::fromLatin1(title);
        links.append(QStringLiteral("c"), RecipeLinkInfo{linked, 1.0});
    }
    model->setLinks(links);
    settle();
    EXPECT_EQ(view->height(), plain + 2 * Delegate::kLinkHeight);
    // An empty map takes the links away again, and the row must shrink back.
    model->setLinks({});
    settle();
    EXPECT_EQ(view->height(), plain);
}

TEST_F(IngredientLinesView, RowsStayStackedWhenTheyStopAndStartBeingAlike)
{
    // A list of plain lines lays its rows out as all alike; a heading or a linked recipe made
    // later must still push the rows below it down, and undoing them pull the rows back.
    using Delegate = IngredientLineDelegate;
    model->setLines({EditorLine(QStringLiteral("a"), QStringLiteral("2 cups flour")),
        EditorLine(QStringLiteral("b"), QStringLiteral("1 egg")), EditorLine(QStringLiteral("c"), QStringLiteral("salt"))});
    IngredientLinksMap oneLink;
    Recipe linked;
    linked.id = QStringLiteral("crust");
    linked.title = QStringLiteral("Pie crust");
    oneLink.append(QStringLiteral("c"), RecipeLinkInfo{linked, 1.0});
    // The changes add up: the linked recipe comes while the heading is still there, so the last
    // two rows are then both taller or shorter than a plain one for different reasons.
    expectStackedAfter({
        {"AllPlain", [] {}, {Delegate::kIngredientHeight, Delegate::kIngredientHeight, Delegate::kIngredientHeight}},
        {"AHeading", [&] { model->setHeading(1, true); },
            {Delegate::kIngredientHeight, Delegate::kHeadingHeight, Delegate::kIngredientHeight}},
        {"ALinkedRecipe", [&] { model->setLinks(oneLink); },
            {Delegate::kIngredientHeight, Delegate::kHeadingHeight, Delegate::kIngredientHeight + Delegate::kLinkHeight}},
        {"PlainAgain",
            [&] {
                // Heading and link go in the same step, after which the rows are alike again.
                model->setHeading(1, false);
                model->setLinks({});
            },
            {Delegate::kIngredientHeight, Delegate::kIngredientHeight, Delegate::kIngredientHeight}},
    });
}

TEST_F(IngredientLinesView, ALineAddedUnlikeTheOthersKeepsTheirHeights)
{
    // With a live field open the item view lays its rows out during the insertion itself,
    // before the list learns that its rows are no longer alike: that layout must not stand.
    using Delegate = IngredientLineDelegate;
    model->setLines({EditorLine(QStringLiteral("a"), QStringLiteral("2 cups flour")),
        EditorLine(QStringLiteral("b"), QStringLiteral("1 egg"))});
    view->focusLine(0);
    settle();
    // The heading stays at row 2 when an ingredient is added behind it, so removing row 2 leaves
    // three plain rows and the last one must move up.
    expectStackedAfter({
        {"HeadingAtTheEnd", [&] { model->addHeading(); },
            {Delegate::kIngredientHeight, Delegate::kIngredientHeight, Delegate::kHeadingHeight}},
        {"IngredientAfterIt", [&] { model->addIngredient(); },
            {Delegate::kIngredientHeight, Delegate::kIngredientHeight, Delegate::kHeadingHeight,
                Delegate::kIngredientHeight}},
        {"HeadingRemoved", [&] { model->removeLine(2); },
            {Delegate::kIngredientHeight, Delegate::kIngredientHeight, Delegate::kIngredientHeight}},
    });
}

TEST_F(IngredientLinesView, AlikeRowsPaintAsTheItemViewPaintsThem)
{
    // Alike rows are painted by the list itself; a heading below them hands the painting back
    // to the item view. The rows above the heading must look the same either way, also when
    // only part of the list is asked, starting inside a row.
    const QList<EditorLine> plain = {EditorLine(QStringLiteral("a"), QStringLiteral("2 cups flour")),
        EditorLine(QStringLiteral("b"), QStringLiteral("1 egg")), EditorLine(QStringLiteral("c"), QString()),
        EditorLine(QStringLiteral("d"), QStringLiteral("3 œufs, beurre à volonté"))};
    const int rowsHeight = int(plain.size()) * IngredientLineDelegate::kIngredientHeight;
    // The area is painted at its own place in an image of the full size, so a part can be compared
    // with the whole pixel by pixel.
    const auto rendered = [&](const QRect& area) {
        QImage image(view->width(), rowsHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        view->render(&image, area.topLeft(), QRegion(area));
        return image;
    };
    const QRect whole(0, 0, view->width(), rowsHeight);
    // Starts 17 pixels below the top of row 1, so the painting has to begin with a row that is cut
    // off.
    const QRect fromInsideARow(0, IngredientLineDelegate::kIngredientHeight + 17, view->width(), 70);

    model->setLines(plain);
    settle();
    const QImage alikeWhole = rendered(whole);
    const QImage alikePart = rendered(fromInsideARow);
    // The heading lies below rowsHeight and so outside the image; it is there for its effect on
    // how the four rows above are painted.
    model->setLines(plain + QList<EditorLine>{EditorLine(QStringLiteral("e"), QStringLiteral("For the sauce"), true)});
    settle();
    EXPECT_EQ(rendered(whole), alikeWhole);
    EXPECT_EQ(rendered(fromInsideARow), alikePart);
    // Compares the part with the whole as well: two parts shifted by the same amount would still
    // equal each other.
    EXPECT_EQ(alikePart.copy(fromInsideARow), alikeWhole.copy(fromInsideARow));
}

TEST_F(IngredientLinesView, PaintedRowsFollowTheirTextAndTheTheme)
{
    apply(AppColorTheme::quillmere, ThemeMode::light);
    // The live field stays on the first line; the last one is painted.
    view->focusLine(0);
    settle();
    const QImage first = picture();
    model->setLineText(2, QStringLiteral("3 cups rye flour"));
    settle();
    EXPECT_NE(picture(), first);
    // The old text must bring back the very same picture, with nothing left over from the longer
    // one.
    model->setLineText(2, QStringLiteral("1 tsp salt"));
    settle();
    EXPECT_EQ(picture(), first);

    // The last line's field outline, halfway along its top edge, in each theme's outline colour.
    const QRect field = IngredientLineDelegate::fieldRect(view->visualRect(model->index(2)), false);
    const QPoint edge(field.center().x(), field.top());
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        SCOPED_TRACE(int(mode));
        apply(AppColorTheme::quillmere, mode);
        settle();
        const std::optional<ThemeData> theme = themeOf(view);
        ASSERT_TRUE(theme);
        const QColor surface = theme->colorScheme.surface;
        // The expected colour is mixed by painting the outline over the surface in the same image
        // format, so a translucent outline and its rounding come out as in the picture.
        QImage expected(1, 1, QImage::Format_ARGB32_Premultiplied);
        expected.fill(surface);
        // The temporary painter ends with this statement, so the pixel is finished before it is
        // read.
        QPainter(&expected).fillRect(0, 0, 1, 1, theme->colorScheme.outlineVariant);
        EXPECT_EQ(picture(surface).pixelColor(edge), expected.pixelColor(0, 0));
    }
}

TEST_F(IngredientLinesView, PaintsTheLastCharacterOfALineInAnyScript)
{
    // Plain Latin text is drawn past the text engine; the rest still goes through it. Either
    // way a row must show its every character, so cutting the last one changes the picture.
    const struct {
        const char* name;
        QString text;
        bool showsItsEnd = true;
    } cases[] = {
        {"plain_latin", QStringLiteral("2 cups flour (sifted)")},
        {"latin_accents", QStringLiteral("3 œufs, beurre noisette à volonté")},
        {"punctuation_beyond_latin", QStringLiteral("2–3 cloves garlic…")},
        {"right_to_left", QStringLiteral("200 g תמרים")},
        {"combining_mark", QStringLiteral("1 cafe\u0301")},
        // Too long for the field: both end in the same ellipsis.
        {"elided", QStringLiteral("1 tsp salt ").repeated(12) + QStringLiteral("end"), false},
    };
    for (const auto& [name, text, showsItsEnd] : cases) {
        SCOPED_TRACE(name);
        model->setLineText(2, text);
        settle();
        const QImage whole = picture();
        // Cuts one UTF-16 unit from the end of the stored text. In the combining mark case that is
        // the accent alone, leaving a plain e; in the right-to-left case it is the letter at the
        // left end of the word.
        model->setLineText(2, text.chopped(1));
        settle();
        // The elided text has 12 times 11 characters plus 3, 135 in all; its end lies behind the
        // ellipsis, so cutting it must not change the picture.
        EXPECT_EQ(picture() != whole, showsItsEnd);
    }
}

TEST_F(IngredientLinesView, SortModeDropsTheFieldAndSizesTheBoxToTheWindow)
{
    view->focusLine(0);
    settle();
    view->setSortMode(true);
    settle();
    EXPECT_EQ(liveEditors(), 0);
    EXPECT_EQ(view->height(), quillmere::IngredientLinesView::sortBoxHeight(800));
    // The three values fit 60 percent of the window's height held between 280 and 620: 800 gives
    // 480, while 300 and 1200 would give 180 and 720.
    for (const auto& [windowHeight, box] : std::vector<std::pair<int, int>>{{300, 280}, {800, 480}, {1200, 620}}) {
        SCOPED_TRACE(windowHeight);
        EXPECT_EQ(quillmere::IngredientLinesView::sortBoxHeight(windowHeight), box);
    }
    view->setSortMode(false);
    settle();
    // The field comes back by itself when sort mode ends, without another focusLine().
    EXPECT_EQ(liveEditors(), 1);
}

TEST_F(IngredientLinesView, MenuOffersLinkingOnlyForAStoredRecipesIngredients)
{
    auto names = [&](int row) {
        // The test owns the menu it asked for and deletes it after reading the names.
        std::unique_ptr<QMenu> menu(view->makeMenu(row));
        QStringList list;
        for (QAction* action : menu->actions())
            list.append(action->objectName());
        return list;
    };
    EXPECT_EQ(names(0), QStringList({"make_header", "sort_order", "delete"}));
    view->setLinkingEnabled(true);
    EXPECT_EQ(names(0), QStringList({"link_recipe", "make_header", "sort_order", "delete"}));
    // Row 1 is the heading: it gets no link entry even with linking enabled, and is offered the
    // way back to an ingredient.
    EXPECT_EQ(names(1), QStringList({"make_ingredient", "sort_order", "delete"}));
}

TEST_F(IngredientLinesView, MakingALineAHeadingKeepsItsTextAndGivesItAHeadingField)
{
    view->focusLine(0);
    settle();
    std::unique_ptr<QMenu> menu(view->makeMenu(0));
    // Triggers the action directly, without opening the menu, which would wait for input.
    menu->findChild<QAction*>(QStringLiteral("make_header"))->trigger();
    settle();
    EXPECT_TRUE(model->lines().at(0).isHeader);
    EXPECT_EQ(model->lines().at(0).text, u"2 cups flour");
    // Asked for again after the change, since turning the line into a heading may have put a new
    // field in place of the old one.
    ASSERT_NE(view->liveEditor(), nullptr);
    EXPECT_TRUE(view->liveEditor()->property("ingredientHeading").toBool());
}

} // namespace quillmere::test
