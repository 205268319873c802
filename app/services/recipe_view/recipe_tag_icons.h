#pragma once

#include <QString>
#include <QStringView>

namespace quillmere {

// The Material Symbols glyph a tag's icon text names. Only the 46 names the tag display knows
// map to themselves; anything else (an emoji from the tag picker included) gives "label".
QString recipeTagIconGlyph(QStringView iconName);

} // namespace quillmere
