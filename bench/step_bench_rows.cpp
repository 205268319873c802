/*
 * Builds the recipe and the keystroke that the step text benchmarks share. The rows are made
 * first, then serialized to one text, and the letter is put into that text. It all happens once,
 * on the first call, and later calls return the same object.
 */
#include "step_bench_rows.h"

#include <QRandomGenerator>
#include <QStringList>

#include "services/editor/bulk_step_text.h"

namespace quillmere::bench {

const StepBenchSession& stepBenchSession()
{
    static const StepBenchSession s = [] {
        const QStringList verbs = {QStringLiteral("Whisk"), QStringLiteral("Fold in"), QStringLiteral("Simmer"),
            QStringLiteral("Season"), QStringLiteral("Bake"), QStringLiteral("Rest"), QStringLiteral("Stir")};
        const QStringList things = {QStringLiteral("the crème fraîche"), QStringLiteral("the onions until soft"),
            QStringLiteral("the dough for ten minutes"), QStringLiteral("the sauce, tasting as you go"),
            QStringLiteral("the vegetables in batches")};
        // A fixed seed, so that runs of the same build measure the same rows.
        QRandomGenerator random(200);
        StepBenchSession s;
        for (int i = 0; i < 200; ++i) {
            // Rows 0, 20, up to 180 are headings, so row 40 is "Part 3" and 190 rows are left as
            // steps.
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
        // The first blank line at or after the halfway character, so the letter lands at the end
        // of a paragraph. It is found before the insert, which makes it a position in the unedited
        // text.
        s.typedAt = text.indexOf(QStringLiteral("\n\n"), text.size() / 2);
        text.insert(s.typedAt, u'x');
        s.edited = text;
        return s;
    }();
    return s;
}

} // namespace quillmere::bench
