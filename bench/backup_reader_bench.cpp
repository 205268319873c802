// The app's own backup read into imported records, beside the floor: nlohmann's parse of the same
// bytes into a plain tree, in the same run. The backup is about 50 MB: 400 recipes, each with a
// base64 picture of about 120 kB, 12 ingredients and 8 steps, in 4 cookbooks. Throughput in MB/s.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "services/import/files/own_backup_reader.h"
#include "utils/json.h"

#include <QByteArray>

#include <string>

using namespace quillmere;

namespace {

// One synthetic backup is built at first use and both benchmarks run over those same bytes, which
// makes their throughput directly comparable. Its content comes from counters and a seeded
// generator, so it is the same in every run. The constants here set both the size of the input and
// the recipe count that the reader's result is checked against.
constexpr int kCookbooks = 4;
constexpr int kRecipesPerCookbook = 100;
// Length of the base64 text, not of the decoded data: 122,880 characters decode to 92,160 bytes.
// The 400 pictures make 49,152,000 characters, nearly the whole backup.
constexpr std::size_t kPictureBytes = 120 * 1024;

std::string picture(int seed)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out(kPictureBytes, 'A');
    // Unsigned arithmetic wraps by definition, and the added 1 lets seed 0 start from 1 instead of
    // 0.
    unsigned state = unsigned(seed) * 2654435761u + 1u;
    for (char& c : out) {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so the index comes from bit
        // 16 upwards. For seed 0 the first state is 1103527590, shifted 16838, modulo 64 it is 6:
        // the letter G.
        c = alphabet[(state >> 16) % 64];
    }
    return out;
}

const QByteArray& backupBytes()
{
    // The lambda runs once, at the first call. Both benchmarks call this before their loop, so
    // building the text is not timed.
    static const QByteArray bytes = [] {
        Json backup = Json::object();
        backup["version"] = 2;
        backup["exportedAt"] = "2026-12-16T09:00:00Z";
        Json cookbooks = Json::array();
        for (int c = 0; c < kCookbooks; ++c) {
            Json recipes = Json::array();
            for (int r = 0; r < kRecipesPerCookbook; ++r) {
                Json recipe = Json::object();
                recipe["title"] = "Recipe " + std::to_string(c) + "-" + std::to_string(r);
                recipe["description"] = "A dish for the benchmark, with a sentence of description.";
                // Seeds run from 0 to 399 without repeats: cookbook 2, recipe 5 gets 205.
                recipe["imageBase64"] = picture(c * kRecipesPerCookbook + r);
                recipe["prepTimeMinutes"] = 15;
                recipe["cookTimeMinutes"] = 30;
                recipe["servings"] = 4;
                recipe["courseId"] = "main";
                Json ingredients = Json::array();
                for (int i = 0; i < 12; ++i)
                    ingredients.push_back({{"amount", "1 1/2"}, {"unit", "cups"}, {"name", "ingredient " + std::to_string(i)},
                        {"notes", i == 0 ? Json("__header__") : Json("chopped")}});
                recipe["ingredients"] = std::move(ingredients);
                Json steps = Json::array();
                for (int s = 0; s < 8; ++s)
                    steps.push_back({{"instruction", "Stir everything for a while, step " + std::to_string(s) + "."}});
                recipe["steps"] = std::move(steps);
                // Moved, since a copy would duplicate the picture text too.
                recipes.push_back(std::move(recipe));
            }
            cookbooks.push_back({{"name", "Cookbook " + std::to_string(c)}, {"recipes", std::move(recipes)}});
        }
        backup["cookbooks"] = std::move(cookbooks);
        return writeJson(backup);
    }();
    return bytes;
}

void BM_OwnBackupReader50MB(benchmark::State& state)
{
    const QByteArray& bytes = backupBytes();
    for (auto _ : state) {
        OwnBackupRead read = OwnBackupReader::readBytes(bytes);
        // Checks the count only, 4 * 100 = 400; the fields of the records are not compared.
        if (!read.ok() || read.recipes.size() != kCookbooks * kRecipesPerCookbook)
            state.SkipWithError("the backup did not read");
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_OwnBackupReader50MB)->Unit(benchmark::kMillisecond);

void BM_PlainJsonParse50MB(benchmark::State& state)
{
    const QByteArray& bytes = backupBytes();
    for (auto _ : state) {
        // The tree is also destroyed inside the timed pass, as the reader's result is above.
        nlohmann::json tree = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd());
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_PlainJsonParse50MB)->Unit(benchmark::kMillisecond);

} // namespace
