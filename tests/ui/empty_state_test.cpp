// The shared empty view: its optional button, wrapping and scrolling, and its theme colours.
#include <gtest/gtest.h>

#include "support/color_testing.h"
#include "support/screenshot.h"
#include "theme/color_math.h"
#include "theme/widget_theme.h"
#include "ui/theme_fixture.h"
#include "ui/widgets/empty_state.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace quillmere;

namespace {

const QString kIcon = QStringLiteral(":/icons/menu_book.svg");

} // namespace

// The base fixture supplies apply() and m_applier, which the tests below use to switch themes and
// read the current one.
class EmptyStateTest : public test::ThemedTest {};

TEST_F(EmptyStateTest, ShowsAButtonOnlyWithBothALabelAndAnAction)
{
    struct Case {
        const char* name;
        QString label;
        bool withAction;
        bool expectButton;
    };
    // The second and third cases each leave out one ingredient, which shows that neither a label
    // nor an action is enough alone.
    for (const Case& c : {Case{"label and action", QStringLiteral("Add items"), true, true},
             Case{"label only", QStringLiteral("Add items"), false, false},
             Case{"action only", QString(), true, false}}) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        // Left empty when the case has no action; an empty std::function is how the view is told
        // there is nothing to run.
        std::function<void()> action;
        // The lambda holds a reference to runs, which is declared before the view and so outlives
        // the button that calls it.
        if (c.withAction)
            action = [&runs] { ++runs; };
        EmptyState view(kIcon, QStringLiteral("Your list is empty"), QStringLiteral("Add something."), c.label, action);
        EXPECT_EQ(view.actionButton() != nullptr, c.expectButton);
        // EXPECT_EQ does not stop the test, so this check also keeps a missing button from being
        // dereferenced.
        if (view.actionButton()) {
            EXPECT_EQ(view.actionButton()->text(), c.label);
            QTest::mouseClick(view.actionButton(), Qt::LeftButton);
            EXPECT_EQ(runs, 1);
        }
    }
}

TEST_F(EmptyStateTest, LongMessageWrapsCentredAndAShortWindowScrolls)
{
    apply(AppColorTheme::quillmere, ThemeMode::light);
    // Repeated three times so that the text cannot fit on one line in a 320 pixel wide view.
    const QString message = QStringLiteral("Recipes you open show up here, newest first, so that the one you "
                                           "cooked last week is always a click away. ").repeated(3);
    EmptyState view(kIcon, QStringLiteral("Nothing viewed yet"), message, QStringLiteral("Browse"), [] {});
    view.resize(320, 600);
    view.show();
    // Layout work is partly queued as events, so these have to run before sizes are measured.
    QCoreApplication::processEvents();
    test::saveScreenshot(&view, QStringLiteral("empty_state_tall"));
    EXPECT_TRUE(view.messageLabel()->wordWrap());
    EXPECT_TRUE(view.messageLabel()->alignment() & Qt::AlignHCenter);
    // The limit is 320 - 64 = 256 pixels, which keeps 32 free on each side.
    EXPECT_LE(view.messageLabel()->width(), 320 - 2 * 32);
    // The message being taller than the title shows that it really took several lines, beyond
    // having word wrap switched on.
    EXPECT_GT(view.messageLabel()->height(), view.titleLabel()->height());
    // A maximum of 0 means the scroll bar has no range: at a height of 600 the whole block fits.
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);

    // The same view shrinks from 600 to 160 in height while its width stays, so the text needs
    // about as much room as before and the lack of height has to turn into scroll range.
    view.resize(320, 160);
    QCoreApplication::processEvents();
    test::saveScreenshot(&view, QStringLiteral("empty_state_short"));
    EXPECT_GT(view.verticalScrollBar()->maximum(), 0) << "the block scrolls instead of squeezing";
    // heightForWidth gives the height the wrapped text needs at the label's present width;
    // anything less would cut off lines.
    EXPECT_GE(view.messageLabel()->height(), view.messageLabel()->heightForWidth(view.messageLabel()->width()));
}

TEST_F(EmptyStateTest, TakesItsColoursFromEveryThemesSemanticColours)
{
    // One view lives through all the theme changes below, so it has to restyle itself on each
    // change; colours read once at construction would fail from the next theme on.
    EmptyState view(kIcon, QStringLiteral("No lists"), QStringLiteral("Make one."), QStringLiteral("New list"), [] {});
    for (const AppColorTheme theme : allAppColorThemes()) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            SCOPED_TRACE((appColorThemeName(theme) + (mode == ThemeMode::dark ? " dark" : " light")).toStdString());
            apply(theme, mode);
            const AppColors colors = *m_applier->current().appColors;
            // The expected text comes from the same css() helper, so the comparison does not
            // depend on how a colour is spelled in a style sheet.
            EXPECT_TRUE(view.titleLabel()->styleSheet().contains(WidgetTheme::css(colors.ink)));
            EXPECT_TRUE(view.messageLabel()->styleSheet().contains(WidgetTheme::css(colors.inkSecondary)));
            EXPECT_TRUE(view.actionButton()->styleSheet().contains(WidgetTheme::css(colors.accent)));
            EXPECT_TRUE(view.actionButton()->styleSheet().contains(WidgetTheme::css(colors.onAccent)));
            // The condition reads the brightness of the applied theme, not the mode that was asked
            // for.
            if (m_applier->current().brightness == Brightness::dark) {
                EXPECT_GT(color::luminance(colors.ink), color::luminance(colors.canvas))
                    << "a dark theme shows light text";
                EXPECT_GE(color::contrastRatio(colors.ink, colors.canvas), 4.5);
            }

            // The icon is drawn in the muted ink.
            const QImage icon = view.iconLabel()->pixmap().toImage();
            // One matching pixel is enough and ends both loops. Alpha must match exactly, which
            // skips partly covered edge pixels, while the colour itself, compared with alpha
            // stripped by rgb(), may be off by up to 2.
            bool found = false;
            for (int y = 0; y < icon.height() && !found; ++y)
                for (int x = 0; x < icon.width() && !found; ++x)
                    found = icon.pixelColor(x, y).alpha() == colors.inkMuted.alpha()
                        && test::channelDistance(QColor(icon.pixelColor(x, y).rgb()), QColor(colors.inkMuted.rgb())) <= 2;
            EXPECT_TRUE(found);
        }
    }
    // Checked after the last theme change, so the weight must also survive the repeated restyling.
    EXPECT_EQ(view.titleLabel()->font().weight(), QFont::DemiBold);
}
