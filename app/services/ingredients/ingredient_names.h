#pragma once

#include <QString>
#include <QStringView>

namespace quillmere {

// The comparison key of an ingredient name, so that "2 large Eggs (room temperature)" and
// "eggs" stack onto one shopping item: lower-cased, with preparation, size and quality words,
// count and container words and parenthesised parts removed. Amounts and spoon units stay
// ("1 tsp salt"). Pure; the patterns are compiled once and the function is safe from any thread.
QString normalizeIngredientName(QStringView name);

} // namespace quillmere
