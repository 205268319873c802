#include <benchmark/benchmark.h>

#include "callgrind_section.h"

#include "services/images/crop_mapping.h"
#include "services/images/photo_cropper.h"
#include "services/images/picked_image_normalizer.h"
#include "services/images/picks_folder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

// The photo picker's two pieces of picture work beside the plain Qt calls they are held to, in
// the same run: the crop (header read, mapping, decode, cut, q90 file) against a decode, copy and
// q90 save of the same rectangle, and the normalizing of a 12-megapixel photo (upright, fitted to
// 1200, q85 file) against a decode, smooth scale and save. Each within 1.15 of its floor.

namespace {

QImage grainyPhoto(int width, int height)
{
    QImage made(width, height, QImage::Format_RGB32);
    QRandomGenerator random(5);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(made.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = int(random.bounded(17)) - 8;
            line[x] = qRgb(std::clamp(60 + x * 100 / width + grain, 0, 255), std::clamp(90 + y * 120 / height + grain, 0, 255),
                std::clamp(140 - x * 60 / width + grain, 0, 255));
        }
    }
    return made;
}

QString writeJpeg(const QString& path, const QImage& image, int quality)
{
    QImageWriter writer(path, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return path;
}

struct Files {
    QTemporaryDir dir;
    QString crop = writeJpeg(dir.filePath(QStringLiteral("pick_1200x900.jpg")), grainyPhoto(1200, 900), 85);
    QString photo = writeJpeg(dir.filePath(QStringLiteral("photo_12mp.jpg")), grainyPhoto(4000, 3000), 92);
    QString out = dir.filePath(QStringLiteral("out"));
};

Files& files()
{
    static Files made;
    QDir().mkpath(made.out);
    return made;
}

void clearOut()
{
    QDir out(files().out);
    for (const QString& name : out.entryList(QDir::Files))
        out.remove(name);
}

void threeUnderValgrind(benchmark::internal::Benchmark* benchmark)
{
    quillmere::bench::fixIterationsUnderValgrind(benchmark, 3);
}

// Zoom 2 about the centre of a 400 × 300 frame: the middle half of the picture.
const QTransform kZoomTwo(2, 0, 0, 2, -200, -150);

void BM_CropCapture(benchmark::State& state)
{
    qint64 stamp = 0;
    files(); // made before the loop, not inside its first run
    const quillmere::bench::CallgrindSection section(state, QStringLiteral("CropCapture"));
    for (auto _ : state) {
        const quillmere::CropJob job{files().crop, true, QSizeF(400, 300), kZoomTwo, files().out, ++stamp};
        benchmark::DoNotOptimize(quillmere::PhotoCropper::captureNow(job));
        state.PauseTiming();
        clearOut();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CropCapture)->Unit(benchmark::kMillisecond)->Apply(threeUnderValgrind);

void BM_CropFloor(benchmark::State& state)
{
    const QRect rect(300, 225, 600, 450);
    int i = 0;
    files(); // made before the loop, not inside its first run
    const quillmere::bench::CallgrindSection section(state, QStringLiteral("CropFloor"));
    for (auto _ : state) {
        QImageReader reader(files().crop);
        const QImage image = reader.read();
        QImageWriter writer(QDir(files().out).filePath(QStringLiteral("floor_%1.jpg").arg(++i)), "jpeg");
        writer.setQuality(90);
        benchmark::DoNotOptimize(writer.write(image.copy(rect)));
        state.PauseTiming();
        clearOut();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CropFloor)->Unit(benchmark::kMillisecond)->Apply(threeUnderValgrind);

void BM_PickNormalize12MP(benchmark::State& state)
{
    const quillmere::PicksFolder folder(files().out);
    qint64 stamp = 0;
    files(); // made before the loop, not inside its first run
    const quillmere::bench::CallgrindSection section(state, QStringLiteral("PickNormalize12MP"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(quillmere::PickedImageNormalizer::normalizeNow(files().photo, folder, {}, ++stamp));
        state.PauseTiming();
        clearOut();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PickNormalize12MP)->Unit(benchmark::kMillisecond)->Apply(threeUnderValgrind);

// The plain way: decode the whole photo, scale it smoothly to 1200 × 900, save at q85.
void BM_PickNormalizeFloor12MP(benchmark::State& state)
{
    int i = 0;
    files(); // made before the loop, not inside its first run
    const quillmere::bench::CallgrindSection section(state, QStringLiteral("PickNormalizeFloor12MP"));
    for (auto _ : state) {
        QImageReader reader(files().photo);
        const QImage image = reader.read();
        const QImage fitted = image.scaled(1200, 1200, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QImageWriter writer(QDir(files().out).filePath(QStringLiteral("floor_%1.jpg").arg(++i)), "jpeg");
        writer.setQuality(85);
        benchmark::DoNotOptimize(writer.write(fitted));
        state.PauseTiming();
        clearOut();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PickNormalizeFloor12MP)->Unit(benchmark::kMillisecond)->Apply(threeUnderValgrind);

} // namespace
