#pragma once

#include <QList>
#include <QString>

namespace quillmere {

// One substitute for an ingredient: its name, how much of it to use ("1:1",
// "3/4 cup per 1 cup") and a short note on when it works.
struct IngredientSub {
    QString name;
    QString ratio;
    QString note;

    friend bool operator==(const IngredientSub&, const IngredientSub&) = default;
};

// A common ingredient with its group ("Dairy & Eggs") and its substitutes in order.
struct IngredientSubEntry {
    QString ingredient;
    QString category;
    QList<IngredientSub> substitutes;

    friend bool operator==(const IngredientSubEntry&, const IngredientSubEntry&) = default;
};

// The fixed substitution table behind the ingredient substitutions screen, in its order. Built
// once on first use (thread-safe); pure, any thread.
const QList<IngredientSubEntry>& ingredientSubstitutions();

// A blank query returns the whole table. Otherwise the query, lower-cased but not trimmed, must
// occur in the entry's ingredient name or in one of its substitutes' names.
QList<IngredientSubEntry> searchSubstitutions(const QString& query);

} // namespace quillmere
