/*
 * Drives the settings rows, mostly through simulated clicks, and checks a change both in the
 * preference file on disk and in the widget that displays it. A typical test opens the screen at a
 * chosen width, clicks a row to bring up its sheet, picks a value and lets the event loop settle
 * before it reads anything. Two derived fixtures change one condition each, a German UI and a
 * preference file that refuses writes, and reuse the same helpers. The last tests publish or omit
 * a signed-in user and read how the account card presents it.
 */
#include "settings_screen_fixture.h"

#include "l10n/app_localizations.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/context_catalogue.h"
#include "platform/memory_secure_store.h"
#include "platform/preference_store.h"
#include "support/param_name.h"
#include "support/preference_file.h"
#include "ui/screens/settings/custom_theme_screen.h"
#include "ui/screens/settings/settings_account_view.h"
#include "ui/screens/settings/settings_choice_picker.h"
#include "ui/screens/settings/settings_pane.h"
#include "ui/screens/settings/settings_tile.h"
#include "ui/screens/settings/settings_values.h"
#include "ui/screens/settings/text_scale_sheet.h"
#include "ui/screens/settings/theme_card.h"
#include "ui/screens/settings/theme_picker_sheet.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/toggle_switch.h"
#include "utils/clock.h"

#include <QFile>
#include <QLabel>
#include <QSlider>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace settings_tiles_test {

using E = SettingsEntryId;

class SettingsTiles : public SettingsScreenTest {
protected:
    // The cast gives null for a row of another widget class, and callers use the result unchecked,
    // so pass only ids whose row is a SettingsTile.
    SettingsTile* tile(SettingsScreen* screen, E id) { return qobject_cast<SettingsTile*>(screen->row(id)); }

    // Reads the preference file by its path instead of asking the settings object, so a value that
    // was changed in memory but not written makes the test fail.
    QVariant stored(const char* key) const { return storedOnDisk(preferenceFile(), QString::fromLatin1(key)); }

    // Clicks the row, settles, and looks for the Picker type inside the sheet that opened. A
    // missing sheet is recorded as a failure and gives null. A sheet holding another kind of
    // picker also gives null, but records nothing, which is why callers assert on the result
    // before they use it.
    template <typename Picker>
    Picker* openPicker(SettingsScreen* screen, E id)
    {
        QTest::mouseClick(screen->row(id), Qt::LeftButton);
        settle();
        AdaptiveSheet* sheet = openSheet();
        EXPECT_NE(sheet, nullptr);
        return sheet ? sheet->findChild<Picker*>() : nullptr;
    }

    // The row is a zero-based index into the picker's rows. The click is followed by a settle so
    // that the write and the closing of the sheet are done when the caller looks.
    void choose(SettingsChoicePicker* picker, int row)
    {
        QTest::mouseClick(picker->rows().at(std::size_t(row)), Qt::LeftButton);
        settle();
    }
};

// No sheet is open here: the factor is set on the settings object, so the test also shows that the
// row follows a change made outside its own picker.
TEST_F(SettingsTiles, TheTextSizeLabelBelongsToTheLowerBandAtEachBorder)
{
    SettingsScreen* screen = open(700);
    struct Case {
        double factor;
        const char* label;
    };
    // 0.8 and 0.85 share Small, and 1.2 and 1.3 share Extra Large, while 0.9, 1.0 and 1.1 each
    // have a label of their own.
    for (const Case& c : {Case{0.8, "Small"}, Case{0.85, "Small"}, Case{0.9, "Default"}, Case{1.0, "Medium"}, Case{1.1, "Large"},
             Case{1.2, "Extra Large"}, Case{1.3, "Extra Large"}}) {
        SCOPED_TRACE(c.factor);
        // Asserted, because after a refused write the row would still show the previous label and
        // the comparison below would say nothing about this factor.
        ASSERT_TRUE(m_context->settings().setTextScaleFactor(c.factor).ok);
        settle();
        EXPECT_EQ(tile(screen, E::TextSize)->subtitle(), QString::fromLatin1(c.label));
    }
}

TEST_F(SettingsTiles, TheTextSizeSliderReadsItsPercentAndStoresEveryStepAtOnce)
{
    SettingsScreen* screen = open(1280);
    auto* sheet = openPicker<TextScaleSheet>(screen, E::TextSize);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->sliderLabel(), QStringLiteral("100%"));
    EXPECT_EQ(sheet->percentLine()->text(), QStringLiteral("100%"));
    // The slider counts in tenths of the factor, so 13 is 1.3 and reads as 130%. The value is set
    // in code, without a release of the handle, and must be stored all the same.
    sheet->slider()->setValue(13);
    settle();
    EXPECT_EQ(sheet->sliderLabel(), QStringLiteral("130%"));
    EXPECT_EQ(sheet->percentLine()->text(), QStringLiteral("130%"));
    // The product is 20.8 and a pixel size is an integer, so 21 shows that the size is rounded and
    // not cut down to 20.
    EXPECT_EQ(sheet->previewLines().at(1)->font().pixelSize(), 21); // 16 x 1.3
    // The comparison tolerates the last few binary digits, since 1.3 has no exact double form.
    EXPECT_DOUBLE_EQ(stored("text_scale_factor").toDouble(), 1.3);
    // The sheet stays open; the row already follows.
    EXPECT_NE(openSheet(), nullptr);
    EXPECT_EQ(tile(screen, E::TextSize)->subtitle(), QStringLiteral("Extra Large"));
}

