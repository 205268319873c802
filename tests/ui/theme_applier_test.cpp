// Applying a theme to Qt Widgets: sample controls rendered in every theme, the contrast of
// their colours, and restyling of an open window when the settings change.
#include <gtest/gtest.h>

#include "support/color_testing.h"
#include "support/screenshot.h"
#include "theme/app_theme.h"
#include "theme/color_math.h"
#include "theme/custom_theme_palettes.h"
#include "theme/widget_theme.h"
#include "ui/theme_fixture.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/recipe_tile_view.h"
#include "ui/widgets/toggle_switch.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

using namespace quillmere;
using quillmere::color::fromArgb;

namespace {

// A small page with one of each control the theme styles.
struct SampleWindow {
    // Held by value and parent of the controls through its layout, so the raw pointers below need
    // no delete and stay valid as long as the sample does.
    QWidget window;
    QPushButton* filled = nullptr;
    QPushButton* outlined = nullptr;
    QFrame* card = nullptr;
    QLineEdit* field = nullptr;
    EmptyState* empty = nullptr;

    SampleWindow()
    {
        window.setAutoFillBackground(true);
        window.resize(420, 560);
        auto* layout = new QVBoxLayout(&window);
        // The margin also keeps the pixel at (2, 2) free of controls; the tests read the page
        // colour there.
        layout->setContentsMargins(24, 24, 24, 24);
        // Has to stay the first label added: a later test fetches it with findChild<QLabel*>() and
        // expects this textStyle.
        auto* headline = new QLabel(QStringLiteral("Weeknight dinners"));
        headline->setProperty("textStyle", "headlineSmall");
        layout->addWidget(headline);
        card = new QFrame;
        card->setProperty("role", "card");
        // Leaves room above the label, so the point 4 pixels below the card's top edge shows the
        // card's own colour.
        card->setFixedHeight(60);
        auto* cardLayout = new QVBoxLayout(card);
        cardLayout->addWidget(new QLabel(QStringLiteral("Braised leeks with mustard")));
        layout->addWidget(card);
        field = new QLineEdit;
        field->setPlaceholderText(QStringLiteral("Search recipes"));
        layout->addWidget(field);
        filled = new QPushButton(QStringLiteral("Save"));
        filled->setFixedWidth(160);
        layout->addWidget(filled);
        outlined = new QPushButton(QStringLiteral("Cancel"));
        outlined->setProperty("variant", "outlined");
        outlined->setFixedWidth(160);
        layout->addWidget(outlined);
        auto* tile = new RecipeTileView;
        tile->setFixedSize(64, 64);
        tile->setTile(generateRecipeTile(QStringLiteral("Lasagna"), QStringLiteral("Pasta")));
        layout->addWidget(tile);
        auto* toggle = new ToggleSwitch;
        toggle->setChecked(true);
        layout->addWidget(toggle);
        empty = new EmptyState(QStringLiteral(":/icons/menu_book.svg"), QStringLiteral("No favourites yet"),
            QStringLiteral("Tap the heart on a recipe to keep it here."), QStringLiteral("Browse recipes"),
            [] {});
        // The stretch factor gives the spare height to the empty view, so the controls above are
        // not pulled apart.
        layout->addWidget(empty, 1);
        window.show();
    }

    // Handles pending style and layout events first, so the picture shows the theme just applied.
    // It writes the screenshot under the given name and returns a separate grab for reading
    // pixels; a failed write is reported but does not stop the test.
    QImage render(const QString& name)
    {
        QCoreApplication::processEvents();
        const QString path = test::saveScreenshot(&window, name);
        EXPECT_FALSE(path.isEmpty()) << "screenshot not written";
        return window.grab().toImage();
    }

