/*
 * Gives each section its diagnostic name; the switch has no default, so `Unknown` and a value
 * outside the enum both reach the last return.
 */
#include "services/import/text/text_section.h"

namespace quillmere {

QString textSectionName(TextSection section)
{
    switch (section) {
    case TextSection::Ingredients: return QStringLiteral("TextSection.ingredients");
    case TextSection::Instructions: return QStringLiteral("TextSection.instructions");
    case TextSection::Notes: return QStringLiteral("TextSection.notes");
    case TextSection::Unknown: break;
    }
    return QStringLiteral("TextSection.unknown");
}

} // namespace quillmere
