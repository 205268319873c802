#pragma once

#include <QString>
#include <QStringView>

namespace quillmere {

// The comparison key of an ingredient name, so that "2 large Eggs (room temperature)" and
// "eggs" stack onto one shopping item: lower-cased, with preparation, size and quality words,
// count and container words and parenthesised parts removed. Amounts and spoon units stay
// ("1 tsp salt"). Pure; the patterns are compiled once and the function is safe from any thread.
QString normalizeIngredientName(QStringView name);

// What is bought or looked up for an ingredient name, without the preparation that follows it:
// "black beans, drained and rinsed" and "tofu (about 8 oz)" become "black beans" and "tofu".
// Leading descriptors before a comma stay ("boneless, skinless chicken breasts"). The stored
// line is never changed; shopping and nutrition ask for this name. A name that would come out
// empty is returned trimmed instead.
QString baseIngredientName(QStringView name);

// The stored name column holds at most 200 characters: a longer name is cut to 197 and "…", never
// inside a surrogate pair, so an over-long line saves instead of failing the whole recipe.
QString boundedIngredientName(const QString& name);

} // namespace quillmere
