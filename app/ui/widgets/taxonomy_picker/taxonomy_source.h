#pragma once

#include <QString>

#include <optional>

namespace quillmere {

class CustomTaxonomyDao;
class IdStamps;

// Where the course and category pickers read and write custom entries: the cookbook of the
// recipe being edited (for a new recipe, the cookbook it will be saved in), or "starter" when
// none is known. Given by the editor; the DAO and stamps belong to the application context.
struct TaxonomySource {
    CustomTaxonomyDao* dao = nullptr;
    IdStamps* ids = nullptr;
    std::optional<QString> cookbookId;

    QString cookbook() const { return cookbookId.value_or(QStringLiteral("starter")); }
};

} // namespace quillmere
