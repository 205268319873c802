// The custom theme editor as the user reaches it: from the settings screen's theme picker on
// wide and narrow windows, the colour picker behind its tiles, the linked overlay, the desktop
// flipping under it, and leaving it without a save.
#include "appearance_fixture.h"

#include "platform/memory_secure_store.h"
#include "theme/app_color_theme.h"
#include "ui/screens/settings/custom_theme_color_tile.h"
#include "ui/screens/settings/custom_theme_linked_overlay.h"
#include "ui/screens/settings/custom_theme_preview_card.h"
#include "ui/screens/settings/custom_theme_tab_view.h"
#include "ui/screens/settings/settings_pane.h"
#include "ui/screens/settings/theme_card.h"
#include "ui/screens/settings/theme_picker_sheet.h"
#include "ui/widgets/color_picker_dialog/color_picker_dialog.h"

#include "utils/clock.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;
using Role = CustomThemeEditorState::Role;

namespace custom_theme_screen_test {

// Each way in goes through the settings screen, so the theme row, the picker sheet and its Custom
// card are exercised before a test touches the editor. Both helpers return null when their widget
// does not appear, so a test has to assert on the result before using it.
class CustomThemeEditor : public AppearanceTest {
protected:
    // Through the settings screen's theme picker and its Custom card.
    CustomThemeScreen* openFromPicker(int windowWidth)
    {
        // The width decides where the editor ends up: 1280 puts it in the settings screen's pane,
        // 390 makes it a page of the app's router. The early return keeps the next line from
        // reading a row of a null screen.
        SettingsScreen* screen = open(windowWidth, 860);
        if (!screen)
            return nullptr;
        QTest::mouseClick(screen->row(SettingsEntryId::Theme), Qt::LeftButton);
        settle();
        AdaptiveSheet* sheet = openSheet();
        auto* picker = sheet ? sheet->findChild<ThemePickerSheet*>() : nullptr;
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return nullptr;
        // The card has to close the sheet as well as open the editor. A sheet still open is
        // reported without stopping, and the editor, or null, goes back to the caller.
        picker->card(AppColorTheme::custom)->click();
        settle();
        EXPECT_EQ(openSheet(), nullptr);
        return shownEditor();
    }

