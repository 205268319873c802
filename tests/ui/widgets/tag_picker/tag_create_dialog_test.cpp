/*
 * Drives the tag creation dialog, mostly by real clicks and key presses, and checks its starting
 * state, the focus of the name field, the choice of colour and icon, and what comes out when it
 * closes. The Dialog helper opens it in a themed window and attaches a signal spy, so that each
 * test case works on a fresh dialog. Outcomes are read from the dialog's getters, from its
 * visibility and from the spy on added, which carries a TagDraft. The screenshot test asserts
 * nothing itself.
 */
#include "ui/widgets/tag_picker/tag_create_dialog.h"

#include "support/screenshot.h"
#include "support/themed_window.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/tag_picker/tag_icon_button.h"
#include "ui/widgets/tag_picker/tag_swatch_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "support/test_database.h"

namespace quillmere {
namespace tag_create_dialog_test {

struct Dialog {
    explicit Dialog(const QString& initialName = {}, Brightness brightness = Brightness::light)
        : window(test::themedWindow({1000, 700}, brightness))
    {
        dialog = TagCreateDialog::open(window.get(), initialName);
        // The spy starts listening after open() has returned, so it counts only signals from the
        // test's own actions.
        added = std::make_unique<QSignalSpy>(dialog.data(), &TagCreateDialog::added);
        test::settle();
    }
    // The closed sheet hides at once and is deleted later.
    bool closes() const { return test::waitUntil([this] { return dialog.isNull() || !dialog->isVisible(); }); }

    // Declared first and so destroyed last, after the spy on the dialog that was opened in it.
    std::unique_ptr<QWidget> window;
    // Turns null by itself when the dialog is deleted, which closes() counts as closed.
    QPointer<TagCreateDialog> dialog;
    std::unique_ptr<QSignalSpy> added;
};

TEST(TagCreateDialog, OffersFourteenSwatchesWithBlueChosenAndEighteenIconsNoneChosen)
{
    Dialog d;
    // The two size checks are ASSERTs because at(i) below needs the index to be in range.
    ASSERT_EQ(d.dialog->swatches().size(), 14);
    ASSERT_EQ(d.dialog->icons().size(), 18);
    for (qsizetype i = 0; i < 14; ++i)
        EXPECT_EQ(d.dialog->swatches().at(i)->isChosen(), i == 5) << i;
    EXPECT_EQ(d.dialog->swatches().at(5)->color(), QColor(0x21, 0x96, 0xF3));
    for (const TagIconButton* icon : d.dialog->icons())
        EXPECT_FALSE(icon->isChosen());
    EXPECT_EQ(d.dialog->colorText(), "#2196F3");
    EXPECT_EQ(d.dialog->chosenIcon(), std::nullopt);
}

TEST(TagCreateDialog, TheNameTakesTheFocusOnlyWithoutAName)
{
    struct Case {
        const char* name;
        QString initial;
        bool focused;
    };
    for (const Case& c : {Case {"no name", {}, true}, Case {"a name from the search", "Date", false}}) {
        SCOPED_TRACE(c.name);
        Dialog d(c.initial);
        test::settle();
        // In the first case a null QString is compared with the field's text; Qt treats null and
        // empty strings as equal.
        EXPECT_EQ(d.dialog->nameField()->text(), c.initial);
        EXPECT_EQ(d.dialog->nameField()->hasFocus(), c.focused);
    }
}

TEST(TagCreateDialog, ASecondClickOnTheChosenIconLeavesNone)
{
    Dialog d;
    QTest::mouseClick(d.dialog->icons().at(3), Qt::LeftButton);
    EXPECT_EQ(d.dialog->chosenIcon(), "\U0001F525");
    EXPECT_TRUE(d.dialog->icons().at(3)->isChosen());
    // A click on another icon moves the choice from 3 to 12; only a click on the icon already
    // chosen clears it.
    QTest::mouseClick(d.dialog->icons().at(12), Qt::LeftButton);
    // The text is two code points, the heart and the variation selector U+FE0F, so the heart alone
    // would not compare equal.
    EXPECT_EQ(d.dialog->chosenIcon(), "\u2764\uFE0F");
    EXPECT_FALSE(d.dialog->icons().at(3)->isChosen());
    QTest::mouseClick(d.dialog->icons().at(12), Qt::LeftButton);
    EXPECT_EQ(d.dialog->chosenIcon(), std::nullopt);
    QTest::mouseClick(d.dialog->swatches().at(8), Qt::LeftButton);
    EXPECT_EQ(d.dialog->colorText(), "#4CAF50");
    EXPECT_TRUE(d.dialog->swatches().at(8)->isChosen());
    EXPECT_FALSE(d.dialog->swatches().at(5)->isChosen());
}

TEST(TagCreateDialog, AddIgnoresABlankNameAndOtherwiseHandsOnTheDraftAndCloses)
{
    struct Case {
        const char* name;
        QString typed;
        std::optional<TagDraft> draft; // none: nothing happens, the dialog stays
    };
    const Case cases[] = {
        {"empty", "", std::nullopt},
        {"blanks", "   ", std::nullopt},
        {"defaults", "Date Night", TagDraft {"Date Night", "#2196F3", std::nullopt}},
        {"trimmed, case kept", "  brunch Club ", TagDraft {"brunch Club", "#2196F3", std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog d;
        QTest::keyClicks(d.dialog->nameField(), c.typed);
        QTest::mouseClick(d.dialog->addButton(), Qt::LeftButton);
        // Gives an unwanted signal or closing time to show before the blank cases check that
        // nothing happened.
        test::settle();
        // Must be an ASSERT: the at(0) below reads the first recorded signal, whose first argument
        // is the draft.
        ASSERT_EQ(d.added->size(), c.draft ? 1 : 0);
        if (c.draft)
            EXPECT_TRUE(d.closes());
        else
            EXPECT_TRUE(d.dialog && d.dialog->isVisible());
        if (c.draft)
            EXPECT_EQ(d.added->at(0).at(0).value<TagDraft>(), *c.draft);
    }
}

TEST(TagCreateDialog, CancelAndDismissingCreateNothing)
{
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancel" : "dismissed");
        // The name is filled in so that there is something to add; with a blank name the empty spy
        // would prove nothing.
        Dialog d("Brunch");
        if (cancel)
            QTest::mouseClick(d.dialog->cancelButton(), Qt::LeftButton);
        else
            AdaptiveSheet::of(d.dialog)->finish();
        test::settle();
        EXPECT_TRUE(d.closes());
        EXPECT_TRUE(d.added->isEmpty());
    }
}

TEST(TagCreateDialog, Screenshots)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::light ? "light" : "dark";
        Dialog d({}, brightness);
        // Taken before any typing or choosing, so it shows the dialog with its default swatch.
        test::saveScreenshot(d.window.get(), "tag_create_dialog_default_" + theme);
        QTest::keyClicks(d.dialog->nameField(), "Date Night");
        d.dialog->chooseSwatch(1);
        d.dialog->chooseIcon(12);
        test::saveScreenshot(d.window.get(), "tag_create_dialog_chosen_" + theme);
    }
}

} // namespace tag_create_dialog_test
} // namespace quillmere