    // A pixel of a child, away from its text and its rounded corners.
    static QColor pixelInside(const QImage& image, QWidget* child, QWidget* top)
    {
        // For a button 160 wide the point is (80, 4) from its top left corner, moved into the
        // window's coordinates. These are used directly as image coordinates, which holds at a
        // device pixel ratio of 1.
        const QPoint origin = child->mapTo(top, QPoint(0, 0));
        return image.pixelColor(origin + QPoint(child->width() / 2, 4));
    }
};

// Used both as the trace text and as the screenshot name, so it must differ for each theme and
// mode. Any mode other than dark is labelled light, system included.
QString themeLabel(AppColorTheme theme, ThemeMode mode)
{
    return QStringLiteral("theme_%1_%2").arg(appColorThemeName(theme), mode == ThemeMode::dark ? "dark" : "light");
}

} // namespace

class ThemeRendering : public test::ThemedTest {};

TEST_F(ThemeRendering, EveryThemeAndModePaintsItsPaletteOnTheControls)
{
    // One window serves every round, so each theme is painted over the one before and a colour
    // left behind would show up as a mismatch.
    SampleWindow sample;
    for (const AppColorTheme theme : allAppColorThemes()) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            const QString label = themeLabel(theme, mode);
            SCOPED_TRACE(label.toStdString());
            apply(theme, mode);
            // Read after apply(), so that the expected colours belong to the theme of this round.
            const ThemeData& data = m_applier->current();
            const QImage image = sample.render(label);

            EXPECT_COLOR_NEAR(image.pixelColor(2, 2), data.scaffoldBackground);
            EXPECT_COLOR_NEAR(SampleWindow::pixelInside(image, sample.filled, &sample.window),
                data.controls.filledButton.background);
            EXPECT_COLOR_NEAR(SampleWindow::pixelInside(image, sample.card, &sample.window),
                data.controls.card.color);
            EXPECT_COLOR_NEAR(SampleWindow::pixelInside(image, sample.field, &sample.window),
                data.controls.textField.fill);
            // The outlined button is see-through: the page shows inside it.
            EXPECT_COLOR_NEAR(SampleWindow::pixelInside(image, sample.outlined, &sample.window),
                data.scaffoldBackground);
        }
    }
}

TEST(ThemeContrast, TextAndControlColoursOfEveryThemeAreReadable)
{
    // The order matters: the loop below tells named from derived themes by index alone.
    std::vector<std::pair<QString, ThemeData>> themes; // the named themes come first
    for (const AppColorTheme theme : allAppColorThemes()) {
        themes.emplace_back(themeLabel(theme, ThemeMode::light), AppTheme::lightTheme(theme));
        themes.emplace_back(themeLabel(theme, ThemeMode::dark), AppTheme::darkTheme(theme));
    }
    ThemeSettings custom;
    custom.appTheme = AppColorTheme::custom;
    // No colours are set, so both palettes are derived from the defaults in the settings.
    const auto derived = CustomThemePalettes::fromSettings(custom);
    themes.emplace_back(QStringLiteral("custom derived light"), AppTheme::lightTheme(AppColorTheme::custom, derived->light));
    themes.emplace_back(QStringLiteral("custom derived dark"), AppTheme::darkTheme(AppColorTheme::custom, derived->dark));

    // The two derived entries are the last ones. With 5 named themes there would be 12 entries,
    // and indexes 0 to 9 would count as named.
    const size_t namedThemes = themes.size() - 2;
    for (size_t i = 0; i < themes.size(); ++i) {
        const auto& [label, data] = themes[i];
        SCOPED_TRACE(label.toStdString());
        const ThemePalette& p = data.palette;
        const ColorScheme& s = data.colorScheme;
        // Body text reads at the usual 4.5:1 on the page, the cards and both containers.
        EXPECT_GE(color::contrastRatio(p.bodyText, p.background), 4.5);
        EXPECT_GE(color::contrastRatio(p.bodyText, p.surface), 4.5);
        EXPECT_GE(color::contrastRatio(p.titleText, p.background), 4.5);
        EXPECT_GE(color::contrastRatio(s.onPrimaryContainer, s.primaryContainer), 4.5);
        EXPECT_GE(color::contrastRatio(s.onSecondaryContainer, s.secondaryContainer), 4.5);
        EXPECT_GE(color::contrastRatio(data.controls.snackBar.text, data.controls.snackBar.background), 4.5);
        // Button labels are short and medium weight: 3:1 as for large text and controls. A
        // derived palette picks black or white at a luminance of 0.5, which can fall below.
        if (i < namedThemes)
            EXPECT_GE(color::contrastRatio(p.onPrimary, p.primary), 3.0);
    }
    // Derived custom palettes keep their primary readable on the page.
    EXPECT_GE(color::contrastRatio(derived->light.primary, derived->light.background), 4.5);
    // Checked outside the loop because this rule is for derived palettes; the loop does not
    // compare primary with the background.
    EXPECT_GE(color::contrastRatio(derived->dark.primary, derived->dark.background), 4.5);
}

