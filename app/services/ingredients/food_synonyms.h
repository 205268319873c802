#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace quillmere {

// The same food goes by different names in different countries ("spring onion", "scallion").
// A fixed table of synonym groups, the first name of each being its canonical name. The lookup
// tables are built once on first use (thread-safe) and never change; both functions are pure and
// safe from any thread.

// Folds accents, lower-cases and replaces every known variant by its group's canonical name.
QString canonicalizeFoodText(QStringView text);

// The normalised name first, then the other names of its synonym group (singular, canonical
// first), each once.
QStringList foodSearchVariants(QStringView name);

} // namespace quillmere
