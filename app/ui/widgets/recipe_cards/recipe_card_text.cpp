#include "ui/widgets/recipe_cards/recipe_card_text.h"

#include "database/recipe_summary.h"
#include "l10n/app_localizations.h"
#include "utils/duration_format.h"
#include "utils/js_regexp.h"
#include "utils/unicode_trim.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace quillmere {

DurationTexts durationTextsOf(const AppLocalizations& l10n)
{
    // The catalogue is shared and immutable; the texts hold it alive for as long as they live.
    const std::shared_ptr<const AppLocalizations> held = l10n.shared_from_this();
    return {[held](int minutes) { return held->durationMinutes(minutes); },
        [held](int hours) { return held->durationHours(hours); },
        [held](int hours, int minutes) { return held->durationHoursMinutes(hours, minutes); }};
}

std::optional<QString> servingsLabel(const AppLocalizations& l10n, const std::optional<QString>& servings)
{
    if (!servings)
        return std::nullopt;
    const QString trimmed = unicodeTrim(*servings);
    if (trimmed.isEmpty())
        return std::nullopt;
    // ECMAScript classes on purpose: \s takes NBSP and the Unicode spaces, \d stays ASCII, so
    // "4\u00A0–\u00A06" is a range and Arabic-Indic digits are kept as typed.
    static const JsRegExp notAmount(u"[^\\d\\s.,/~\\-\u2013]");
    if (notAmount.test(trimmed))
        return trimmed;
    return trimmed + u' ' + l10n.servingsUnit();
}

QString recipeMetaLine(const AppLocalizations& l10n, const RecipeSummary& recipe)
{
    QStringList parts;
    const auto minutes = [](const std::optional<qint64>& value) -> std::optional<int> {
        if (!value)
            return std::nullopt;
        return int(std::clamp<qint64>(*value, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
    };
    if (const std::optional<QString> time
        = formatTotalDuration(durationTextsOf(l10n), minutes(recipe.prepTimeMinutes), minutes(recipe.cookTimeMinutes)))
        parts.append(*time);
    if (const std::optional<QString> servings = servingsLabel(l10n, recipe.servings))
        parts.append(*servings);
    return parts.join(QStringLiteral(" \u00B7 "));
}

} // namespace quillmere
