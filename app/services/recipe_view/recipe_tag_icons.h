#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace quillmere {

// The Material Symbols glyph a tag's icon text names. Only the 46 names the tag display knows
// map to themselves; anything else (an emoji from the tag picker included) gives "label".
QString recipeTagIconGlyph(QStringView iconName);
// Every glyph the tag display can draw: the 46 names and "label".
QStringList recipeTagIconGlyphs();

} // namespace quillmere
