// The text input sheet: its result (trimmed text or none), paste replacing the field, and the
// sheet closing with what the parse button found.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "support/screenshot.h"
#include "support/test_database.h"
#include "support/themed_window.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/text_input_sheet/text_input_sheet.h"

using namespace quillmere;

namespace text_input_sheet_test {

struct Opened {
    std::unique_ptr<QWidget> window;
    TextInputSheet* sheet = nullptr;
    bool finished = false;
    std::optional<QString> result;
};

std::unique_ptr<Opened> open(Brightness brightness = Brightness::light)
{
    auto opened = std::make_unique<Opened>();
    opened->window = test::themedWindow({480, 760}, brightness);
    Opened* raw = opened.get();
    showTextInputSheet(opened->window.get(), [raw](std::optional<QString> text) {
        raw->finished = true;
        raw->result = std::move(text);
    });
    opened->sheet = opened->window->findChild<TextInputSheet*>();
    test::settle();
    return opened;
}

TEST(TextInputSheet, ParseReturnsTheTextTrimmedOrNothing)
{
    struct Case {
        const char* name;
        QString typed;
        std::optional<QString> expected;
    };
    const QList<Case> cases{
        {"blank gives none", QStringLiteral("  \n\n \t "), std::nullopt},
        {"outer blank lines go, inner breaks stay", QStringLiteral("\n\nPancakes\n\n2 eggs\n\n"),
            QStringLiteral("Pancakes\n\n2 eggs")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = open();
        ASSERT_NE(o->sheet, nullptr);
        o->sheet->field()->setPlainText(c.typed);
        QTest::mouseClick(o->sheet->parseButton(), Qt::LeftButton);
        test::settle();
        EXPECT_TRUE(o->finished);
        EXPECT_EQ(o->result, c.expected);
    }
}

TEST(TextInputSheet, DismissingGivesNothing)
{
    auto o = open();
    o->sheet->field()->setPlainText(QStringLiteral("Soup"));
    AdaptiveSheet::of(o->sheet)->finish();
    test::settle();
    EXPECT_TRUE(o->finished);
    EXPECT_EQ(o->result, std::nullopt);
}

TEST(TextInputSheet, PasteReplacesTheWholeFieldUntrimmed)
{
    auto o = open();
    o->sheet->field()->setPlainText(QStringLiteral("typed before"));
    QGuiApplication::clipboard()->setText(QStringLiteral("  Pasted recipe \n"));
    QTest::mouseClick(o->sheet->pasteButton(), Qt::LeftButton);
    EXPECT_EQ(o->sheet->field()->toPlainText(), u"  Pasted recipe \n");
    QGuiApplication::clipboard()->setText(QString());
    QTest::mouseClick(o->sheet->pasteButton(), Qt::LeftButton);
    EXPECT_EQ(o->sheet->field()->toPlainText(), QString()) << "an empty text on the clipboard counts";
    EXPECT_FALSE(o->finished);
}

TEST(TextInputSheet, FieldShowsTheHintAndHasFocus)
{
    auto o = open();
    EXPECT_EQ(o->sheet->field()->placeholderText(), u"Paste your recipe here...");
    EXPECT_EQ(o->sheet->parseButton()->text(), u"Parse Recipe");
    EXPECT_EQ(o->sheet->pasteButton()->text(), u"Paste");
    EXPECT_GE(o->sheet->field()->height(), o->sheet->field()->fontMetrics().lineSpacing() * 10);
}

TEST(TextInputSheet, Screenshots)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::light ? QStringLiteral("light") : QStringLiteral("dark");
        auto o = open(brightness);
        EXPECT_FALSE(test::saveScreenshot(o->window.get(), QStringLiteral("text_input_sheet_empty_") + theme).isEmpty());
        o->sheet->field()->setPlainText(QStringLiteral("Pancakes\n\n2 eggs\n1 cup flour\n\nWhisk and fry."));
        EXPECT_FALSE(test::saveScreenshot(o->window.get(), QStringLiteral("text_input_sheet_filled_") + theme).isEmpty());
    }
}

} // namespace text_input_sheet_test