TEST_F(ThemeRendering, ChangingTheSettingsRestylesAnOpenWindow)
{
    SampleWindow sample;
    apply(AppColorTheme::forest, ThemeMode::light);
    QImage before = sample.render(QStringLiteral("switch_before"));
    // Written out as a number and not read from the applier, so a change to the palette itself is
    // noticed too.
    EXPECT_COLOR_NEAR(before.pixelColor(2, 2), fromArgb(0xFFF0EBDF));
    // Kept as CSS text because the check at the end searches a style sheet for the ink colour.
    const QString inkBefore = WidgetTheme::css(appColors(sample.empty).ink);

    // Set up after the first apply(), so it counts only the switch. Theme and mode change together
    // and must give one signal, not two.
    QSignalSpy changed(m_applier.get(), &ThemeApplier::themeChanged);
    apply(AppColorTheme::ocean, ThemeMode::dark);
    EXPECT_EQ(changed.size(), 1);
    const QImage after = sample.render(QStringLiteral("switch_after"));
    EXPECT_COLOR_NEAR(after.pixelColor(2, 2), fromArgb(0xFF081418));
    EXPECT_COLOR_NEAR(SampleWindow::pixelInside(after, sample.filled, &sample.window), fromArgb(0xFF4ABCC8));
    // The empty view recoloured its texts: light ink on the dark page.
    const QString inkAfter = WidgetTheme::css(appColors(sample.empty).ink);
    EXPECT_NE(inkBefore, inkAfter);
    // The title carries its colour in a style sheet of its own, so the empty view has to rewrite
    // it when the theme changes.
    EXPECT_TRUE(sample.empty->titleLabel()->styleSheet().contains(inkAfter));
}

TEST_F(ThemeRendering, SystemModeFollowsTheDesktopAndFixedModesIgnoreIt)
{
    apply(AppColorTheme::rose, ThemeMode::system);
    EXPECT_EQ(m_applier->current().brightness, Brightness::light);
    // Takes effect at once, without the settings being applied again.
    m_applier->setSystemBrightness(Brightness::dark);
    EXPECT_EQ(m_applier->current().brightness, Brightness::dark);
    EXPECT_EQ(m_applier->current().scaffoldBackground, fromArgb(0xFF1C0E14));

    // The desktop is still dark here, so the light result can only come from the fixed mode.
    apply(AppColorTheme::rose, ThemeMode::light);
    EXPECT_EQ(m_applier->current().brightness, Brightness::light);
    // Turned back to light so that the fixed dark mode is also tested against the opposite
    // desktop.
    m_applier->setSystemBrightness(Brightness::light);
    apply(AppColorTheme::rose, ThemeMode::dark);
    EXPECT_EQ(m_applier->current().brightness, Brightness::dark);
}

