// A scroll bar at rest repaints from a kept picture, which must follow every change of the bar.
#include <gtest/gtest.h>

#include "ui/widgets/kept_picture_scroll_bar.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <functional>
#include <utility>
#include <vector>

using namespace quillmere;

namespace kept_picture_scroll_bar_test {

// Returns the largest difference in any one channel, alpha included, over all pixels. For example
// (10, 20, 30) against (12, 20, 29) at equal alpha gives 2. Images of different sizes give 255,
// the most a channel can differ, so they fail any smaller tolerance and no pixel is read outside
// an image.
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 255;
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return most;
}

// After each change the kept bar paints what a plain scroll bar beside it, taken through the same
// changes, paints. The application's style sheet changes its look under one style object.
TEST(KeptPictureScrollBar, RepaintsShowEveryChange)
{
    using Step = std::function<void(QScrollBar&)>;
    // The steps build on each other: the range grows to 5000 with the value still at 300, and the
    // bar that gets disabled already has its new colours and style sheet. Their order is therefore
    // part of the test.
    const std::vector<std::pair<const char*, Step>> steps{
        {"first paint",
            [](QScrollBar& bar) {
                bar.setGeometry(0, 0, 14, 400);
                bar.setRange(0, 1000);
                bar.setPageStep(400);
            }},
        {"value", [](QScrollBar& bar) { bar.setValue(300); }},
        {"range", [](QScrollBar& bar) { bar.setRange(0, 5000); }},
        {"page step", [](QScrollBar& bar) { bar.setPageStep(2000); }},
        {"height", [](QScrollBar& bar) { bar.resize(14, 260); }},
        {"colours",
            [](QScrollBar& bar) {
                QPalette palette = bar.palette();
                palette.setColor(QPalette::Button, QColor(0x30, 0x60, 0x90));
                palette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
                bar.setPalette(palette);
            }},
        {"style sheet",
            [](QScrollBar&) {
                // The sheet belongs to the application and so reaches both bars. The step runs
                // once for each bar, and the second run sets the same text again.
                qApp->setStyleSheet(QStringLiteral("QScrollBar { background: transparent; width: 10px; }"
                                                                 " QScrollBar::handle { background: #c03020; }"));
            }},
        {"another style sheet",
            [](QScrollBar&) {
                // Only the handle's colour differs from the sheet before, so neither a size nor a
                // range gives the change away.
                qApp->setStyleSheet(QStringLiteral("QScrollBar { background: transparent; width: 10px; }"
                                                                 " QScrollBar::handle { background: #2040c0; }"));
            }},
        {"disabled", [](QScrollBar& bar) { bar.setEnabled(false); }},
    };
    QWidget window;
    window.resize(100, 500);
    // Both bars are children of the window, which deletes them at the end of the test.
    auto* kept = new KeptPictureScrollBar(Qt::Vertical, &window);
    auto* beside = new QScrollBar(Qt::Vertical, &window);
    window.show();
    for (std::size_t done = 0; done < steps.size(); ++done) {
        SCOPED_TRACE(steps[done].first);
        steps[done].second(*kept);
        steps[done].second(*beside);
        const QImage shown = kept->grab().toImage();
        // One level of difference in a channel is tolerated between the two bars. The kept bar
        // against its own earlier picture must match exactly.
        EXPECT_LE(largestDifference(beside->grab().toImage(), shown), 1);
        // Repainted again: the same picture.
        EXPECT_TRUE(kept->grab().toImage() == shown);
    }
    // The style sheet would otherwise stay on the application and change the look of widgets in
    // later tests of the same process.
    qApp->setStyleSheet(QString());
}

} // namespace kept_picture_scroll_bar_test
