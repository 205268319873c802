/*
 * Drives the rows of the instructions editor as a user would and checks both what the cards show
 * and what the editor's list of steps holds. A test loads rows into a harness, takes cards by
 * index and acts on them through their fields, menus, photo sheets or signals. Effects that arrive
 * later are awaited with settle() or waitUntil() before they are read. Photo sheets are looked up
 * as children of the harness window, and a driver object answers the file dialog. The last test
 * covers the dashed add button and when it redraws its outline.
 */
#include "ui/widgets/recipe_edit_instructions/step_card.h"

#include "support/data_paths.h"
#include "support/file_dialog_driver.h"
#include "support/step_editor_harness.h"
#include "support/test_database.h"
#include "theme/app_theme.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/context_menu_entry.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/recipe_edit_instructions/dashed_add_button.h"
#include "ui/widgets/recipe_edit_instructions/growing_text_field.h"
#include "ui/widgets/recipe_edit_instructions/instructions_editor.h"
#include "ui/widgets/recipe_edit_instructions/step_card_list.h"
#include "ui/widgets/touch_row.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace quillmere;
using namespace quillmere::test;

namespace step_card_test {

QString picture()
{
    return testDataDir() + QStringLiteral("/services/images/data/picks/quadrants_1200x900.jpg");
}

// A divider becomes "---", so one list comparison checks labels, order and the divider's place.
QStringList menuLabels(AppContextMenu* menu)
{
    QStringList labels;
    for (ContextMenuEntry* entry : menu->entries())
        labels.append(entry->kind() == ContextMenuEntryKind::divider ? QStringLiteral("---") : entry->text());
    return labels;
}

// Collects object names rather than visible texts, in the order findChildren() meets the rows, so
// the expected lists fix that order too.
QStringList sheetRows(AdaptiveSheet* sheet)
{
    QStringList rows;
    for (TouchRow* row : sheet->findChildren<TouchRow*>())
        rows.append(row->objectName());
    return rows;
}

TEST(StepCard, TheEchoOfTypingKeepsTheCursorAndFocus)
{
    StepEditorHarness h;
    h.load({stepRow("a", "Whisk the eggs"), stepRow("b", "Fold in the flour")});
    h.window->activateWindow();
    GrowingTextField* field = h.card(0)->stepField();
    field->setFocus();
    QTextCursor cursor = field->textCursor();
    // Position 6 lies between "Whisk " and "the", so the typing lands in the middle of the text,
    // where a reset cursor would show.
    cursor.setPosition(6);
    field->setTextCursor(cursor);
    QTest::keyClicks(field, QStringLiteral("well "));
    EXPECT_EQ(h.editor->steps().at(0).text, QStringLiteral("Whisk well the eggs"));
    // A rebuild of every card (another row duplicated) shows the same text again.
    emit h.card(1)->duplicateChosen();
    ASSERT_EQ(h.editor->steps().size(), 3);
    // The same widget must still be there: a new field with equal text would have lost the cursor
    // and focus.
    EXPECT_EQ(h.card(0)->stepField(), field);
    // Started at 6 and moved on by the five characters of "well ".
    EXPECT_EQ(field->textCursor().position(), 11);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Whisk well the eggs"));
}

TEST(StepCard, AChangedRowFromOutsideReplacesTheText)
{
    StepEditorHarness h;
    h.load({stepRow("a", "Whisk the eggs"), headingRow("h", "Sauce")});
    // The ids match those of the first load, so these are the same rows with new words, and the
    // outside text must win over what the fields show.
    h.load({stepRow("a", "Beat the eggs"), headingRow("h", "Dressing")});
    EXPECT_EQ(h.card(0)->stepField()->toPlainText(), QStringLiteral("Beat the eggs"));
    EXPECT_EQ(h.card(1)->headingField()->text(), QStringLiteral("Dressing"));
}

TEST(StepCard, TheFacesOfAStepAndAHeading)
{
    StepEditorHarness h;
    h.load({stepRow("a", ""), headingRow("h", "")});
    StepCard* step = h.card(0);
    StepCard* heading = h.card(1);
    EXPECT_TRUE(step->stepField()->isVisible());
    EXPECT_TRUE(step->photoSpot()->isVisible());
    EXPECT_EQ(step->stepField()->placeholderText(), QStringLiteral("Enter instruction..."));
    EXPECT_EQ(step->photoSpot()->size(), QSize(32, 32));
    EXPECT_TRUE(heading->headingField()->isVisible());
    EXPECT_FALSE(heading->photoSpot()->isVisible());
    EXPECT_EQ(heading->headingField()->placeholderText(), QStringLiteral("Header"));
    EXPECT_TRUE(heading->headingField()->font().bold());
    // The selection face shows the hint of an empty row.
    h.editor->startSelection(QStringLiteral("a"));
    EXPECT_EQ(step->selectionText()->text(), QStringLiteral("Enter instruction..."));
    EXPECT_EQ(heading->selectionText()->text(), QStringLiteral("Header"));
    EXPECT_FALSE(step->stepField()->isVisible());
}

TEST(StepCard, AStepGrowsWithItsText)
{
    StepEditorHarness h;
    h.load({stepRow("a", "Short")});
    // Measured before typing, so the test needs only a taller card and no exact height that would
    // depend on the font.
    const int oneLine = h.card(0)->height();
    QTest::keyClicks(h.card(0)->stepField(), QStringLiteral(" and then"));
    QTest::keyClick(h.card(0)->stepField(), Qt::Key_Return);
    QTest::keyClicks(h.card(0)->stepField(), QStringLiteral("a second line"));
    settle();
    EXPECT_GT(h.card(0)->height(), oneLine);
}

TEST(StepCard, MenusOfferTheirEntriesInOrder)
{
    StepEditorHarness h;
    h.load({stepRow("a", "Mix"), headingRow("h", "Sauce")});
    // Keyed by card index: 0 is the step, 1 the heading, which has no photo entry.
    const std::pair<int, QStringList> cases[] = {
        {0, {"Convert to section", "Add Photo", "Duplicate", "---", "Delete"}},
        {1, {"Convert to step", "Duplicate", "---", "Delete"}},
    };
    for (const auto& [index, labels] : cases) {
        SCOPED_TRACE(index);
        AppContextMenu* menu = h.card(index)->openMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menuLabels(menu), labels);
        // Closed before the next round opens the other card's menu.
        menu->dismiss();
        settle();
    }
}

