/*
 * A slider step changes a shared scale notifier, which writes the value through a preference store
 * to a file and drives the label and preview text. Changes made on the notifier travel back to the
 * slider. The slider counts in tenths, so 10 stands for a scale of 1.0 and 12 for 1.2. The tests
 * read the file itself to confirm what was stored, and also open the sheet over windows of two
 * widths.
 */
#include "ui/widgets/font_size_sheet.h"

#include "l10n/localization_scope.h"
#include "providers/recipe_font_scale_notifier.h"
#include "ui/widgets/adaptive_sheet.h"
#include "support/preference_file.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace quillmere {
namespace {

using test::TempDir;

// Member order matters: the path needs the directory, the store the path, the notifier the store
// and the sheet the notifier. Destruction runs in reverse, so the directory goes last.
struct SheetFixture {
    TempDir dir;
    QString path = dir.filePath("preferences.ini");
    PreferenceStore store{path};
    RecipeFontScaleNotifier scale{store};
    FontSizeSheet sheet{scale, FontSizeSheet::Texts{}};
};

TEST(FontSizeSheet, SliderLabelReadsThePercentOfTheScale)
{
    SheetFixture f;
    f.sheet.slider()->setValue(f.sheet.slider()->minimum());
    EXPECT_EQ(f.sheet.sliderLabel()->text(), "80%");
    f.sheet.slider()->setValue(f.sheet.slider()->maximum());
    EXPECT_EQ(f.sheet.sliderLabel()->text(), "160%");
    EXPECT_EQ(FontSizeSheet::percentLabel(1.2), "120%");
}

TEST(FontSizeSheet, EveryStepOfTheSliderIsStoredAndScalesThePreview)
{
    SheetFixture f;
    f.sheet.show();
    // With nothing stored yet the scale is 1.0. This is an ASSERT because the key presses below
    // count from 10.
    ASSERT_EQ(f.sheet.slider()->value(), 10);
    // Two steps take the slider from 10 to 12, which is a scale of 1.2.
    QTest::keyClick(f.sheet.slider(), Qt::Key_Right);
    QTest::keyClick(f.sheet.slider(), Qt::Key_Right);
    EXPECT_DOUBLE_EQ(f.scale.value(), 1.2);
    EXPECT_EQ(test::storedOnDisk(f.path, "recipe_font_scale"), QVariant("1.2"));
    // 16 x 1.2 is 19.2, and the pixel size is the whole number 19.
    EXPECT_EQ(f.sheet.previewLines().at(0)->font().pixelSize(), 19); // 16 x 1.2
    EXPECT_EQ(f.sheet.previewLines().at(1)->font().pixelSize(), 18); // 15 x 1.2
    QCoreApplication::processEvents(); // let the layout grow with the preview
    test::saveScreenshot(&f.sheet, "font_size_sheet_120");
}

TEST(FontSizeSheet, ResetGoesBackToOneAndTheSheetFollowsChangesFromElsewhere)
{
    SheetFixture f;
    // Set on the notifier and not the slider, to show that the open sheet follows it.
    EXPECT_TRUE(f.scale.setScale(1.5).ok);
    EXPECT_EQ(f.sheet.slider()->value(), 15);
    EXPECT_EQ(f.sheet.sliderLabel()->text(), "150%");

    QTest::mouseClick(f.sheet.resetButton(), Qt::LeftButton);
    EXPECT_EQ(f.scale.value(), 1.0);
    EXPECT_EQ(f.sheet.slider()->value(), 10);
    // Reset leaves a stored value behind, written as "1" and not "1.0".
    EXPECT_EQ(test::storedOnDisk(f.path, "recipe_font_scale"), QVariant("1"));
}

// The cooking mode opens the sheet over its window: a bottom sheet when narrow, a dialog when
// wide, in the window's language, and a slider step there is stored like anywhere else.
TEST(FontSizeSheet, OpensAsTheAdaptiveSheetOfTheWindowInItsLanguage)
{
    TempDir dir;
    const QString path = dir.filePath("preferences.ini");
    PreferenceStore store{path};
    RecipeFontScaleNotifier scale{store};
    // The notifier is shared by both rounds, so their single steps add up: 10 to 11 in the narrow
    // window, then 11 to 12 in the wide one, giving the 1.2 checked after the loop.
    for (const auto& [width, form] : {std::pair{420, SheetForm::BottomSheet}, std::pair{1200, SheetForm::Dialog}}) {
        SCOPED_TRACE(width);
        QWidget window;
        auto* scope = new LocalizationScope(&window);
        scope->setLocale(AppLocale::fromName(QStringLiteral("de")));
        // The sheet is opened from this child, so the German locale has to be found through the
        // window around it.
        auto* page = new QWidget(&window);
        window.resize(width, 800);
        window.show();

        AdaptiveSheet* opened = showFontSizeSheet(page, scale);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->form(), form);
        auto* sheet = opened->findChild<FontSizeSheet*>();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->resetButton()->text(), QStringLiteral("Auf Standard zurücksetzen"));
        QTest::keyClick(sheet->slider(), Qt::Key_Right);
        // Finished while the window still exists; the window is destroyed at the end of each
        // round.
        opened->finish();
    }
    EXPECT_EQ(test::storedOnDisk(path, "recipe_font_scale"), QVariant("1.2"));
    // Without a page there is no window to open over, and the result is null.
    EXPECT_EQ(showFontSizeSheet(nullptr, scale), nullptr);
}

} // namespace
} // namespace quillmere
