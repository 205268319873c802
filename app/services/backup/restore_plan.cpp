/*
 * Builds the user's sentence from the plan's counters, naming only the kinds above zero.
 */
#include "services/backup/restore_plan.h"

namespace quillmere {

QString RestorePlan::summary() const
{
    QStringList parts;
    // Cookbooks whose recipes were all skipped still show, as "1 cookbook(s), 0 recipe(s)".
    if (cookbooksImported > 0)
        parts.append(QStringLiteral("%1 cookbook(s), %2 recipe(s)").arg(cookbooksImported).arg(recipesImported));
    if (listsImported > 0)
        parts.append(QStringLiteral("%1 shopping list(s)").arg(listsImported));
    if (mealPlansImported > 0)
        parts.append(QStringLiteral("%1 meal plan(s)").arg(mealPlansImported));
    if (tagsImported > 0)
        parts.append(QStringLiteral("%1 tag(s)").arg(tagsImported));
    // Custom categories and courses have no counter, so they alone give an empty text.
    if (parts.isEmpty())
        return {};
    QString text = QStringLiteral("Imported ") + parts.join(QStringLiteral(", "));
    if (duplicates > 0)
        text += QStringLiteral(" (%1 duplicates skipped)").arg(duplicates);
    return text;
}

} // namespace quillmere
