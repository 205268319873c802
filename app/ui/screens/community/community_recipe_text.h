#pragma once

#include "services/community/community_records.h"
#include "ui/widgets/community/meta_seg.h"

#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

class AppLocalizations;

// The texts the community recipe page, its preview sheet and its preview dialog make from a
// recipe's fields. Server texts pass through unchanged. Pure; GUI thread (the catalogue).
namespace community_recipe_text {

inline const QString kHeadingMark = QStringLiteral("__header__");

bool isHeading(const std::optional<QString>& notes);
// The rows that are not headings.
int ingredientItems(const QList<CommunityIngredient>& ingredients);
int stepItems(const QList<CommunityStep>& steps);
// Each step's number, running on over headings; 0 for a heading.
QList<int> stepNumbers(const QList<CommunityStep>& steps);

// The servings text read as a whole number ("4", " 6 "), none for "4-6", "a few" or nothing.
std::optional<int> wholeServings(const std::optional<QString>& servings);

// One fact of the page's stats bar: its icon, value and label.
struct StatItem {
    QString icon;
    QString value;
    QString label;
    bool operator==(const StatItem&) const = default;
};
// Prep, cook, their total and the servings, each only when there is one; raw minutes ("90m").
QList<StatItem> statItems(const CommunityRecipe& recipe, const AppLocalizations& l10n);

// One fact of the dialog's quick stats (the rating is drawn as stars, not listed here).
struct QuickStat {
    QString icon;
    QString text;
    bool operator==(const QuickStat&) const = default;
};
// Prep and cook in raw minutes, and the servings when they are a whole number, 0 included.
QList<QuickStat> quickStats(const CommunityRecipe& recipe, const AppLocalizations& l10n);

// The page's amount column: the non-empty ones of amount and unit joined by a space, as given.
QString pageAmount(const CommunityIngredient& ingredient);
// The sheet's amount: trimmed amount, then a space and the trimmed unit; empty without an amount.
QString sheetAmount(const CommunityIngredient& ingredient);
// The dialog's line: amount, unit, name and "(notes)" as given, the heading mark left out.
QString dialogLine(const CommunityIngredient& ingredient);

// The sheet's meta line: prep, cook (as hours and minutes), whole servings above 0 and the
// number of ingredient rows, headings included.
QList<std::optional<MetaSeg>> sheetMeta(const CommunityRecipeFeedItem& item, const AppLocalizations& l10n);

} // namespace community_recipe_text

} // namespace quillmere
