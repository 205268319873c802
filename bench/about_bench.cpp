// The licence page's first painted frame (every notice parsed from the compiled-in data and the
// list laid out), one scroll frame of the longest notice, and one frame of the tabbed layout
// preview's page glide.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "models/open_source_notices.h"
#include "ui/screens/settings/licence_list_model.h"
#include "ui/screens/settings/licence_page.h"
#include "ui/screens/settings/tabbed_layout_preview.h"
#include "ui/widgets/sliding_page_view.h"

using namespace quillmere;

namespace {

constexpr int k_pageWidth = 700;
constexpr int k_pageHeight = 900;

void BM_LicencePageOpen(benchmark::State& state)
{
    QImage canvas(k_pageWidth, k_pageHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QWidget host;
        host.resize(k_pageWidth, k_pageHeight);
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        auto* page = new LicencePage(&host);
        column->addWidget(page);
        host.ensurePolished();
        column->activate();
        canvas.fill(Qt::transparent);
        host.render(&canvas);
        if (page->model()->rowCount() < 20)
            state.SkipWithError("the notices did not load");
    }
}
BENCHMARK(BM_LicencePageOpen)->Unit(benchmark::kMillisecond);

void BM_LicenceNoticeScrollFrame(benchmark::State& state)
{
    QWidget host;
    host.resize(k_pageWidth, k_pageHeight);
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    auto* page = new LicencePage(&host);
    column->addWidget(page);
    column->activate();
    int longest = 0;
    for (int row = 1; row < page->model()->rowCount(); ++row) {
        if (page->model()->component(row).notice.size() > page->model()->component(longest).notice.size())
            longest = row;
    }
    page->openNotice(longest);
    QPlainTextEdit* notice = page->noticeView();
    notice->resize(k_pageWidth - 32, k_pageHeight - 120);
    QImage canvas(notice->size(), QImage::Format_ARGB32_Premultiplied);
    notice->render(&canvas);
    QScrollBar* bar = notice->verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        // One wheel notch further down each frame, back to the top at the end.
        bar->setValue(bar->maximum() > 0 ? (step++ * 3) % bar->maximum() : 0);
        notice->render(&canvas);
    }
}
BENCHMARK(BM_LicenceNoticeScrollFrame)->Unit(benchmark::kMillisecond);

void BM_TabbedPreviewFrame(benchmark::State& state)
{
    QWidget host;
    host.resize(360, 200);
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    auto* preview = new TabbedLayoutPreview(&host);
    column->addWidget(preview);
    column->activate();
    QImage canvas(host.size(), QImage::Format_ARGB32_Premultiplied);
    SlidingPageView* view = preview->pageView();
    int frame = 0;
    for (auto _ : state) {
        // A frame of the glide between the first two pages.
        view->setPosition((frame++ % 60) / 60.0);
        canvas.fill(Qt::transparent);
        host.render(&canvas);
    }
}
BENCHMARK(BM_TabbedPreviewFrame)->Unit(benchmark::kMillisecond);

} // namespace
