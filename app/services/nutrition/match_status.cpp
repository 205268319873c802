/*
 * Gives each status its qualified text. The switch has no default, so a value outside the
 * enumerators would keep the initial name and come out as "MatchStatus.matched".
 */
#include "services/nutrition/match_status.h"

namespace quillmere {

QString matchStatusText(MatchStatus status)
{
    const char* name = "matched";
    switch (status) {
    case MatchStatus::matched: name = "matched"; break;
    case MatchStatus::uncertain: name = "uncertain"; break;
    case MatchStatus::notFound: name = "notFound"; break;
    case MatchStatus::error: name = "error"; break;
    case MatchStatus::linkedRecipe: name = "linkedRecipe"; break;
    case MatchStatus::linkedRecipeMissing: name = "linkedRecipeMissing"; break;
    }
    return QStringLiteral("MatchStatus.") + QLatin1String(name);
}

} // namespace quillmere
