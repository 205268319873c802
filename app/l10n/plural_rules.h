#pragma once

#include <QStringView>

namespace quillmere {

enum class PluralCategory { Zero,
    One,
    Two,
    Few,
    Many,
    Other };

// The CLDR plural category of a whole number in one of the catalogue's languages, by its
// two-letter code. Languages without a rule of their own (and unknown codes) answer Other.
PluralCategory pluralCategory(QStringView language, qint64 count);

} // namespace quillmere
