/*
 * Holds the rules of quick access that need no widget: which items a filter keeps, in what order
 * they come, and the texts and icons that stand for the choices. Filtering runs first and sorting
 * works on the kept copy, so the caller's list is not changed. The functions keep no state between
 * calls, and the ones that return translated text take the localizations as a parameter.
 */
#include "ui/screens/library/quick_access_items.h"

#include "l10n/app_localizations.h"
#include "services/recipe_view/recipe_view_formats.h"

#include <algorithm>

namespace quillmere {

namespace {

// A value outside the enum falls through to the end and keeps the item rather than hiding it.
bool keeps(QuickAccessFilter filter, QuickAccessSource source)
{
    switch (filter) {
    case QuickAccessFilter::all: return true;
    case QuickAccessFilter::mealPlan: return source == QuickAccessSource::mealPlan;
    case QuickAccessFilter::pinned: return source == QuickAccessSource::pinned;
    case QuickAccessFilter::recent: return source == QuickAccessSource::recent;
    }
    return true;
}

// An item without a time counts as local midnight on 1 January 1970, so among later dates it comes
// last under newest and first under oldest. The key need not be 0: one hour ahead of UTC it is
// -3600000.
qint64 timeKey(const QuickAccessItem& item)
{
    if (item.time)
        return item.time->toMSecsSinceEpoch();
    return QDateTime(QDate(1970, 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
}

QString icon(const char* name)
{
    return QStringLiteral(":/icons/") + QLatin1String(name) + QStringLiteral(".svg");
}

} // namespace

// Each order uses a stable sort, so items that compare equal stay in the order they came in.
QList<QuickAccessItem> filterAndSortQuickAccess(const QList<QuickAccessItem>& items, QuickAccessFilter filter,
    QuickAccessSort sort)
{
    QList<QuickAccessItem> kept;
    for (const QuickAccessItem& item : items) {
        if (keeps(filter, item.source))
            kept.append(item);
    }
    switch (sort) {
    case QuickAccessSort::priority:
        // The priority is the numeric order of the QuickAccessSource values, so reordering that
        // enum changes this sort.
        std::stable_sort(kept.begin(), kept.end(),
            [](const QuickAccessItem& a, const QuickAccessItem& b) { return int(a.source) < int(b.source); });
        break;
    case QuickAccessSort::aToZ:
    case QuickAccessSort::zToA: {
        // Lowered once per item, not once per comparison.
        QList<std::pair<QString, qsizetype>> keys;
        keys.reserve(kept.size());
        // Each key carries its item's index in kept. The titles pie and Apple give (pie, 0) and
        // (apple, 1), which sort to the indexes 1, 0.
        for (qsizetype i = 0; i < kept.size(); ++i)
            keys.append({kept[i].recipe.title.toLower(), i});
        const bool ascending = sort == QuickAccessSort::aToZ;
        std::stable_sort(keys.begin(), keys.end(), [ascending](const auto& a, const auto& b) {
            // Descending swaps the operands instead of negating the result, since a sort needs
            // equal titles to compare as not less. The comparison goes by character code and not
            // by language, so é comes after z.
            return ascending ? a.first < b.first : b.first < a.first;
        });
        QList<QuickAccessItem> ordered;
        ordered.reserve(kept.size());
        // The indexes point into kept, so it must stay as it is until this loop is done.
        for (const auto& key : keys)
            ordered.append(kept[key.second]);
        kept = std::move(ordered);
        break;
    }
    case QuickAccessSort::newest:
        std::stable_sort(kept.begin(), kept.end(),
            [](const QuickAccessItem& a, const QuickAccessItem& b) { return timeKey(a) > timeKey(b); });
        break;
    case QuickAccessSort::oldest:
        std::stable_sort(kept.begin(), kept.end(),
            [](const QuickAccessItem& a, const QuickAccessItem& b) { return timeKey(a) < timeKey(b); });
        break;
    }
    return kept;
}

// A missing time counts as 0, and a sum of 0 or less gives an empty text that callers can test
// for. A total of 45 gives 45m in the medium form; from 60 on, and in the large form,
// formatShortMinutes does the work.
QString quickAccessTimeLabel(std::optional<qint64> prepMinutes, std::optional<qint64> cookMinutes,
    QuickAccessTimeForm form, const AppLocalizations& l10n)
{
    const qint64 total = prepMinutes.value_or(0) + cookMinutes.value_or(0);
    if (total <= 0)
        return {};
    // A medium card has room only for the short form.
    if (total < 60 && form == QuickAccessTimeForm::medium)
        return QString::number(total) + u'm';
    return formatShortMinutes(total, l10n);
}

QString quickAccessLabel(QuickAccessFilter filter, const AppLocalizations& l10n)
{
    switch (filter) {
    case QuickAccessFilter::all: return l10n.all();
    case QuickAccessFilter::mealPlan: return l10n.mealPlanButton();
    case QuickAccessFilter::pinned: return l10n.recipeListPinned();
    case QuickAccessFilter::recent: return l10n.quickAccessRecent();
    }
    return {};
}

QString quickAccessLabel(QuickAccessSort sort, const AppLocalizations& l10n)
{
    switch (sort) {
    case QuickAccessSort::priority: return l10n.quickAccessSortPriority();
    // The two alphabetic orders are written the same in each language, so they do not go through
    // the localizations.
    case QuickAccessSort::aToZ: return QStringLiteral("A \u2192 Z");
    case QuickAccessSort::zToA: return QStringLiteral("Z \u2192 A");
    case QuickAccessSort::newest: return l10n.sortNewest();
    case QuickAccessSort::oldest: return l10n.sortOldest();
    }
    return {};
}

QString quickAccessLabel(QuickAccessViewSize size, const AppLocalizations& l10n)
{
    switch (size) {
    case QuickAccessViewSize::small: return l10n.viewSizeSmall();
    case QuickAccessViewSize::medium: return l10n.viewSizeMedium();
    case QuickAccessViewSize::large: return l10n.viewSizeLarge();
    }
    return {};
}

QString quickAccessIcon(QuickAccessSource source)
{
    switch (source) {
    case QuickAccessSource::mealPlan: return icon("calendar_today");
    case QuickAccessSource::pinned: return icon("push_pin");
    case QuickAccessSource::recent: return icon("history");
    }
    return icon("history");
}

// The three filters for a single source borrow that source's icon, so a menu entry and the marks
// on its items match. QuickAccessEmptyState::setFilter names its icon files itself, so a new icon
// has to be entered there as well.
QString quickAccessIcon(QuickAccessFilter filter)
{
    switch (filter) {
    case QuickAccessFilter::all: return icon("restaurant_menu");
    case QuickAccessFilter::mealPlan: return quickAccessIcon(QuickAccessSource::mealPlan);
    case QuickAccessFilter::pinned: return quickAccessIcon(QuickAccessSource::pinned);
    case QuickAccessFilter::recent: return quickAccessIcon(QuickAccessSource::recent);
    }
    return icon("restaurant_menu");
}

// Both alphabetic orders share one icon, so the label has to tell them apart.
QString quickAccessIcon(QuickAccessSort sort)
{
    switch (sort) {
    case QuickAccessSort::priority: return icon("star");
    case QuickAccessSort::aToZ:
    case QuickAccessSort::zToA: return icon("sort");
    case QuickAccessSort::newest: return icon("schedule");
    case QuickAccessSort::oldest: return icon("history");
    }
    return icon("sort");
}

QString quickAccessIcon(QuickAccessViewSize size)
{
    switch (size) {
    case QuickAccessViewSize::small: return icon("list");
    case QuickAccessViewSize::medium: return icon("apps");
    case QuickAccessViewSize::large: return icon("view_agenda_outlined");
    }
    return icon("apps");
}

} // namespace quillmere
