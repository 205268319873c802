// The text mode's layout places, hits and paints its text exactly as the rich-text layout does
// with the same line height, after every kind of edit, although it lays out only what an edit
// touched.
#include "ui/widgets/recipe_edit_instructions/line_height_text_layout.h"

#include "support/param_name.h"
#include "ui/widgets/recipe_edit_instructions/bulk_steps_box.h"
#include "ui/widgets/recipe_edit_instructions/growing_text_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <functional>
#include <memory>

using namespace quillmere;

namespace line_height_text_layout_test {

// A paragraph that wraps, a heading, blank blocks, a line break inside a block and a last line.
const QString kText = QStringLiteral(
    "Whisk the crème fraîche with the sugar until it holds soft peaks, then fold in the zest of two lemons "
    "and leave it to rest.\n\n# Sauce\n\nSimmer\u2028the onions\n\n\nServe");

// A shown window with one field, built with the bulk box's own minimum lines and line height so
// that tests can send it real key events. The window is the field's Qt parent and deletes it, so
// the raw pointer is valid for as long as this object lives.
struct BulkField {
    BulkField()
    {
        // No layout manages the window, so the field keeps the width of 400 set below, and that
        // width decides where the text wraps.
        window.resize(420, 600);
        field = new GrowingTextField(BulkStepsBox::kMinLines, BulkStepsBox::kLineHeight, &window);
        field->resize(400, 300);
        field->setText(kText);
        window.show();
        field->setFocus();
    }

