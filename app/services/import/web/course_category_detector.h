#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

struct ImportedRecipe;

// Gives an imported recipe a course and, where its words allow, a category, so it lands in the
// library already sorted; also maps a course name found in a source file to one of the built-in
// course identifiers. Keyword tables are fixed at build time. Static operations only, no state:
// safe on any thread.
class CourseCategoryDetector {
public:
    // Always writes suggestedCourse ("main" when nothing matches); writes suggestedCategory only
    // when a category keyword matches, so a category set earlier by an importer survives.
    static void detectCourseAndCategory(ImportedRecipe& recipe);
    static std::optional<QString> mapToCourseId(QStringView name);
};

} // namespace quillmere