TEST_F(ThemeRendering, CustomThemeAppliesTheUsersColoursAndTextScale)
{
    ThemeSettings settings;
    settings.appTheme = AppColorTheme::custom;
    settings.themeMode = ThemeMode::light;
    settings.customBgColor = fromArgb(0xFFEFF6E8);
    settings.customPrimaryColor = fromArgb(0xFFFFEB3B); // too pale on that page: darkened
    settings.customAccentColor = fromArgb(0xFF00897B);
    settings.textScaleFactor = 1.2;
    m_applier->setSettings(settings);

    const ThemeData& data = m_applier->current();
    EXPECT_EQ(data.scaffoldBackground, fromArgb(0xFFEFF6E8));
    // The primary is checked by contrast and not for equality, because the chosen yellow is not
    // kept as it is. The background above must match exactly.
    EXPECT_GE(color::contrastRatio(data.colorScheme.primary, fromArgb(0xFFEFF6E8)), 4.5);
    // The base size is 14 pixels: 14 * 1.2 = 16.8, rounded to 17.
    EXPECT_EQ(QApplication::font().pixelSize(), 17);
    EXPECT_DOUBLE_EQ(data.textScale, 1.2);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), fromArgb(0xFFEFF6E8));
}

// Counts the restyling events one widget receives.
struct RestyleCounter : QObject {
    int style = 0;
    int font = 0;
    int palette = 0;
    void reset() { style = font = palette = 0; }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Each comparison adds 0 or 1, so an event raises at most one of the three counters.
        style += event->type() == QEvent::StyleChange;
        font += event->type() == QEvent::FontChange;
        palette += event->type() == QEvent::PaletteChange;
        // False passes the event on to the widget; the filter only watches and must not stop the
        // restyling it counts.
        return false;
    }
};

TEST_F(ThemeRendering, ATextSizeStepResizesEveryLabelAndASettingThatKeepsTheLookRestylesNothing)
{
    SampleWindow sample;
    ThemeSettings settings;
    settings.appTheme = AppColorTheme::forest;
    m_applier->setSettings(settings);
    // Has no textStyle property, so it stands for labels that follow the application font. It is
    // added without the layout, which leaves the sample's arrangement as it was.
    auto* plain = new QLabel(QStringLiteral("Braised leeks"), &sample.window);
    auto* headline = sample.window.findChild<QLabel*>();
    ASSERT_EQ(headline->property("textStyle").toString(), u"headlineSmall");
    plain->show();
    // Lets the events caused by showing the label pass before the filter is installed, or they
    // would be counted as restyling.
    QCoreApplication::processEvents();
    RestyleCounter counter;
    plain->installEventFilter(&counter);
    QSignalSpy changed(m_applier.get(), &ThemeApplier::themeChanged);

    // Another setting changed elsewhere re-applies the same theme: no widget is restyled.
    m_applier->setSettings(settings);
    EXPECT_EQ(counter.style + counter.font + counter.palette, 0);

    // Read once before the scale changes, so each step is measured from the same base and not from
    // the step before it.
    const double headlineSize = m_applier->current().textStyles.headlineSmall.size;
    // Each value differs from the one before, so every round must restyle. The plain label goes
    // through 15.4, 18.2, 11.2 and 14, rounded to 15, 18, 11 and 14; the last step checks the way
    // back to normal size.
    for (const double scale : {1.1, 1.3, 0.8, 1.0}) {
        SCOPED_TRACE(scale);
        counter.reset();
        settings.textScaleFactor = scale;
        m_applier->setSettings(settings);
        QCoreApplication::processEvents();
        EXPECT_GT(counter.style, 0);
        EXPECT_EQ(plain->font().pixelSize(), qRound(14 * scale));
        EXPECT_EQ(headline->font().pixelSize(), qRound(headlineSize * scale));
        // Kerning has to survive each change of size.
        EXPECT_TRUE(plain->font().kerning());
    }
    // One signal for the settings applied again unchanged and four for the scales. The signal
    // therefore also comes when the look stays the same, and a listener has to find out for itself
    // whether anything changed.
    EXPECT_EQ(changed.size(), 5);
}