TEST_F(SettingsTiles, TheLanguageRowAndPickerReadTheStoredCode)
{
    struct Case {
        const char* code;
        const char* subtitle;
        int checkedRow;
    };
    SettingsScreen* screen = open(700);
    // A stored code that the picker does not offer, here sv, reads as System on the row but checks
    // no row in the picker (-1). A stored system code checks row 0, so the two cases stay
    // distinguishable.
    for (const Case& c : {Case{"system", "🌐 System", 0}, Case{"sv", "🌐 System", -1}, Case{"de", "🇩🇪 Deutsch", 3}}) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(m_context->settings().setLanguage(QString::fromLatin1(c.code)).ok);
        settle();
        // The subtitles hold flag symbols outside Latin-1, so they are decoded as UTF-8, unlike
        // the plain codes above.
        EXPECT_EQ(tile(screen, E::Language)->subtitle(), QString::fromUtf8(c.subtitle));
        auto* picker = openPicker<SettingsChoicePicker>(screen, E::Language);
        ASSERT_NE(picker, nullptr);
        ASSERT_EQ(picker->rows().size(), 13u);
        EXPECT_EQ(picker->checkedRow(), c.checkedRow);
        // Each pass closes its sheet, so that the next pass clicks an uncovered row and openPicker
        // finds the new sheet, not this one.
        openSheet()->finish();
        settle();
    }
    // The loop ends with de stored, so choosing row 0 is a real change back to system and the file
    // check cannot pass on an old value.
    auto* picker = openPicker<SettingsChoicePicker>(screen, E::Language);
    choose(picker, 0);
    EXPECT_EQ(stored("language_code").toString(), QStringLiteral("system"));
    EXPECT_EQ(openSheet(), nullptr);
}

TEST_F(SettingsTiles, AWeekStartOutsideOneToSevenReadsMondayAndAChoiceStoresItsNumber)
{
    const auto l10n = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    // 0 and 8 are the nearest numbers outside the range on either side. Both fall back to Monday,
    // while 7 is still inside it and must read Sunday.
    EXPECT_EQ(weekDayName(*l10n, 0), QStringLiteral("Monday"));
    EXPECT_EQ(weekDayName(*l10n, 8), QStringLiteral("Monday"));
    EXPECT_EQ(weekDayName(*l10n, 7), QStringLiteral("Sunday"));
    SettingsScreen* screen = open(700);
    EXPECT_EQ(tile(screen, E::WeekStart)->subtitle(), QStringLiteral("Monday"));
    auto* picker = openPicker<SettingsChoicePicker>(screen, E::WeekStart);
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->rows().size(), 7u);
    EXPECT_EQ(picker->checkedRow(), 0);
    // Rows count from 0 and stored days from 1, so row 6 is written as 7. The checked row 0 above
    // is Monday by the same shift.
    choose(picker, 6);
    EXPECT_EQ(stored("week_start_day").toString(), QStringLiteral("7"));
    EXPECT_EQ(tile(screen, E::WeekStart)->subtitle(), QStringLiteral("Sunday"));
}

TEST_F(SettingsTiles, ThemeModeAndMeasurementsStoreTheChosenValue)
{
    SettingsScreen* screen = open(700);
    auto* modes = openPicker<SettingsChoicePicker>(screen, E::ThemeMode);
    ASSERT_NE(modes, nullptr);
    // Row 0 is checked at the start, so choosing row 2 below is a change and must reach the file,
    // the subtitle and the icon.
    EXPECT_EQ(modes->checkedRow(), 0);
    choose(modes, 2);
    EXPECT_EQ(stored("theme_mode").toString(), QStringLiteral("dark"));
    EXPECT_EQ(tile(screen, E::ThemeMode)->subtitle(), QStringLiteral("Dark"));
    EXPECT_EQ(tile(screen, E::ThemeMode)->icon(), QStringLiteral(":/icons/dark_mode.svg"));

    auto* units = openPicker<SettingsChoicePicker>(screen, E::Measurements);
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->choices().at(0).title, QStringLiteral("US (cups, oz)"));
    // Row 0 is the US choice, so row 1 moves the setting to metric.
    choose(units, 1);
    EXPECT_EQ(stored("measurement_system").toString(), QStringLiteral("metric"));
    EXPECT_EQ(tile(screen, E::Measurements)->subtitle(), QStringLiteral("Metric"));
}

