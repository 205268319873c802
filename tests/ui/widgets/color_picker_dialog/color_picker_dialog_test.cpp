/*
 * Opens the colour picker over a themed window, drives it with mouse and key events, and checks
 * the colour its task gives back. OpenPicker starts the task and finds the dialog; a test then
 * acts on the square, the hue strip or the hex field, reads the preview and the state, and may end
 * the dialog by a button, Escape or a click outside. The controls share one colour, but while the
 * hex field is being edited the square and the strip change the preview and leave the field's text
 * alone.
 */
#include "ui/widgets/color_picker_dialog/color_picker_dialog.h"

#include "support/await_task.h"
#include "support/screenshot.h"
#include "support/test_database.h"
#include "support/themed_window.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/color_picker_dialog/color_preview_circle.h"
#include "ui/widgets/color_picker_dialog/hue_slider.h"
#include "ui/widgets/color_picker_dialog/sat_brightness_picker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace quillmere {
namespace color_picker_dialog_test {

// The dialog opened the way callers open it, over a themed window.
struct OpenPicker {
    explicit OpenPicker(QColor initial, Brightness brightness = Brightness::light, QSize size = {900, 700})
        : window(test::themedWindow(size, brightness)),
          task(showColorPickerDialog(window.get(), initial, QStringLiteral("Card colour")))
    {
        test::settle();
        dialog = window->findChild<ColorPickerDialog*>();
    }
    // Moves the task out, so it can be called once per picker, and after something has dismissed
    // the dialog, because the wait depends on that. An empty optional means no colour was chosen.
    std::optional<QColor> result() { return test::await(std::move(task)); }
    // Turns fractions of the square into its own pixels, y growing downwards, so (0.9, 0.1) is
    // strongly saturated and bright. The fractions 0, 0 would give the null point, which QTest
    // reads as the widget's centre.
    QPoint onSquare(double sx, double sy) const
    {
        const QWidget* square = dialog->square();
        return QPoint(int(sx * square->width()), int(sy * square->height()));
    }

