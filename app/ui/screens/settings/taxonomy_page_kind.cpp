/*
 * Supplies the constant descriptions that turn one page into either the category page or the
 * course page. The page asks TaxonomyPageKind::of for its description, then reads texts through
 * member pointers on the localizations object it has at hand. Built-in rows are not stored: the
 * description carries a function that builds them afresh at each call with the translator it is
 * given, so they follow that translator's language.
 */
#include "ui/screens/settings/taxonomy_page_kind.h"

#include "data/category_data.h"
#include "data/course_data.h"
#include "l10n/app_localizations.h"
#include "services/recipes/taxonomy_translator.h"

namespace quillmere {

namespace {

QList<TaxonomyEntryRow> builtInCategories(const TaxonomyTranslator& translator)
{
    QList<TaxonomyEntryRow> rows;
    for (const CategoryData::Category& category : CategoryData::categories())
        rows.append({category.id, translator.translateCategory(category.name), category.emoji, true});
    return rows;
}

QList<TaxonomyEntryRow> builtInCourses(const TaxonomyTranslator& translator)
{
    QList<TaxonomyEntryRow> rows;
    for (const Course& course : CourseData::courses())
        rows.append({course.id, translator.translateCourse(course.name), course.emoji, true});
    return rows;
}

// Initialised by position, so the order must match the fields of TaxonomyPageKind; several
// neighbours share one type and a swap would still compile.
const TaxonomyPageKind k_categories{TaxonomyKind::Category, "manageCategories", &AppLocalizations::settingsManageCategories,
    &AppLocalizations::actionAdd, &AppLocalizations::taxonomyAddCategory, &AppLocalizations::taxonomyEditCategory,
    &AppLocalizations::taxonomyCategoryName, &AppLocalizations::taxonomyCategoryNameHint,
    &AppLocalizations::taxonomyDeleteCategory, &AppLocalizations::taxonomyDeleteCategoryMessage, "custom_category_",
    "\U0001F4C1", builtInCategories};

const TaxonomyPageKind k_courses{TaxonomyKind::Course, "manageCourses", &AppLocalizations::settingsManageCourses,
    &AppLocalizations::taxonomyAddCourse, &AppLocalizations::taxonomyAddCourse, &AppLocalizations::taxonomyEditCourse,
    &AppLocalizations::taxonomyCourseName, &AppLocalizations::taxonomyCourseNameHint, &AppLocalizations::taxonomyDeleteCourse,
    &AppLocalizations::taxonomyDeleteCourseMessage, "course_", "\U0001F37D\uFE0F", builtInCourses};

} // namespace

const TaxonomyPageKind& TaxonomyPageKind::of(TaxonomyKind kind)
{
    // Any kind other than Course gets the category description.
    return kind == TaxonomyKind::Course ? k_courses : k_categories;
}

} // namespace quillmere