    // Without an anchor both calls use the same position and nothing is selected. With one, the
    // first call sets both ends and the second moves only the position, so (145, 50) selects 50 to
    // 145.
    void placeCursor(int position, int anchor = -1)
    {
        // textCursor() hands out a copy, so the move takes effect only through setTextCursor().
        QTextCursor cursor = field->textCursor();
        cursor.setPosition(anchor < 0 ? position : anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        field->setTextCursor(cursor);
    }

    QWidget window;
    GrowingTextField* field = nullptr;
};

// The same text with the same formats, page and fonts, laid out by the rich-text layout.
std::unique_ptr<QTextDocument> richTextCopy(const QTextDocument& document)
{
    // The clone does not take over the field's layout, so asking it for one creates Qt's rich-text
    // layout.
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setDefaultFont(document.defaultFont());
    copy->setDefaultTextOption(document.defaultTextOption());
    copy->setDocumentMargin(document.documentMargin());
    QTextCursor all(copy.get());
    all.select(QTextCursor::Document);
    // The copy takes the first block's format for its whole text, which gives every block the same
    // line height, including those an edit has just made.
    all.setBlockFormat(document.firstBlock().blockFormat());
    // The page width sets the wrapping, so a field narrowed by an edit is compared at its new
    // width.
    copy->setPageSize(document.pageSize());
    return copy;
}

// Returns readable mismatches, or an empty list when both layouts agree. Blocks are paired one to
// one, so differing block counts end the comparison at once.
QStringList differences(QTextDocument& ours, QTextDocument& theirs)
{
    QStringList found;
    // Plain numbers must match exactly, while Qt's == for QRectF tolerates tiny rounding
    // differences.
    const auto differ = [&found](const QString& what, const auto& a, const auto& b) {
        if (a == b)
            return;
        QString text;
        QDebug(&text).nospace() << what << ": " << a << " vs " << b;
        found.append(text);
    };
    const QAbstractTextDocumentLayout* a = ours.documentLayout();
    const QAbstractTextDocumentLayout* b = theirs.documentLayout();
    if (ours.blockCount() != theirs.blockCount())
        return {QStringLiteral("block counts %1 vs %2").arg(ours.blockCount()).arg(theirs.blockCount())};
    differ(QStringLiteral("document height"), a->documentSize().height(), b->documentSize().height());
    for (QTextBlock x = ours.begin(), y = theirs.begin(); x.isValid(); x = x.next(), y = y.next()) {
        const QString block = QStringLiteral("block %1").arg(x.blockNumber());
        differ(block, a->blockBoundingRect(x), b->blockBoundingRect(y));
        // With unequal line counts, lineAt() could be asked for a line that one side lacks, so
        // only this block's lines are skipped.
        if (x.layout()->lineCount() != y.layout()->lineCount()) {
            found.append(block + QStringLiteral(" line count"));
            continue;
        }
        for (int i = 0; i < x.layout()->lineCount(); ++i) {
            const QTextLine one = x.layout()->lineAt(i);
            const QTextLine other = y.layout()->lineAt(i);
            differ(block + QStringLiteral(" line %1").arg(i), one.rect(), other.rect());
            differ(block + QStringLiteral(" line %1 start").arg(i), one.textStart(), other.textStart());
        }
    }
    // Every point of the page: on lines, between lines and blocks, beside and below the text.
    const qreal width = b->documentSize().width();
    // Starts above the page and ends below it. Steps of 1.5 hit a line of text at several heights,
    // and the x values run from left of the page to right of it.
    for (qreal y = -4; y < b->documentSize().height() + 8; y += 1.5) {
        for (const qreal x : {-3.0, 1.0, 9.5, 60.0, 210.0, width - 1, width + 6}) {
            // Off the text a fuzzy hit gives the nearest position and an exact hit gives -1, so
            // both answers are compared.
            for (const Qt::HitTestAccuracy accuracy : {Qt::FuzzyHit, Qt::ExactHit}) {
                differ(QStringLiteral("hit at %1,%2 (%3)").arg(x).arg(y).arg(int(accuracy)),
                    a->hitTest(QPointF(x, y), accuracy), b->hitTest(QPointF(x, y), accuracy));
            }
        }
    }
    // One misplaced line can make a great many hits differ. The first eight entries keep the
    // failure readable, and size and line mismatches come first because they were found first.
    return found.mid(0, 8);
}

// Renders the document into an image that can be compared pixel by pixel. The selection's cursor
// must belong to the document being drawn, so it is built here from plain positions. A null clip
// means no clipping.
QImage painted(QTextDocument& document, int selectionStart, int selectionEnd, int cursor, const QRectF& clip)
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.cursorPosition = cursor;
    context.clip = clip;
    QAbstractTextDocumentLayout::Selection selection;
    selection.cursor = QTextCursor(&document);
    selection.cursor.setPosition(selectionStart);
    selection.cursor.setPosition(selectionEnd, QTextCursor::KeepAnchor);
    selection.format.setBackground(QColor(0x33, 0x66, 0xcc));
    selection.format.setForeground(Qt::white);
    context.selections = {selection};
    // The image follows the layout's own size, so layouts of different size give unequal images.
    // The extra 8 pixels catch paint that runs past the right or bottom edge.
    QImage image(document.documentLayout()->documentSize().toSize() + QSize(8, 8), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would make the comparison random.
    image.fill(Qt::white);
    QPainter painter(&image);
    document.documentLayout()->draw(&painter, context);
    return image;
}

struct LayoutEdit {
    const char* name;
    std::function<void(BulkField&)> edit;
};

class LineHeightLayoutEdit : public ::testing::TestWithParam<LayoutEdit> {};

TEST_P(LineHeightLayoutEdit, LaysOutAsTheRichTextLayoutDoes)
{
    BulkField f;
    // If the field used the rich-text layout itself, the comparison would pass without testing
    // anything.
    ASSERT_NE(qobject_cast<LineHeightTextLayout*>(f.field->document()->documentLayout()), nullptr);
    GetParam().edit(f);
    QTextDocument* ours = f.field->document();
    // Cloned after the edit, so this side is laid out from scratch while the field's layout has
    // lived through each change.
    const std::unique_ptr<QTextDocument> theirs = richTextCopy(*ours);
    ASSERT_EQ(theirs->toRawText(), ours->toRawText());

    EXPECT_EQ(differences(*ours, *theirs), QStringList());
    // The same pixels: a selection across blocks, the cursor, and a clip through the middle.
    const int end = ours->characterCount() - 1;
    const QRectF clip(0, 40, 300, 90);
    // In the loaded text the selection ends just before the last letter of "onions", and the
    // cursor stands after "Ser" in "Serve".
    EXPECT_EQ(painted(*ours, 20, end - 9, end - 2, {}), painted(*theirs, 20, end - 9, end - 2, {}));
    EXPECT_EQ(painted(*ours, 3, 140, 150, clip), painted(*theirs, 3, 140, 150, clip));
}

// Each case starts from a fresh field with the loaded text, and the edits go through the field
// just as a user's would.
INSTANTIATE_TEST_SUITE_P(LineHeightTextLayout, LineHeightLayoutEdit,
    ::testing::Values(
        LayoutEdit {"AsLoaded", [](BulkField&) {}},
        LayoutEdit {"ALetterTypedMidBlock", [](BulkField& f) {
            f.placeCursor(40);
            QTest::keyClick(f.field, Qt::Key_X);
        }},
        LayoutEdit {"TypingUntilAHeadingWraps", [](BulkField& f) {
            // Five past the start of "Sauce" is the end of the heading, so the typing lengthens it
            // until it wraps and pushes down the blocks below.
            f.placeCursor(int(kText.indexOf(QStringLiteral("Sauce")) + 5));
            QTest::keyClicks(f.field, QStringLiteral(" with butter, shallots, white wine and a bay leaf, reduced"));
        }},
        LayoutEdit {"ReturnSplitsABlock", [](BulkField& f) {
            // Position 60 is inside "peaks": two returns leave "p", an empty block and "eaks".
            f.placeCursor(60);
            QTest::keyClick(f.field, Qt::Key_Return);
            QTest::keyClick(f.field, Qt::Key_Return);
        }},
        LayoutEdit {"BackspaceJoinsBlocks", [](BulkField& f) {
            // The first Backspace removes the blank block above the heading, the second joins the
            // heading to the opening paragraph.
            f.placeCursor(int(kText.indexOf(QStringLiteral("# Sauce"))));
            QTest::keyClick(f.field, Qt::Key_Backspace);
            QTest::keyClick(f.field, Qt::Key_Backspace);
        }},
        LayoutEdit {"ASelectionAcrossBlocksDeleted", [](BulkField& f) {
            // Deletes from inside "holds" up to "onions", so five blocks collapse into one.
            f.placeCursor(int(kText.indexOf(QStringLiteral("onions"))), 50);
            QTest::keyClick(f.field, Qt::Key_Delete);
        }},
        LayoutEdit {"LinesPasted", [](BulkField& f) {
            QApplication::clipboard()->setText(QStringLiteral("Rest\n\n# Dough\n\nKnead for ten minutes until smooth and elastic, "
                                                              "then cover and leave somewhere warm"));
            f.placeCursor(10);
            f.field->paste();
        }},
        LayoutEdit {"EditsUndoneAndRedone", [](BulkField& f) {
            f.placeCursor(30);
            QTest::keyClick(f.field, Qt::Key_Return);
            QTest::keyClicks(f.field, QStringLiteral("and a pinch of salt, stirred in well before the rest of it"));
            f.field->undo();
            f.field->redo();
            f.field->undo();
            f.field->undo();
        }},
        LayoutEdit {"ANarrowerField", [](BulkField& f) {
            // The letter comes first, so the new width meets a layout that has already been
            // updated by an edit.
            f.placeCursor(12);
            QTest::keyClick(f.field, Qt::Key_Y);
            f.field->resize(230, f.field->height());
        }},
        LayoutEdit {"ALargerFont", [](BulkField& f) {
            QFont font = f.field->font();
            font.setPointSizeF(font.pointSizeF() * 1.7);
            // The text stays the same but the line sizes do not, so measurements taken with the
            // old font no longer hold.
            f.field->setFont(font);
        }},
        LayoutEdit {"ANewText", [](BulkField& f) { f.field->setText(QStringLiteral("Boil water\n\nSalt it")); }}),
    test::ParamName());

// An edit that adds lines above moves the cursor and the hits of every later block with it.
TEST(LineHeightTextLayout, LinesAddedAboveMoveTheCursorAndHitsBelow)
{
    BulkField f;
    QTextDocument* document = f.field->document();
    const QAbstractTextDocumentLayout* layout = document->documentLayout();
    // A QTextBlock follows its block through edits elsewhere, so position() gives the new place
    // after the typing.
    const QTextBlock last = document->lastBlock();
    // The block before the last is blank and one line high, so the distance between the two tops
    // is one line step.
    const qreal lineStep = layout->blockBoundingRect(last).top() - layout->blockBoundingRect(last.previous()).top();
    const QRectF before = layout->blockBoundingRect(last);
    const int heightBefore = f.field->height();
    const QTextBlock heading = document->findBlock(int(kText.indexOf(QStringLiteral("# Sauce"))));
    ASSERT_EQ(heading.layout()->lineCount(), 1);

    f.placeCursor(int(kText.indexOf(QStringLiteral("# Sauce")) + 7));
    QTest::keyClicks(f.field, QStringLiteral(" with butter, shallots, white wine and a bay leaf, reduced by half"));
    const int added = heading.layout()->lineCount() - 1;
    // Without an added line the checks below would compare unmoved positions.
    ASSERT_GE(added, 1);

    const QRectF after = layout->blockBoundingRect(last);
    EXPECT_DOUBLE_EQ(after.top() - before.top(), added * lineStep);
    // Widget heights are whole pixels, hence the tolerance.
    EXPECT_NEAR(f.field->height() - heightBefore, added * lineStep, 1.0);
    QTextCursor atLast(document);
    atLast.setPosition(last.position() + 2);
    const QRect cursor = f.field->cursorRect(atLast);
    EXPECT_NEAR(cursor.top(), after.top(), 1.0);
    // Hitting the middle of the painted cursor must lead back to the position it was drawn for.
    EXPECT_EQ(f.field->cursorForPosition(cursor.center()).position(), last.position() + 2);
}

} // namespace line_height_text_layout_test
