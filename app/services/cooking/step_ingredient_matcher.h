#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace quillmere {

// Which ingredients a cooking-mode step page shows as chips, worked out from the words of the
// step texts, the ingredient names and the ingredient section headings. A step names an
// ingredient when it has the name's head word (the food it is about), and enough of its other
// words where the name is long. An ingredient named in a step shows on it; one named in no step shows once, on the first step that names its
// section; an ingredient of one section stays off the steps of another. Built once per recipe:
// canonical texts and word stems are made in the constructor, each page then only looks up.
// A plain value; any thread.
class StepIngredientMatcher {
public:
    // All ingredient rows in stored order (headings included); the steps without headings.
    StepIngredientMatcher(const QList<Ingredient>& ingredients, const QList<Step>& steps);

    // The non-heading ingredients of the step's page, in stored order.
    QList<Ingredient> ingredientsForStep(qsizetype stepIndex) const;

    // Whether the ingredient row (an index into the constructor's list) is named by the step.
    bool isNamedInStep(qsizetype ingredientIndex, qsizetype stepIndex) const;
    // The section (heading name) the step belongs to, "" before any section is named.
    QString sectionOfStep(qsizetype stepIndex) const;

    // The word stemmer all word comparisons go through: plural endings off ("berries" "berry",
    // "dishes" "dish", "olives" "olif"), words of three letters or fewer as they are.
    static QString stem(QStringView word);

private:
    struct IngredientInfo {
        qsizetype row = 0;
        QString section;
        bool namedAnywhere = false;
    };

    QList<Ingredient> m_ingredients;
    QList<IngredientInfo> m_items;
    // m_named[item * stepCount + step]
    std::vector<bool> m_named;
    qsizetype m_stepCount = 0;
    QStringList m_stepSection;
    QHash<QString, qsizetype> m_sectionFirstStep;
};

} // namespace quillmere
