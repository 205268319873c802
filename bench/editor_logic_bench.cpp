#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QStringList>

#include "callgrind_section.h"
#include "services/editor/bulk_step_text.h"

// One keystroke in the instructions editor's text mode: a 200-step, 20 KB text (headings every
// twenty steps, photos on some) parsed against the rows taken on entering, beside the floor of
// only splitting and trimming the same text. The alignment matches the untouched start and end
// first, so a keystroke should cost little more than the split.

namespace {

using quillmere::BulkStepText;
using quillmere::EditableStep;

struct Session {
    QList<EditableStep> rows;
    QString edited;
};

const Session& session()
{
    static const Session s = [] {
        const QStringList verbs = {QStringLiteral("Whisk"), QStringLiteral("Fold in"), QStringLiteral("Simmer"),
            QStringLiteral("Season"), QStringLiteral("Bake"), QStringLiteral("Rest"), QStringLiteral("Stir")};
        const QStringList things = {QStringLiteral("the crème fraîche"), QStringLiteral("the onions until soft"),
            QStringLiteral("the dough for ten minutes"), QStringLiteral("the sauce, tasting as you go"),
            QStringLiteral("the vegetables in batches")};
        QRandomGenerator random(200);
        Session s;
        for (int i = 0; i < 200; ++i) {
            if (i % 20 == 0) {
                s.rows.append(EditableStep(QStringLiteral("shdr_%1").arg(i), QStringLiteral("Part %1").arg(i / 20 + 1),
                    std::nullopt, true));
                continue;
            }
            QString text;
            while (text.size() < 100)
                text += verbs[random.bounded(verbs.size())] + u' ' + things[random.bounded(things.size())] + QStringLiteral(". ");
            std::optional<QString> photo;
            if (i % 7 == 0)
                photo = QStringLiteral("/home/cook/Pictures/step_%1.jpg").arg(i);
            s.rows.append(EditableStep(QStringLiteral("step_%1").arg(i), text.trimmed(), photo));
        }
        QString text = BulkStepText::serialize(s.rows);
        // The keystroke: one letter typed into the middle of step 100.
        const qsizetype at = text.indexOf(QStringLiteral("\n\n"), text.size() / 2);
        text.insert(at, u'x');
        s.edited = text;
        return s;
    }();
    return s;
}

void BM_BulkStepTextReparse200(benchmark::State& state)
{
    const Session& s = session();
    const BulkStepText bulk(s.rows);
    const quillmere::bench::CallgrindSection counted(state, QStringLiteral("BulkStepTextReparse200"));
    for (auto _ : state)
        benchmark::DoNotOptimize(bulk.parse(s.edited, 1'765'800'000'000));
    state.counters["bytes"] = double(s.edited.size() * 2);
}
BENCHMARK(BM_BulkStepTextReparse200);

void BM_BulkStepTextSplitFloor(benchmark::State& state)
{
    const Session& s = session();
    const quillmere::bench::CallgrindSection counted(state, QStringLiteral("BulkStepTextSplitFloor"));
    for (auto _ : state)
        benchmark::DoNotOptimize(BulkStepText::splitBlocks(s.edited));
}
BENCHMARK(BM_BulkStepTextSplitFloor);

} // namespace
