#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

// The seventeen built-in categories in the order the browse screens and pickers list them.
// Recipes store the id; user-made categories come from the database. Constant data, built once
// on first use (thread-safe); any thread.
class CategoryData {
public:
    // A built-in category. Nested because the row type of the categories table is already
    // called Category in this namespace.
    struct Category {
        QString id;
        QString name;
        QString emoji;
        quint32 color = 0; // ARGB

        friend bool operator==(const Category&, const Category&) = default;
    };

    static const QList<Category>& categories();
    // Exact, case-sensitive id comparison.
    static std::optional<Category> getById(const QString& id);
};

} // namespace quillmere
