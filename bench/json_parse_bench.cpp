// Parsing outside JSON by both roads (bytes, and UTF-16 text): one object of 100,000 members,
// and the same number of members spread as 1,000 objects of 100 in a list. Both should cost
// about the same, and grow with the size of the text alone.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include <stdexcept>

#include "utils/json.h"

using namespace quillmere;

namespace {

// The wide count must equal objects times members, 1,000 × 100, or the two layouts can no longer
// be compared.
constexpr int k_wideMembers = 100'000;
constexpr int k_spreadObjects = 1'000;
constexpr int k_spreadMembers = 100;

// Names count on from `first` while values restart at 0: two members from 100 give {"member
// 100":0,"member 101":1}. No name occurs twice in an object.
QByteArray jsonBenchObject(int members, int first)
{
    QByteArray text = "{";
    for (int i = 0; i < members; ++i) {
        if (i > 0)
            text += ',';
        text += "\"member " + QByteArray::number(first + i) + "\":" + QByteArray::number(i);
    }
    return text + '}';
}

QByteArray jsonBenchWide()
{
    return jsonBenchObject(k_wideMembers, 0);
}

QByteArray jsonBenchSpread()
{
    QByteArray text = "[";
    for (int i = 0; i < k_spreadObjects; ++i) {
        if (i > 0)
            text += ',';
        // Object 3 starts at member 300 and ends at 399, so the list as a whole holds the same
        // names as the wide object.
        text += jsonBenchObject(k_spreadMembers, i * k_spreadMembers);
    }
    return text + ']';
}

// The text is complete before the loop starts. A failed parse throws, so that a quick rejection is
// never reported as a fast time.
void jsonBenchParseBytes(benchmark::State& state, const QByteArray& text)
{
    for (auto _ : state) {
        JsonParseResult parsed = parseJson(QByteArrayView(text));
        if (!parsed.ok())
            throw std::runtime_error(parsed.error.toStdString());
        benchmark::DoNotOptimize(parsed.value);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

// The conversion to UTF-16 happens before the loop and is not timed.
void jsonBenchParseText(benchmark::State& state, const QByteArray& utf8)
{
    const QString text = QString::fromUtf8(utf8);
    for (auto _ : state) {
        JsonParseResult parsed = parseJson(QStringView(text));
        if (!parsed.ok())
            throw std::runtime_error(parsed.error.toStdString());
        benchmark::DoNotOptimize(parsed.value);
    }
    // Counts the UTF-8 size although the parser reads UTF-16, which keeps the byte rate comparable
    // with the other road.
    state.SetBytesProcessed(state.iterations() * utf8.size());
}

void BM_JsonParseWideObjectBytes(benchmark::State& state)
{
    jsonBenchParseBytes(state, jsonBenchWide());
}

void BM_JsonParseWideObjectText(benchmark::State& state)
{
    jsonBenchParseText(state, jsonBenchWide());
}

void BM_JsonParseSpreadObjectsBytes(benchmark::State& state)
{
    jsonBenchParseBytes(state, jsonBenchSpread());
}

void BM_JsonParseSpreadObjectsText(benchmark::State& state)
{
    jsonBenchParseText(state, jsonBenchSpread());
}

} // namespace

BENCHMARK(BM_JsonParseWideObjectBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonParseWideObjectText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonParseSpreadObjectsBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonParseSpreadObjectsText)->Unit(benchmark::kMillisecond);
