#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/keycap.h"
#include "ui/widgets/row_count.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/toolbar_search_field.h"

#include "support/screenshot.h"
#include "support/themed_window.h"
#include "theme/theme_context.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace quillmere {
namespace {

class Gallery : public ::testing::TestWithParam<Brightness> {
protected:
    std::string suffix() const { return GetParam() == Brightness::dark ? "dark" : "light"; }
    void shoot(QWidget* window, const std::string& name)
    {
        QCoreApplication::processEvents();
        const QString path = test::saveScreenshot(window, QString::fromStdString(name + "_" + suffix()));
        EXPECT_TRUE(QFileInfo::exists(path)) << name;
    }
    ~Gallery() override
    {
        AppSnackbar::dismiss();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_P(Gallery, ControlsPaintInTheTheme)
{
    auto window = test::themedWindow({900, 640}, GetParam());
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, appColors(window.get()).canvas);
    window->setPalette(pal);
    auto* column = new QVBoxLayout(window.get());
    auto* toolbar = new QHBoxLayout;
    toolbar->addWidget(new ToolbarIconButton("+", "New recipe", [] {}, {shortcutLabel("N")}));
    toolbar->addWidget(new ToolbarIconButton("★", "Favourites", [] {}, {{}, true}));
    toolbar->addWidget(new ToolbarIconButton("⌫", "Nothing to undo", {}, {}));
    auto* search = new ToolbarSearchField("Search recipes...", [](const QString&) {}, {{}, false, 280});
    toolbar->addWidget(search);
    toolbar->addWidget(new RowCount(42));
    toolbar->addWidget(new RowCount(1200, true));
    toolbar->addWidget(new Keycap(shortcutLabel("K")));
    toolbar->addWidget(new Keycap("Esc", true));
    toolbar->addStretch();
    column->addLayout(toolbar);
    int clicks = 0;
    auto* card = new Clickable([w = window.get()](QPainter& p, const QRect& r, bool lit) {
        const AppColors colors = appColors(w);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(lit ? colors.surfaceHigh : colors.surface);
        p.setPen(colors.border);
        p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 10, 10);
        p.setPen(colors.ink);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("Sunday roast"));
    }, [&] { ++clicks; }, "Sunday roast");
    card->setFixedSize(220, 80);
    column->addWidget(card);
    column->addStretch();
    QCoreApplication::processEvents();

    QTest::keyClicks(search, "soup");
    EXPECT_EQ(search->text(), "soup");
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    shoot(window.get(), "gallery_controls");
}

TEST_P(Gallery, OverlaysDrawOverTheWindow)
{
    auto window = test::themedWindow({1000, 700}, GetParam());
    AppSnackbar::successWithAction(window.get(), "Recipe saved", "Undo", [] {});
    SnackbarToast* toast = AppSnackbar::current();
    toast->animation()->setCurrentTime(toast->animation()->duration());
    EXPECT_EQ(toast->phase(), SnackbarToast::Phase::Shown);
    shoot(window.get(), "gallery_toast");

    AppSnackbar::loading(window.get(), "Importing 12 recipes…");
    AppSnackbar::current()->animation()->setCurrentTime(AppSnackbar::kEnterMs);
    shoot(window.get(), "gallery_toast_loading");
    AppSnackbar::dismiss();

    AppContextMenu* menu = showAppContextMenu(window.get(), window->mapToGlobal(QPoint(960, 680)),
        {{"✎", "Edit", [] {}, false}, {"⎘", "Duplicate", [] {}, false},
            {"🗑", "Move to trash", [] {}, true}});
    ASSERT_NE(menu, nullptr);
    shoot(window.get(), "gallery_context_menu");
    QTest::keyClick(menu, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const auto content = [](QWidget* host) {
        auto* body = new QWidget(host);
        auto* col = new QVBoxLayout(body);
        col->addWidget(new SheetHandle(0, 8, body));
        col->addWidget(new QLabel("Add to meal plan", body));
        col->addStretch();
        body->setMinimumHeight(260);
        return body;
    };
    AdaptiveSheet* dialog = showAdaptiveSheet(window.get(), content);
    EXPECT_EQ(dialog->form(), SheetForm::Dialog);
    shoot(window.get(), "gallery_sheet_dialog");
    QTest::keyClick(dialog, Qt::Key_Escape);

    auto narrow = test::themedWindow({560, 800}, GetParam());
    AdaptiveSheet* bottom = showAdaptiveSheet(narrow.get(), content);
    EXPECT_EQ(bottom->form(), SheetForm::BottomSheet);
    shoot(narrow.get(), "gallery_sheet_bottom");
}

INSTANTIATE_TEST_SUITE_P(Themes, Gallery, ::testing::Values(Brightness::light, Brightness::dark),
    [](const auto& info) { return info.param == Brightness::dark ? "Dark" : "Light"; });

} // namespace
} // namespace quillmere