TEST(StepCard, ConvertingDropsThePhotoAndConvertingBackDoesNotRestoreIt)
{
    StepEditorHarness h;
    h.load({stepRow("a", "Mix", picture())});
    AppContextMenu* menu = h.card(0)->openMenu();
    // Entry 0 converts in both directions: it reads "Convert to section" on a step and "Convert to
    // step" on a heading.
    menu->choose(0);
    settle();
    ASSERT_TRUE(h.editor->steps().at(0).isHeader);
    EXPECT_FALSE(h.editor->steps().at(0).imagePath.has_value());
    EXPECT_EQ(h.card(0)->face(), StepCard::Face::heading);
    // The labels depend on the row's kind, so the menu is opened anew after the conversion.
    menu = h.card(0)->openMenu();
    menu->choose(0);
    settle();
    EXPECT_FALSE(h.editor->steps().at(0).isHeader);
    // The path was cleared by the first conversion and is not kept anywhere for the way back.
    EXPECT_FALSE(h.editor->steps().at(0).imagePath.has_value());
    EXPECT_EQ(h.card(0)->face(), StepCard::Face::step);
}

TEST(StepCard, DuplicateInsertsACopyRightBelow)
{
    StepEditorHarness h;
    h.load({stepRow("a", "Mix", picture()), stepRow("b", "Bake")});
    AppContextMenu* menu = h.card(0)->openMenu();
    // Entries count from 0, so 2 is "Duplicate", after the convert and photo entries.
    menu->choose(2);
    settle();
    ASSERT_EQ(h.editor->steps().size(), 3);
    const EditableStep& copy = h.editor->steps().at(1);
    // The copy gets an id of its own while text and photo path carry over, and "b" moves from
    // index 1 to 2.
    EXPECT_EQ(copy.id, QStringLiteral("step_1765800000000000"));
    EXPECT_EQ(copy.text, QStringLiteral("Mix"));
    EXPECT_EQ(copy.imagePath, std::optional<QString>(picture()));
    EXPECT_EQ(h.editor->steps().at(2).id, QStringLiteral("b"));
}

TEST(StepCard, ThePhotoSpotShowsTheThumbnailOnlyWhileTheFileExists)
{
    StepEditorHarness h;
    // The lambda runs at once and passes the picture's bytes on. If the file can't be opened they
    // are empty, and the wait for a thumbnail below fails.
    const QString copied = h.file(QStringLiteral("step.jpg"), [] {
        QFile file(picture());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }());
    const QString missing = QDir::temp().filePath(QStringLiteral("quillmere_gone_step_photo.jpg"));
    h.load({stepRow("a", "With photo", copied), stepRow("b", "Missing", missing), stepRow("c", "None")});
    // The thumbnail may appear some time after load(), so the first card is awaited before the
    // other two are checked for having none.
    ASSERT_TRUE(waitUntil([&] { return h.card(0)->showsThumbnail(); }));
    EXPECT_FALSE(h.card(1)->showsThumbnail());
    EXPECT_FALSE(h.card(2)->showsThumbnail());
    // "Remove image" is offered whenever a path is set, even for a missing file.
    const std::pair<int, QStringList> sheets[] = {
        {0, {"removeImage", "chooseFromGallery"}},
        {1, {"removeImage", "chooseFromGallery"}},
        {2, {"chooseFromGallery"}},
    };
    for (const auto& [index, rows] : sheets) {
        SCOPED_TRACE(index);
        QTest::mouseClick(h.card(index)->photoSpot(), Qt::LeftButton);
        auto* sheet = h.window->findChild<AdaptiveSheet*>();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheetRows(sheet), rows);
        sheet->finish();
        // findChild() returns the first match, so a finished sheet left in the window could be
        // taken for the next card's.
        delete sheet;
    }
}