TEST_F(SettingsTiles, ChoosingTheCurrentThemeAgainStoresItAndCloses)
{
    // Gives the Custom card a page to open. The factory makes a new page on each call, and it is
    // put in place before the screen opens.
    m_flows.customThemePage = [this](QWidget* parent) { return new CustomThemeScreen(*m_context, parent); };
    SettingsScreen* screen = open(1280);
    auto* picker = openPicker<ThemePickerSheet>(screen, E::Theme);
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->cards().size(), 12u);
    EXPECT_TRUE(picker->card(AppColorTheme::quillmere)->isSelected());
    EXPECT_TRUE(picker->card(AppColorTheme::forest)->showsPicture());
    // The Custom card opens the editor.
    EXPECT_TRUE(picker->card(AppColorTheme::custom)->isEnabled());
    // This card is already selected, so the click changes no value. The picker must still treat it
    // as a choice: the sheet closes and the theme's name is in the file.
    picker->card(AppColorTheme::quillmere)->click();
    settle();
    EXPECT_EQ(openSheet(), nullptr);
    EXPECT_EQ(stored("app_theme").toString(), QStringLiteral("quillmere"));

    // The sheet has closed, so the old picker pointer is not reused; a second click on the row
    // fetches the new one.
    picker = openPicker<ThemePickerSheet>(screen, E::Theme);
    picker->card(AppColorTheme::ocean)->click();
    settle();
    EXPECT_EQ(stored("app_theme").toString(), QStringLiteral("ocean"));
    EXPECT_EQ(tile(screen, E::Theme)->subtitle(), QStringLiteral("🌊 Ocean"));
}

TEST_F(SettingsTiles, TheCustomCardOpensTheEditorInThePaneAndLeavesTheThemeAsItIs)
{
    m_flows.customThemePage = [this](QWidget* parent) { return new CustomThemeScreen(*m_context, parent); };
    // Forest is stored first, so the file check at the end can tell an untouched theme from one
    // that opening the editor had switched to custom.
    ASSERT_TRUE(m_context->settings().setAppTheme(AppColorTheme::forest).ok);
    SettingsScreen* screen = open(1280);
    auto* picker = openPicker<ThemePickerSheet>(screen, E::Theme);
    ASSERT_NE(picker, nullptr);
    picker->card(AppColorTheme::custom)->click();
    settle();
    EXPECT_EQ(openSheet(), nullptr);
    // The two checks separate an empty pane from a pane that holds the wrong page. The width of
    // 1280 matters, since the editor is expected in the pane.
    ASSERT_NE(screen->twoPane()->pane()->topPage(), nullptr);
    EXPECT_NE(qobject_cast<CustomThemeScreen*>(screen->twoPane()->pane()->topPage()), nullptr);
    EXPECT_EQ(stored("app_theme").toString(), QStringLiteral("forest"));
}

TEST_F(SettingsTiles, TheSurpriseSwitchStoresAtOnceAndShowsTheStoredValue)
{
    SettingsScreen* screen = open(700);
    auto* toggle = screen->row(E::SurpriseMe)->findChild<ToggleSwitch*>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isChecked());
    // The click goes to the row and not to the switch inside it, so this shows that the whole row
    // works the toggle.
    QTest::mouseClick(screen->row(E::SurpriseMe), Qt::LeftButton);
    settle();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(stored("show_surprise_me").toString(), QStringLiteral("false"));
}

// --- The measurement row speaks the UI language, as every other row does ---

class SettingsTilesInGerman : public SettingsTiles {
protected:
    // Overriding this is all the fixture does; the inherited helpers then read German texts.
    QString language() const override { return QStringLiteral("de"); }
};

TEST_F(SettingsTilesInGerman, TheMeasurementRowSpeaksGerman)
{
    SettingsScreen* screen = open(700);
    EXPECT_EQ(tile(screen, E::Measurements)->title(), QStringLiteral("Maßeinheiten"));
    EXPECT_EQ(tile(screen, E::Measurements)->subtitle(), QStringLiteral("US (imperial)"));
    ASSERT_TRUE(m_context->settings().setMeasurementSystem(MeasurementSystem::metric).ok);
    settle();
    EXPECT_EQ(tile(screen, E::Measurements)->subtitle(), QStringLiteral("Metrisch"));
    // No factor was set, so this is the starting size, labelled Medium in English at 1.0.
    EXPECT_EQ(tile(screen, E::TextSize)->subtitle(), QStringLiteral("Mittel"));
}

// --- A preference file that takes no writes ---