    // Declared before the task because members are built in this order and the task's call needs
    // the window; on destruction the task goes first.
    std::unique_ptr<QWidget> window;
    QCoro::Task<std::optional<QColor>> task;
    // A child of the window, not owned here. It is gone once the dialog has been dismissed and
    // events have settled, so it must not be used after that.
    ColorPickerDialog* dialog = nullptr;
};

// Replaces the text the way a user would. The click comes first because it starts the hex edit,
// and the text goes in key by key so that each shorter length, such as five digits, passes through
// the dialog's handling.
void typeInto(QLineEdit* field, const QString& text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// The last comparison is the strict one. QColor keeps sixteen bits a channel, so the third case
// passes only if Select hands back the initial colour itself; one rebuilt from the six hex digits
// would lose the finer part and the opacity.
TEST(ColorPickerDialog, OpensOnTheInitialColourAndSelectWithoutAChangeReturnsItExactly)
{
    struct Case {
        const char* name;
        QColor initial;
        QString hex;
    };
    const Case cases[] = {
        {"opaque orange", QColor(0xFF, 0x8C, 0x00), "FF8C00"},
        {"translucent teal keeps its opacity", QColor::fromRgba(0x5A00897B), "00897B"},
        {"finer than eight bits", QColor::fromRgbF(0.3001f, 0.6002f, 0.1003f, 0.75f), QColor::fromRgbF(0.3001f, 0.6002f, 0.1003f).name().mid(1).toUpper()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPicker picker(c.initial);
        ASSERT_NE(picker.dialog, nullptr);
        EXPECT_EQ(picker.dialog->hexField()->text(), c.hex);
        EXPECT_LE(AdaptiveSheet::of(picker.dialog)->surface()->width(), ColorPickerDialog::kMaxWidth);
        EXPECT_EQ(picker.dialog->preview()->color().rgba(), c.initial.rgba());
        QTest::mouseClick(picker.dialog->selectButton(), Qt::LeftButton);
        const std::optional<QColor> chosen = picker.result();
        ASSERT_TRUE(chosen);
        EXPECT_EQ(*chosen, c.initial);
    }
}

// White has no hue, and QColor reports -1 for such colours, so the strip must fall back to a fixed
// place, its start. Saturation 0 and value 1 put the square's marker at the top left.
TEST(ColorPickerDialog, WhiteOpensWithTheMarkersAtTheTopLeftAndTheStripsStart)
{
    OpenPicker picker(Qt::white);
    EXPECT_EQ(picker.dialog->square()->markerCentre(), QPointF(0, 0));
    EXPECT_EQ(picker.dialog->hueSlider()->markerX(), 0.0);
    EXPECT_EQ(picker.dialog->hexField()->text(), "FFFFFF");
}

TEST(ColorPickerDialog, HexAppliesOnlyAtTheSixthDigitAndMakesTheColourOpaque)
{
    OpenPicker picker(QColor::fromRgba(0x80FF0000));
    QLineEdit* hex = picker.dialog->hexField();
    typeInto(hex, "00ff8");
    EXPECT_EQ(hex->text(), "00ff8");
    EXPECT_EQ(picker.dialog->preview()->color().rgba(), 0x80FF0000u) << "five digits change nothing";
    const double hueBefore = picker.dialog->hueSlider()->markerX();
    QTest::keyClicks(hex, "0");
    EXPECT_EQ(hex->text(), "00ff80") << "the field keeps what was typed";
    EXPECT_EQ(picker.dialog->preview()->color().rgba(), 0xFF00FF80u);
    EXPECT_GT(picker.dialog->hueSlider()->markerX(), hueBefore);
    // Green at 255 with red at 0 is full saturation and full value, hence the top right corner.
    // The hue is 120 + 60 * 128 / 255, about 150.1, inside the tolerance below.
    EXPECT_EQ(picker.dialog->square()->markerCentre(), QPointF(picker.dialog->square()->width(), 0));
    EXPECT_NEAR(picker.dialog->hueSlider()->hue(), 150.0, 0.3);
    QTest::keyClicks(hex, "7");
    EXPECT_EQ(hex->text(), "00ff80") << "at most six digits";
    QTest::mouseClick(picker.dialog->selectButton(), Qt::LeftButton);
    EXPECT_EQ(picker.result()->rgba(), 0xFF00FF80u);
}

// Other characters are dropped before the text is cut at six, so " 12 34 56 78" becomes 12345678
// and then 123456. Cutting first would have left just 1234.
TEST(ColorPickerDialog, TypedAndPastedTextKeepsOnlyTheHexDigits)
{
    struct Case {
        const char* name;
        QString pasted;
        QString kept;
        quint32 argb; // 0: unchanged
    };
    const Case cases[] = {
        {"leading hash", "#FF00AA", "FF00AA", 0xFFFF00AAu},
        {"lower case", "#3a7bd5", "3a7bd5", 0xFF3A7BD5u},
        {"blanks and a longer text", " 12 34 56 78", "123456", 0xFF123456u},
        {"no hex digits", "#ghijk", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPicker picker(QColor(0x11, 0x22, 0x33));
        QLineEdit* hex = picker.dialog->hexField();
        QTest::mouseClick(hex, Qt::LeftButton);
        hex->selectAll();
        QApplication::clipboard()->setText(c.pasted);
        hex->paste();
        EXPECT_EQ(hex->text(), c.kept);
        // Zero can stand for unchanged because an applied hex colour is opaque, so its value is at
        // least 0xFF000000.
        EXPECT_EQ(picker.dialog->preview()->color().rgba(), c.argb ? c.argb : 0xFF112233u);
        QTest::mouseClick(picker.dialog->cancelButton(), Qt::LeftButton);
        EXPECT_FALSE(picker.result());
    }
}

TEST(ColorPickerDialog, WhileTheHexFieldIsBeingEditedTheSquareLeavesItsTextAlone)
{
    OpenPicker picker(QColor(0xFF, 0x00, 0x00));
    QLineEdit* hex = picker.dialog->hexField();
    QTest::mouseClick(hex, Qt::LeftButton);
    EXPECT_TRUE(picker.dialog->state().isEditingHex());
    QTest::mouseClick(picker.dialog->square(), Qt::LeftButton, {}, picker.onSquare(0.5, 0.5));
    EXPECT_EQ(hex->text(), "FF0000");
    EXPECT_NE(picker.dialog->preview()->color().rgb(), QColor(Qt::red).rgb());
    QTest::mouseClick(picker.dialog->hueSlider(), Qt::LeftButton, {}, QPoint(picker.dialog->hueSlider()->width() / 3, 14));
    EXPECT_EQ(hex->text(), "FF0000");
    // A line edit finishes editing when it loses focus, so a square or strip that took the focus
    // would end the hex edit on the first click.
    EXPECT_EQ(picker.dialog->square()->focusPolicy(), Qt::NoFocus) << "a click there leaves the field's edit";
    EXPECT_EQ(picker.dialog->hueSlider()->focusPolicy(), Qt::NoFocus);

    struct Ending {
        const char* name;
        std::function<void()> end;
    };
    const Ending endings[] = {{"Return", [&] { QTest::keyClick(hex, Qt::Key_Return); }},
        {"editing finished", [&] { emit hex->editingFinished(); }}};
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        QTest::mouseClick(hex, Qt::LeftButton);
        EXPECT_TRUE(picker.dialog->state().isEditingHex());
        e.end();
        EXPECT_FALSE(picker.dialog->state().isEditingHex());
        // Two clicks on different colours: the text must follow the square each time, not just be
        // refreshed once when the edit ends.
        QTest::mouseClick(picker.dialog->square(), Qt::LeftButton, {}, picker.onSquare(1.0, 0.0));
        EXPECT_EQ(hex->text(), color::colorToHex(picker.dialog->preview()->color()));
        QTest::mouseClick(picker.dialog->square(), Qt::LeftButton, {}, picker.onSquare(0.25, 0.25));
        EXPECT_EQ(hex->text(), color::colorToHex(picker.dialog->preview()->color()));
    }
}

TEST(ColorPickerDialog, DragsPastEveryEdgeStayWithinTheRanges)
{
    OpenPicker picker(QColor(0x40, 0x80, 0xC0));
    SatBrightnessPicker* square = picker.dialog->square();
    HueSlider* strip = picker.dialog->hueSlider();
    const int w = square->width();
    const int h = square->height();
    struct Case {
        const char* name;
        QPoint to;
        double saturation, value;
    };
    // Saturation follows x, and value falls from 1 at the top to 0 at the bottom. The axis that
    // stays inside keeps its 0.5, so clamping one axis must not disturb the other.
    const Case squareCases[] = {
        {"above", {w / 2, -60}, 0.5, 1.0},
        {"below", {w / 2, h + 60}, 0.5, 0.0},
        {"left", {-60, h / 2}, 0.0, 0.5},
        {"right", {w + 60, h / 2}, 1.0, 0.5},
        {"beyond the top right corner", {w + 60, -60}, 1.0, 1.0},
    };
    for (const Case& c : squareCases) {
        SCOPED_TRACE(c.name);
        QTest::mousePress(square, Qt::LeftButton, {}, QPoint(w / 2, h / 2));
        QTest::mouseMove(square, c.to);
        QTest::mouseRelease(square, Qt::LeftButton, {}, c.to);
        EXPECT_NEAR(picker.dialog->state().hsv().saturation, c.saturation, 0.01);
        EXPECT_NEAR(picker.dialog->state().hsv().value, c.value, 0.01);
    }
    const int sw = strip->width();
    // The right end gives 359.99 and not 360, which would be the same red as 0 and fall outside
    // the half-open range. The point at sw itself is tried as well as the one beyond it.
    for (const auto& [name, x, hue] : {std::tuple {"beyond the right end", sw + 80, 359.99},
             std::tuple {"at the right end", sw, 359.99}, std::tuple {"beyond the left end", -80, 0.0}}) {
        SCOPED_TRACE(name);
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(sw / 2, 14));
        QTest::mouseMove(strip, QPoint(x, 40));
        QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(x, 40));
        EXPECT_DOUBLE_EQ(picker.dialog->state().hsv().hue, hue);
        EXPECT_LT(picker.dialog->state().hsv().hue, 360.0);
    }
    // Holds because the last drag in the list ended past the left end; reordering the cases
    // changes what is expected here.
    EXPECT_NEAR(strip->markerX(), 0.0, 1e-9);
}

TEST(ColorPickerDialog, TheSquaresGradientIsDrawnAgainOnlyWhenTheHueChanges)
{
    OpenPicker picker(QColor(0x40, 0x80, 0xC0));
    SatBrightnessPicker* square = picker.dialog->square();
    square->repaint();
    const int first = square->gradientRenders();
    EXPECT_GE(first, 1);
    for (double s : {0.1, 0.4, 0.9}) {
        QTest::mouseClick(square, Qt::LeftButton, {}, picker.onSquare(s, 1.0 - s));
        square->repaint();
    }
    EXPECT_EQ(square->gradientRenders(), first) << "saturation and value reuse the drawn gradient";
    // The initial colour has hue 210 and this click picks another, so exactly one more drawing is
    // expected.
    QTest::mouseClick(picker.dialog->hueSlider(), Qt::LeftButton, {}, QPoint(40, 14));
    square->repaint();
    EXPECT_EQ(square->gradientRenders(), first + 1);
}

TEST(ColorPickerDialog, CancelEscapeAndAClickBesideItGiveNoColour)
{
    struct Case {
        const char* name;
        std::function<void(OpenPicker&)> dismiss;
    };
    const Case cases[] = {
        {"Cancel", [](OpenPicker& p) { QTest::mouseClick(p.dialog->cancelButton(), Qt::LeftButton); }},
        {"Escape in the hex field",
            [](OpenPicker& p) {
                QTest::mouseClick(p.dialog->hexField(), Qt::LeftButton);
                QTest::keyClick(p.dialog->hexField(), Qt::Key_Escape);
            }},
        {"a click beside it",
            [](OpenPicker& p) {
                QWidget* sheet = AdaptiveSheet::of(p.dialog);
                QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(8, 8));
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPicker picker(QColor(0x12, 0x34, 0x56));
        // The colour is changed first, so an empty result shows that dismissing discards a choice
        // already made.
        QTest::mouseClick(picker.dialog->square(), Qt::LeftButton, {}, picker.onSquare(0.9, 0.1));
        c.dismiss(picker);
        EXPECT_FALSE(picker.result());
        test::settle();
        EXPECT_EQ(picker.window->findChild<ColorPickerDialog*>(), nullptr);
    }
}

TEST(ColorPickerDialog, StaysADialogAtMost360WideInANarrowWindow)
{
    OpenPicker picker(QColor(0x12, 0x34, 0x56), Brightness::light, {500, 760});
    AdaptiveSheet* sheet = AdaptiveSheet::of(picker.dialog);
    // At 500 pixels wide the sheet must still take its dialog form; a surface top greater than 0
    // shows that it sits below the window's upper edge.
    EXPECT_EQ(sheet->form(), SheetForm::Dialog);
    EXPECT_LE(sheet->surface()->width(), ColorPickerDialog::kMaxWidth);
    EXPECT_GT(sheet->surface()->geometry().top(), 0);
}

TEST(ColorPickerDialog, ScreenshotsInLightAndDark)
{
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::light ? "light" : "dark";
        OpenPicker picker(QColor(0xE5, 0x73, 0x73), brightness);
        EXPECT_FALSE(test::saveScreenshot(picker.window.get(), "color_picker_initial_" + theme).isEmpty());
        // The edit started here holds the field at E57373 while the next two clicks move the
        // colour, so the second picture shows text and preview apart.
        QTest::mouseClick(picker.dialog->hexField(), Qt::LeftButton);
        QTest::mouseClick(picker.dialog->square(), Qt::LeftButton, {}, picker.onSquare(0.8, 0.3));
        QTest::mouseClick(picker.dialog->hueSlider(), Qt::LeftButton, {}, QPoint(picker.dialog->hueSlider()->width() * 2 / 3, 14));
        EXPECT_FALSE(test::saveScreenshot(picker.window.get(), "color_picker_editing_" + theme).isEmpty());
        QTest::mouseClick(picker.dialog->cancelButton(), Qt::LeftButton);
        EXPECT_FALSE(picker.result());
    }
}

} // namespace color_picker_dialog_test
} // namespace quillmere
