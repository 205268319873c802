#pragma once

#include "data/allergen.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quillmere {

// What a keyword scan can honestly say about an ingredient text. There is no "safe": the scan
// only knows English keywords, so a text in another language, a brand name or a hidden
// ingredient passes unnoticed, and an empty result only means nothing was detected.
enum class AllergenFinding { notDetected, detected };

// The outcome of scanning one text for the allergens a user avoids.
struct AllergenCheck {
    AllergenFinding finding = AllergenFinding::notDetected;
    // Keys of the avoided allergens found, in enumeration order.
    QStringList keys;
};

// Finds which allergens an ingredient text mentions, by English keyword. The keyword lists are
// constant and built once on first use (thread-safe); every function is pure, any thread.
class AllergenData {
public:
    // The keywords of one allergen, lower-case, in their matching order.
    static const QStringList& keywords(Allergen allergen);

    // Keys of every allergen one of whose keywords occurs in the lower-cased text as a plain
    // substring (no word boundaries: "eggplant" also reports eggs), each once, in enumeration
    // order.
    static QStringList detectAllergens(const QString& text);

    // The scan a screen shows: only the avoided allergens (by key) count.
    static AllergenCheck checkAvoided(const QString& text, const QStringList& avoidedKeys);
};

} // namespace quillmere