TEST(StepCard, RemoveImageClearsThePhoto)
{
    StepEditorHarness h;
    // Nothing has to exist at this path: removing works on the row's path, not on the file.
    h.load({stepRow("a", "Mix", QStringLiteral("/photos/gone.jpg"))});
    h.card(0)->openPhotoSheet();
    auto* sheet = h.window->findChild<AdaptiveSheet*>();
    ASSERT_NE(sheet, nullptr);
    sheet->findChild<TouchRow*>(QStringLiteral("removeImage"))->click();
    settle();
    EXPECT_FALSE(h.editor->steps().at(0).imagePath.has_value());
}

TEST(StepCard, ChoosingFromTheGalleryGivesTheRowThePickedPicture)
{
    StepEditorHarness h;
    h.load({stepRow("a", "Mix")});
    // Created before the row is clicked, so it is in place when the dialog opens.
    FileDialogDriver user(picture());
    h.card(0)->openPhotoSheet();
    auto* sheet = h.window->findChild<AdaptiveSheet*>();
    ASSERT_NE(sheet, nullptr);
    sheet->findChild<TouchRow*>(QStringLiteral("chooseFromGallery"))->click();
    // The click returns before the row has its picture, so the path is awaited.
    ASSERT_TRUE(waitUntil([&] { return h.editor->steps().at(0).imagePath.has_value(); }));
    const QString path = *h.editor->steps().at(0).imagePath;
    // No crop for steps: the picked copy itself.
    EXPECT_TRUE(path.startsWith(h.picksFolder()));
    EXPECT_TRUE(waitUntil([&] { return h.card(0)->showsThumbnail(); }));
}

TEST(StepCard, APickThatReturnsAfterItsCardIsGoneIsDropped)
{
    StepEditorHarness h;
    h.load({stepRow("a", "Mix"), stepRow("b", "Bake")});
    // Taken after the first load. The equal count at the end shows that neither the second load
    // nor the dropped pick was reported as a change.
    const int before = h.reports;
    FileDialogDriver user(picture());
    h.card(0)->pickPhoto();
    // The row goes while the dialog is open.
    h.load({stepRow("b", "Bake")});
    // The reload must not cancel the dialog: the driver still answers it, so a result does come
    // back for a card that no longer exists.
    ASSERT_TRUE(waitUntil([&] { return user.answered(); }));
    // Gives a late result the chance to reach the wrong row before the checks look for it.
    settle();
    settle();
    EXPECT_EQ(h.ids(), QStringList {"b"});
    EXPECT_FALSE(h.editor->steps().at(0).imagePath.has_value());
    EXPECT_EQ(h.reports, before);
    // The copy made for the dropped pick is removed once its copying job ends, which may come late.
    EXPECT_TRUE(waitUntil([&] { return QDir(h.picksFolder()).entryList(QDir::Files).isEmpty(); }));
}

TEST(StepCard, TheDashedOutlineCountsItsPatternInPenWidthsAndRepaintsOnlyForANewColour)
{
    // Qt measures dash patterns in pen widths, so the lengths in pixels are the entries times the
    // stroke width: 5 on and 4 off. A pen 2 wide would need 2.5 and 2.
    const QList<qreal> pattern = dashPatternForWidth(DashedAddButton::kStrokeWidth);
    ASSERT_EQ(pattern.size(), 2);
    EXPECT_DOUBLE_EQ(pattern.at(0) * DashedAddButton::kStrokeWidth, 5.0);
    EXPECT_DOUBLE_EQ(pattern.at(1) * DashedAddButton::kStrokeWidth, 4.0);

    StepEditorHarness h;
    h.load({stepRow("a", "Mix")});
    DashedAddButton* button = h.editor->addStepButton();
    // repaint() paints at once, so the counter can be read on the next line.
    button->repaint();
    const int painted = button->outlinePaints();
    // Showing the window may already have painted the outline, so only a lower bound holds here
    // and later counts are relative to it.
    EXPECT_GE(painted, 1);
    button->repaint();
    QTest::mouseMove(button);
    button->repaint();
    // Neither repainting nor the mouse moving over the button draws the outline again while its
    // colour stays the same.
    EXPECT_EQ(button->outlinePaints(), painted);
    attachTheme(h.window.get(), AppTheme::darkTheme(AppColorTheme::quillmere));
    settle();
    button->repaint();
    // Exactly one more, however often the button was painted after the theme change: the first
    // paint in the new colour draws the outline and later ones reuse it.
    EXPECT_EQ(button->outlinePaints(), painted + 1);
}

} // namespace step_card_test
