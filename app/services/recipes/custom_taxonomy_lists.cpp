#include "services/recipes/custom_taxonomy_lists.h"

#include "database/custom_taxonomy_dao.h"
#include "utils/diagnostics.h"

#include <exception>

namespace quillmere {

QCoro::Task<std::optional<CustomTaxonomyLists>> readCustomTaxonomy(const CustomTaxonomyDao& dao, QString cookbookId)
{
    CustomTaxonomyLists lists;
    try {
        // Both reads start before the first wait: a page closed meanwhile may take its library
        // with it, and the DAO must not be touched once this has waited.
        auto readCourses = dao.getEntries<TaxonomyKind::Course>(cookbookId);
        auto readCategories = dao.getEntries<TaxonomyKind::Category>(cookbookId);
        lists.courses = co_await readCourses;
        lists.categories = co_await readCategories;
    } catch (const std::exception& error) {
        logLine(u"Library", QStringLiteral("Custom courses and categories could not be read: ")
                + QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
    co_return lists;
}

} // namespace quillmere
