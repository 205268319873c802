#pragma once

#include "database/schema_rows.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

class AppLocalizations;

// Where a quick access entry came from; the declaration order is the order of the priority sort.
enum class QuickAccessSource { mealPlan, pinned, recent };
enum class QuickAccessFilter { all, mealPlan, pinned, recent };
enum class QuickAccessSort { priority, aToZ, zToA, newest, oldest };
enum class QuickAccessViewSize { small, medium, large };
// The medium card writes "45m", the large card "45 min".
enum class QuickAccessTimeForm { medium, large };

inline constexpr QuickAccessFilter kQuickAccessFilters[] = {QuickAccessFilter::all, QuickAccessFilter::mealPlan,
    QuickAccessFilter::pinned, QuickAccessFilter::recent};
inline constexpr QuickAccessSort kQuickAccessSorts[] = {QuickAccessSort::priority, QuickAccessSort::aToZ,
    QuickAccessSort::zToA, QuickAccessSort::newest, QuickAccessSort::oldest};
inline constexpr QuickAccessViewSize kQuickAccessViewSizes[] = {QuickAccessViewSize::small,
    QuickAccessViewSize::medium, QuickAccessViewSize::large};

// One entry of the quick access list. The time is the meal's date for a planned recipe, the
// updated time for a pinned one and the last-viewed time for a recent one. A plain value.
struct QuickAccessItem {
    Recipe recipe;
    QuickAccessSource source = QuickAccessSource::recent;
    std::optional<QDateTime> time;

    bool operator==(const QuickAccessItem&) const = default;
};

// The items the filter keeps, in the sort's order. The sort is stable, so items that compare
// equal keep the order they were loaded in. Titles compare lower-cased by UTF-16 code unit; an
// item without a time sorts as 1 January 1970 00:00 local time.
QList<QuickAccessItem> filterAndSortQuickAccess(const QList<QuickAccessItem>& items, QuickAccessFilter filter,
    QuickAccessSort sort);

// The time label of a card from preparation plus cooking minutes: empty for 0; under an hour
// "45m" on a medium card, the catalogue's minutes ("45 min") on a large one; "2h" for whole
// hours, else "1h 35m", as the recipe facts write them.
QString quickAccessTimeLabel(std::optional<qint64> prepMinutes, std::optional<qint64> cookMinutes,
    QuickAccessTimeForm form, const AppLocalizations& l10n);

// The labels of the menus, in the catalogue's language.
QString quickAccessLabel(QuickAccessFilter filter, const AppLocalizations& l10n);
QString quickAccessLabel(QuickAccessSort sort, const AppLocalizations& l10n);
QString quickAccessLabel(QuickAccessViewSize size, const AppLocalizations& l10n);
// The bundled icons of the values (":/icons/NAME.svg").
QString quickAccessIcon(QuickAccessSource source);
QString quickAccessIcon(QuickAccessFilter filter);
QString quickAccessIcon(QuickAccessSort sort);
QString quickAccessIcon(QuickAccessViewSize size);

} // namespace quillmere
