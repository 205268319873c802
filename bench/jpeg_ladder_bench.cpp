#include <benchmark/benchmark.h>

#include "services/images/jpeg_reencoder.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>

// The JPEG quality ladder on a 12-megapixel photo beside the floor it is held to: one plain
// QImage JPEG save of the same picture. Each ladder step must cost at most 1.5 times the save.

namespace {

// Light and shade with sensor-like grain, so the JPEG sizes are those of a real photo.
const QImage& photo()
{
    static const QImage image = [] {
        QImage made(4000, 3000, QImage::Format_RGB32);
        QRandomGenerator random(3);
        for (int y = 0; y < made.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(made.scanLine(y));
            for (int x = 0; x < made.width(); ++x) {
                const int grain = int(random.bounded(17)) - 8;
                line[x] = qRgb(std::clamp(60 + x / 25 + grain, 0, 255), std::clamp(90 + y / 20 + grain, 0, 255),
                               std::clamp(140 - x / 40 + y / 40 + grain, 0, 255));
            }
        }
        return made;
    }();
    return image;
}

QByteArray jpegOf(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpeg", quality);
    return bytes;
}

const QByteArray& photoBytes()
{
    static const QByteArray bytes = jpegOf(photo(), 92);
    return bytes;
}

void BM_QImageJpegSave12Mp(benchmark::State& state)
{
    const QImage& image = photo();
    for (auto _ : state)
        benchmark::DoNotOptimize(jpegOf(image, 82));
}
BENCHMARK(BM_QImageJpegSave12Mp)->Unit(benchmark::kMillisecond);

// The ladder as uploads and downloads run it; "steps" says how many qualities it tried.
void BM_JpegLadder12Mp(benchmark::State& state)
{
    const QByteArray& bytes = photoBytes();
    int steps = 0;
    for (auto _ : state) {
        const quillmere::JpegReencoder::LadderResult result = quillmere::JpegReencoder::compress(bytes);
        steps = result.steps;
        benchmark::DoNotOptimize(result.jpeg);
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_JpegLadder12Mp)->Unit(benchmark::kMillisecond);

// Every step of the ladder taken (a picture that never fits): the time per step is the total
// divided by the four steps.
void BM_JpegLadderAllFourSteps12Mp(benchmark::State& state)
{
    const QByteArray& bytes = photoBytes();
    for (auto _ : state) {
        const QImage decoded = quillmere::JpegReencoder::decodeCapped(bytes);
        for (const int quality : quillmere::JpegReencoder::kLadderQualities)
            benchmark::DoNotOptimize(quillmere::JpegReencoder::encode(decoded, quality));
    }
    state.counters["steps"] = double(quillmere::JpegReencoder::kLadderQualities.size());
}
BENCHMARK(BM_JpegLadderAllFourSteps12Mp)->Unit(benchmark::kMillisecond);

} // namespace
