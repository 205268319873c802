/*
 * Times the parsing of ingredient lines on its own, and then together with scaling and label
 * building. Both benchmarks walk one shared list, which is generated at first use and kept for the
 * rest of the process, so their times differ by the work done and not by the input. They report
 * lines as items, which makes the item rate lines per second.
 */
#include <benchmark/benchmark.h>

#include "services/ingredients/ingredient_parser.h"
#include "services/ingredients/ingredient_scaler.h"

#include <QFile>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <cstdint>

// Parsing, scaling and formatting of typed ingredient lines, the work behind every recipe view,
// shopping-list build and import preview. The lines are generated from a fixed seed so that the
// comparison script (compare_parse_ingredient.sh) can feed the very same lines to another parser:
// with QUILLMERE_INGREDIENT_LINES_FILE set, the lines are also written to that file.

namespace {

// Long enough that one pass over the list is a steady measure. It is also the number of items that
// one iteration counts for.
constexpr int kLineCount = 100'000;

// Every random choice draws from one number sequence, so the order and number of draws decide the
// text. An extra draw, or a word added to a list, changes the lines that follow.
class LineGenerator {
public:
    QStringList lines(int count)
    {
        QStringList out;
        out.reserve(count);
        for (int i = 0; i < count; ++i)
            out.append(line());
        return out;
    }

private:
    // N comes from the array itself, so lists can grow without a count to update. Each call uses
    // up one number of the sequence.
    template <std::size_t N>
    const char* pick(const std::array<const char*, N>& words)
    {
        return words[next() % N];
    }

    // The three shifts and their order make up the generator. State zero would stay zero for good,
    // so the starting value must not be zero.
    std::uint32_t next()
    {
        // xorshift32: fixed sequence, same on every machine.
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }

    // One draw in ten shapes the line: 0 gives a ready-made line, 1 and 2 an amount without a
    // unit, 3 to 9 an amount with one. So about 70% of the lines read like "2 cups rice" and 20%
    // like "3 eggs".
    QString line()
    {
        static constexpr std::array kAmounts {"1", "2", "3", "4", "6", "8", "12", "16", "200",
            "500", "1/2", "1/4", "3/4", "1/3", "2/3", "1 1/2", "2 1/2", "1 1/4", "½", "¼", "¾",
            "1½", "2¼", "1.5", "0.5", "2.25", "1-2", "2 to 3", "3-4"};
        static constexpr std::array kUnits {"cup", "cups", "c.", "tablespoon", "tablespoons",
            "Tbsp", "tbsp.", "teaspoon", "teaspoons", "tsp", "oz", "ounces", "lb", "pounds", "g",
            "grams", "kg", "ml", "l", "pint", "quart", "can", "cans", "clove", "cloves", "pinch",
            "package", "slices", "bunch", "stalks", "sprigs", "large", "medium", "small"};
        static constexpr std::array kDescriptors {"", "", "", "chopped ", "fresh ", "minced ",
            "finely chopped ", "unsalted ", "grated ", "low-sodium ", "extra-virgin ",
            "boneless skinless ", "packed ", "ground ", "dried "};
        static constexpr std::array kNames {"all-purpose flour", "granulated sugar",
            "brown sugar", "butter", "olive oil", "garlic", "yellow onion", "kosher salt",
            "black pepper", "milk", "heavy cream", "eggs", "chicken breasts", "chicken broth",
            "diced tomatoes", "tomato paste", "parmesan cheese", "cheddar cheese", "baking powder",
            "baking soda", "vanilla extract", "lemon juice", "fresh parsley", "basil leaves",
            "carrots", "celery", "potatoes", "rice", "spaghetti", "ground beef", "cumin",
            "paprika", "cinnamon", "honey", "soy sauce", "water", "walnuts", "cocoa powder"};
        static constexpr std::array kNotes {"", "", "", "", ", divided", ", softened",
            ", at room temperature", " (optional)", ", plus more for serving", ", peeled and diced",
            ", to taste", " (about 2 medium)"};
        // Whole lines that the assembly below would not produce: no leading amount, a size in
        // brackets, German and Spanish wording.
        static constexpr std::array kUnmeasured {"Salt and pepper to taste", "Pinch of salt",
            "Fresh herbs, for garnish", "Cooking spray", "1 (15 oz) can black beans, drained",
            "Juice of 1 lemon", "2 Zehen Knoblauch", "3 EL Öl", "2 tazas de harina",
            "200 g Mehl"};

        const std::uint32_t kind = next() % 10;
        if (kind == 0)
            return QString::fromUtf8(pick(kUnmeasured));
        QString text = QString::fromUtf8(pick(kAmounts));
        if (kind > 2) {
            text += u' ';
            text += QString::fromUtf8(pick(kUnits));
        }
        text += u' ';
        // Descriptors bring their own trailing space and notes their own leading space or comma,
        // so the three parts are joined with nothing between them.
        text += QString::fromUtf8(pick(kDescriptors));
        text += QString::fromUtf8(pick(kNames));
        text += QString::fromUtf8(pick(kNotes));
        return text;
    }

    std::uint32_t m_state = 0x5EED1234u;
};

const QStringList& benchmarkLines()
{
    // Runs once, so the environment variable is read only at the first call. The file is UTF-8,
    // one ingredient per line with a newline after the last, and replaces what was there before.
    static const QStringList lines = [] {
        QStringList generated = LineGenerator().lines(kLineCount);
        const QString path = qEnvironmentVariable("QUILLMERE_INGREDIENT_LINES_FILE");
        if (!path.isEmpty()) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(generated.join(u'\n').toUtf8() + '\n');
        }
        return generated;
    }();
    return lines;
}

// A line without an amount has nothing to scale and comes back as its own text; this test must
// stay ahead of the dereference of the amount. The label takes its unit from the scaled result and
// not from the parsed line, as the formatter returns both together.
QString scaledLabel(const quillmere::ParsedIngredient& parsed, double factor)
{
    const QString unit = parsed.unit.value_or(QString());
    if (!parsed.amount)
        return parsed.toString();
    const quillmere::ScaledQuantity scaled = quillmere::formatScaledWithUnit(*parsed.amount * factor, unit);
    QString label = scaled.amount;
    if (!scaled.unit.isEmpty())
        label += u' ' + scaled.unit;
    return label + u' ' + parsed.ingredientName;
}

void BM_ParseIngredientLines(benchmark::State& state)
{
    // Fetched ahead of the loop, so the first run does not time the generating.
    const QStringList& lines = benchmarkLines();
    for (auto _ : state) {
        for (const QString& line : lines)
            benchmark::DoNotOptimize(quillmere::parseIngredient(line));
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_ParseIngredientLines)->Unit(benchmark::kMillisecond);

void BM_ParseScaleFormatIngredientLines(benchmark::State& state)
{
    const QStringList& lines = benchmarkLines();
    for (auto _ : state) {
        for (const QString& line : lines)
            benchmark::DoNotOptimize(scaledLabel(quillmere::parseIngredient(line), 2.0));
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_ParseScaleFormatIngredientLines)->Unit(benchmark::kMillisecond);

} // namespace
