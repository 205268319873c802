#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere {

class CheckedItemsNotifier;
class CollapsedSectionsNotifier;

// Ticks or unticks one ingredient of a recipe screen. Ticking the last open item of a headed
// section folds that section; unticking never unfolds one. Returns whether it folded.
bool toggleSectionItem(CheckedItemsNotifier& checked, CollapsedSectionsNotifier& collapsed,
    const QString& recipeId, const QString& itemId, const QStringList& sectionItemIds,
    const std::optional<QString>& headingId);

} // namespace quillmere