class SettingsTilesUnwritable : public SettingsTiles {
protected:
    // Builds the context by hand so that the preference store gets a path that takes no writes.
    // The other parts still work: a manual clock set to kNowMs, a secure store in memory and a
    // database in the test's own directory. A failure in the test below therefore comes from the
    // preferences alone.
    void makeContext() override
    {
        AppContext::Platform platform{std::make_unique<ManualClock>(kNowMs),
            std::make_unique<PreferenceStore>(unwritablePreferencePath(m_dir.path())), std::make_unique<MemorySecureStore>(),
            m_dir.filePath(QStringLiteral("quillmere.sqlite"))};
        m_context = std::make_unique<AppContext>(std::move(platform));
    }
};

TEST_F(SettingsTilesUnwritable, AFailedWriteKeepsTheValueAndSaysSomethingWentWrong)
{
    SettingsScreen* screen = open(700);
    auto* modes = openPicker<SettingsChoicePicker>(screen, E::ThemeMode);
    ASSERT_NE(modes, nullptr);
    choose(modes, 2);
    // The settings object and the row must agree on the old value. Checking one alone would miss a
    // row that shows a choice which was not saved.
    EXPECT_EQ(m_context->settings().value().themeMode, ThemeMode::system);
    EXPECT_EQ(tile(screen, E::ThemeMode)->subtitle(), QStringLiteral("System"));
    ASSERT_NE(AppSnackbar::current(), nullptr);
    // The expected text comes from the screen's own catalogue, so the check does not depend on the
    // English wording.
    EXPECT_EQ(AppSnackbar::current()->message(), contextCatalogue(screen)->errorGeneric());
    // Dismissed so that the next step starts without the message of this one.
    AppSnackbar::dismiss();

    auto* toggle = screen->row(E::SurpriseMe)->findChild<ToggleSwitch*>();
    QTest::mouseClick(screen->row(E::SurpriseMe), Qt::LeftButton);
    settle();
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(m_context->settings().value().showSurpriseMe);
    AppSnackbar::dismiss();

    auto* sheet = openPicker<TextScaleSheet>(screen, E::TextSize);
    ASSERT_NE(sheet, nullptr);
    sheet->slider()->setValue(12);
    settle();
    // The slider had moved to 12 when the write failed. It must return to 10, the stored factor
    // 1.0, and the percent line with it.
    EXPECT_EQ(sheet->slider()->value(), 10);
    EXPECT_EQ(sheet->percentLine()->text(), QStringLiteral("100%"));
}

// --- The account card of the touch layout ---

TEST_F(SettingsTiles, TheAccountCardSignedOutShowsAQuestionMarkAndOpensTheAccountPage)
{
    // The width of 390 brings up the touch layout, which owns the account card.
    SettingsScreen* screen = open(390);
    SettingsAccountView* card = screen->touchLayout()->accountCard();
    EXPECT_EQ(card->initial(), QStringLiteral("?"));
    EXPECT_EQ(card->titleText(), QStringLiteral("Sign in"));
    QTest::mouseClick(card, Qt::LeftButton);
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/settings/account"));
}

// Regression: the card loaded a stored avatar path as if it were an address, so it never showed.
TEST_F(SettingsTiles, TheAccountCardNamesAUserWithoutANameByTheMailAndLoadsAStoredAvatarFromTheService)
{
    SettingsScreen* screen = open(390);
    AuthUser user;
    // The display name stays unset on purpose. The title then comes from the mail address up to
    // the @ sign, ann.lee, and the initial is its first letter in upper case.
    user.id = QStringLiteral("u1");
    user.email = QStringLiteral("ann.lee@example.com");
    user.avatarUrl = QStringLiteral("u1/face.jpg");
    // Publishes the signed-in state directly, so no sign-in takes place and the token can be a
    // made-up word.
    m_context->auth().publish(AuthState::signedIn(user, Secret(QStringLiteral("token"))));
    settle();
    SettingsAccountView* card = screen->touchLayout()->accountCard();
    EXPECT_EQ(card->titleText(), QStringLiteral("ann.lee"));
    EXPECT_EQ(card->subtitleText(), QStringLiteral("ann.lee@example.com"));
    EXPECT_EQ(card->initial(), QStringLiteral("A"));
    // The stored avatar is a path, u1/face.jpg, so the card has to put the service's base address
    // and the avatar route in front of it.
    EXPECT_EQ(card->avatarSource(), m_context->buildSettings().apiBaseUrl + QStringLiteral("/v1/web/avatar/u1/face.jpg"));
    // Widening the window switches the same screen to two panes. Its account row must arrive at
    // the same picture address as the card.
    m_window->resize(1280, 800);
    settle();
    EXPECT_EQ(screen->twoPane()->accountRow()->avatarSource(), card->avatarSource());
}

} // namespace settings_tiles_test