    ColorPickerDialog* shownPicker() const
    {
        // findChildren also returns hidden dialogs, so visibility decides. A picker that was
        // closed but still belongs to the window must not count as open.
        for (ColorPickerDialog* dialog : m_window->findChildren<ColorPickerDialog*>()) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
};

TEST_F(CustomThemeEditor, OpensInThePaneFromThePickerOnAWideWindow)
{
    // A theme other than the default is stored first, so the later checks can tell that opening
    // the editor, and leaving it again, does not select the custom theme by itself: "rose" has to
    // survive both.
    ASSERT_TRUE(m_context->settings().setAppTheme(AppColorTheme::rose).ok);
    CustomThemeScreen* editor = openFromPicker(1280);
    ASSERT_NE(editor, nullptr);
    auto* screen = m_window->findChild<SettingsScreen*>();
    ASSERT_NE(screen, nullptr);
    // The same editor object must be the pane's top page; an editor shown elsewhere in the window
    // would fail here.
    EXPECT_EQ(screen->twoPane()->pane()->topPage(), editor);
    EXPECT_EQ(stored("app_theme"), QVariant(QStringLiteral("rose")));
    // Back pops the pane, not the app.
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();
    EXPECT_EQ(shownEditor(), nullptr);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(stored("app_theme"), QVariant(QStringLiteral("rose")));
}

TEST_F(CustomThemeEditor, OpensAsAPageOfTheAppOnANarrowWindowWithTheDefaults)
{
    CustomThemeScreen* editor = openFromPicker(390);
    ASSERT_NE(editor, nullptr);
    // On a narrow window the editor is a location of the router that carries its own page builder,
    // where the wide window uses the pane.
    EXPECT_TRUE(m_router.current().pageBuilder);
    EXPECT_EQ(editor->tabBar()->currentIndex(), 0);
    EXPECT_EQ(editor->tabBar()->tabText(0), QStringLiteral("Light"));
    EXPECT_EQ(editor->tabBar()->tabText(1), QStringLiteral("Dark"));
    CustomThemeTabView* second = editor->tab(1);
    // color() gives alpha, red, green and blue as one number, so the leading FF means opaque.
    // hexText() leaves the alpha out and shows six digits after the "#".
    EXPECT_EQ(second->tile(Role::background)->color(), 0xFF1F1F1Fu);
    EXPECT_EQ(second->tile(Role::primary)->hexText(), QStringLiteral("#A394CB"));
    EXPECT_EQ(editor->tab(0)->tile(Role::accent)->hexText(), QStringLiteral("#7D5260"));
    // isVisibleTo() is needed because the second tab is not the current one: isVisible() is false
    // for a widget whose parent is hidden, whatever its own state. The overlay and the link button
    // exclude each other, so a linked tab shows the first and hides the second.
    EXPECT_TRUE(second->overlay()->isVisibleTo(second));
    EXPECT_EQ(second->overlay()->text(), QStringLiteral("Colors are auto-generated from your light theme"));
    EXPECT_FALSE(second->linkButton()->isVisibleTo(second));
    EXPECT_EQ(editor->tab(0)->linkButton()->text(), QStringLiteral("Link to light"));
    EXPECT_LE(editor->tab(0)->preview()->width(), 820);
}

TEST_F(CustomThemeEditor, APickedColourLandsInItsTabAndADesktopFlipSwapsTheTabsKeepingIt)
{
    CustomThemeScreen* editor = openFromPicker(390);
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->tab(0)->tile(Role::primary), Qt::LeftButton);
    settle();
    ColorPickerDialog* picker = shownPicker();
    ASSERT_NE(picker, nullptr);
    // The field already holds the tile's colour. Selecting it makes the typed digits replace the
    // old ones instead of being inserted among them.
    picker->hexField()->selectAll();
    QTest::keyClicks(picker->hexField(), QStringLiteral("000000"));
    QTest::mouseClick(picker->selectButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(editor->tab(0)->tile(Role::primary)->color(), 0xFF000000u);
    // Linked: the dark primary follows at once.
    EXPECT_EQ(editor->tab(1)->tile(Role::primary)->color(), 0xFF8C8C8Cu);

    // The first tab belongs to the desktop's current brightness. Colours belong to a brightness
    // and not to a tab index, so after the flip the grey is read from tab 0 and the picked black
    // from tab 1, the reverse of the checks above.
    m_context->desktopPrefersDark().set(true);
    settle();
    EXPECT_EQ(editor->tabBar()->tabText(0), QStringLiteral("Dark"));
    EXPECT_EQ(editor->tabBar()->tabText(1), QStringLiteral("Light"));
    EXPECT_EQ(editor->tab(0)->tile(Role::primary)->color(), 0xFF8C8C8Cu);
    EXPECT_EQ(editor->tab(1)->tile(Role::primary)->color(), 0xFF000000u);
    EXPECT_TRUE(editor->tab(0)->preview()->isDark());
    // The overlay stays on the second tab, which is now the light one.
    EXPECT_TRUE(editor->tab(1)->overlay()->isVisibleTo(editor->tab(1)));
    EXPECT_EQ(editor->tab(1)->overlay()->text(), QStringLiteral("Colors are auto-generated from your dark theme"));
    EXPECT_EQ(editor->tab(0)->linkButton()->text(), QStringLiteral("Link to dark"));
}

TEST_F(CustomThemeEditor, ACancelledPickerAndTheOverlayLeaveEverythingAsItWas)
{
    CustomThemeScreen* editor = openFromPicker(390);
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->tab(0)->tile(Role::background), Qt::LeftButton);
    settle();
    ColorPickerDialog* picker = shownPicker();
    ASSERT_NE(picker, nullptr);
    // A valid colour is typed before cancelling, so the check below shows that the typed red is
    // dropped. The background stays at the light default F5F5F5.
    picker->hexField()->selectAll();
    QTest::keyClicks(picker->hexField(), QStringLiteral("FF0000"));
    QTest::mouseClick(picker->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(editor->tab(0)->tile(Role::background)->color(), 0xFFF5F5F5u);

    // While linked the second tab's tiles sit under the overlay: a click there opens nothing.
    editor->tabBar()->setCurrentIndex(1);
    settle();
    CustomThemeColorTile* covered = editor->tab(1)->tile(Role::accent);
    // QTest delivers a click straight to the widget it is given, so clicking the tile itself would
    // bypass the overlay. The tile's centre is therefore mapped into the tab, childAt() finds what
    // is really on top there, and the point is mapped back into that widget's coordinates.
    const QPoint centre = covered->mapTo(editor->tab(1), covered->rect().center());
    QTest::mouseClick(editor->tab(1)->childAt(centre), Qt::LeftButton, {}, editor->tab(1)->childAt(centre)->mapFrom(editor->tab(1), centre));
    settle();
    EXPECT_EQ(shownPicker(), nullptr);

    // Unlinking swaps the overlay for the link button but keeps the derived colours as the
    // starting point for editing: the accent is still the generated B7919E.
    QTest::mouseClick(editor->tab(1)->overlay()->unlinkButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(editor->state().linked());
    EXPECT_FALSE(editor->tab(1)->overlay()->isVisibleTo(editor->tab(1)));
    EXPECT_TRUE(editor->tab(1)->linkButton()->isVisibleTo(editor->tab(1)));
    EXPECT_EQ(editor->tab(1)->tile(Role::accent)->color(), 0xFFB7919Eu);
}

TEST_F(CustomThemeEditor, LeavingWithoutASaveWritesNothing)
{
    // The file is read before the editor opens. A file that cannot be opened counts as empty, so a
    // preference file that first appears with content during the test would also fail the
    // comparison.
    const QByteArray before = [this] {
        QFile file(preferenceFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    CustomThemeScreen* editor = openFromPicker(390);
    ASSERT_NE(editor, nullptr);
    // The edits end linked again, so the route passes through unlinking, a preset and relinking
    // before Escape. Comparing the whole file afterwards catches a write to any key, not just the
    // theme's.
    editor->unlink();
    editor->loadPreset(1, AppColorTheme::ember);
    editor->link();
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();
    EXPECT_EQ(shownEditor(), nullptr);
    QFile file(preferenceFile());
    const QByteArray after = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    EXPECT_EQ(after, before);
    EXPECT_EQ(m_context->settings().value().appTheme, AppColorTheme::quillmere);
}

TEST_F(CustomThemeEditor, SavingUnlinkedStoresSixColoursAndSelectsTheCustomTheme)
{
    CustomThemeScreen* editor = openFromPicker(1280);
    ASSERT_NE(editor, nullptr);
    // Unlinking comes first so that the preset gives the dark tab colours of its own. The light
    // tab is left alone and is saved with its defaults.
    editor->unlink();
    editor->loadPreset(1, AppColorTheme::ocean);
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(shownEditor(), nullptr);
    const ThemePalette ocean = appColorThemeDarkPalette(AppColorTheme::ocean);
    EXPECT_EQ(stored("custom_theme_dark_linked"), QVariant(QStringLiteral("false")));
    // Colours are stored as the decimal text of the unsigned ARGB value, so 0xFFF5F5F5 is written
    // as "4294309365". The linked flag is text too, "false".
    EXPECT_EQ(stored("custom_theme_dark_primary"), QVariant(QString::number(ocean.primary.rgba())));
    EXPECT_EQ(stored("custom_theme_bg"), QVariant(QString::number(0xFFF5F5F5u)));
    EXPECT_EQ(stored("app_theme"), QVariant(QStringLiteral("custom")));
    // The theme of the app is the custom one now.
    EXPECT_EQ(m_applier->current().palette,
        ThemePalette::deriveFrom(QColor::fromRgba(0xFFF5F5F5), QColor::fromRgba(0xFF6750A4), QColor::fromRgba(0xFF7D5260), false));
}

// Only the context differs from the parent fixture, so the same way through the picker leads to an
// editor whose save has to fail.
class CustomThemeEditorUnwritable : public CustomThemeEditor {
protected:
    void makeContext() override
    {
        // The preference path is the one part that cannot be written; the secure store is in
        // memory and the database lies in the test's own directory. The platform owns its parts
        // through unique_ptr, so it has to be moved into the context.
        AppContext::Platform platform{std::make_unique<ManualClock>(kNowMs),
            std::make_unique<PreferenceStore>(unwritablePreferencePath(m_dir.path())), std::make_unique<MemorySecureStore>(),
            m_dir.filePath(QStringLiteral("quillmere.sqlite"))};
        m_context = std::make_unique<AppContext>(std::move(platform));
    }
};

TEST_F(CustomThemeEditorUnwritable, AFailedSaveSaysSoAndKeepsTheEditsOnThePage)
{
    CustomThemeScreen* editor = openFromPicker(390);
    ASSERT_NE(editor, nullptr);
    editor->loadPreset(0, AppColorTheme::frost);
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    settle();
    // A successful save closes the editor, so finding the same object still shown means the
    // failure left the page open. The loaded frost colours must still be in its state.
    EXPECT_EQ(shownEditor(), editor);
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("Something went wrong"));
    EXPECT_EQ(editor->state().colors(false).primary, appColorThemeLightPalette(AppColorTheme::frost).primary.rgba());
    // The settings in memory must not run ahead of the file: after the failed write the theme is
    // the old one and no custom primary is set.
    EXPECT_EQ(m_context->settings().value().appTheme, AppColorTheme::quillmere);
    EXPECT_FALSE(m_context->settings().value().customPrimaryColor.has_value());
}

} // namespace custom_theme_screen_test
