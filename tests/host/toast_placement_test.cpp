// Toasts in the whole window: they belong to the page area, so neither the resting card nor its
// slide in may cover the title bar and its window buttons. Light and dark, 800 and 1600 wide, at
// the pixel ratio the program runs at (its ctest entries run it at 1 and at 2).
#include <gtest/gtest.h>

#include "root_view_fixture.h"
#include "support/screenshot.h"
#include "ui/shell/desktop_title_bar.h"
#include "ui/widgets/app_snackbar.h"

#include <QVariantAnimation>

using namespace quillmere;
using namespace quillmere::test;

namespace toast_placement_test {

class ToastPlacement : public RootViewTest {
protected:
    void TearDown() override
    {
        AppSnackbar::dismiss();
        settle();
        RootViewTest::TearDown();
    }
};

TEST_F(ToastPlacement, AToastSlidesInAndRestsBelowTheTitleBar)
{
    DesktopTitleBar* bar = m_root->titleBar();
    for (const int width : {800, 1600}) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            const QString name = QStringLiteral("toast_below_title_bar_%1_%2_%3x")
                                     .arg(width)
                                     .arg(mode == ThemeMode::light ? u"light" : u"dark")
                                     .arg(qApp->devicePixelRatio());
            SCOPED_TRACE(name.toStdString());
            apply(AppColorTheme::quillmere, mode);
            m_window->resize(width, 900);
            settle();
            const QRect barRect(bar->mapTo(m_window.get(), QPoint()), bar->size());
            const QImage barBefore = m_window->grab(barRect).toImage();

            AppSnackbar::errorWithAction(m_root,
                QStringLiteral("The recipe could not be saved because the library is read-only on this computer"),
                QStringLiteral("Retry"), [] {});
            SnackbarToast* toast = AppSnackbar::current();
            ASSERT_NE(toast, nullptr);
            for (const int percent : {10, 50, 100}) {
                SCOPED_TRACE(percent);
                toast->animation()->setCurrentTime(toast->animation()->duration() * percent / 100);
                settle();
                EXPECT_EQ(m_window->grab(barRect).toImage(), barBefore);
            }
            const QRect rest(toast->mapTo(m_window.get(), QPoint()), toast->size());
            EXPECT_GE(rest.top(), barRect.bottom() + 1 + 16);
            EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
            AppSnackbar::dismiss();
            settle();
        }
    }
}

} // namespace toast_placement_test
