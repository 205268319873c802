#pragma once

namespace quillmere {

// Which sections of the library a JSON export or a full backup carries. Every flag is given by
// the caller; there is no default selection.
struct ExportOptions {
    bool includeCookbooks;
    bool includeShoppingLists;
    bool includeMealPlans;
    bool includeTags;
    bool includeCustomCategories;
    bool includeCustomCourses;

    bool operator==(const ExportOptions&) const = default;
};

} // namespace quillmere
