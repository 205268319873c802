#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

// A built-in course: the id stored in recipes, its English display name, emoji and card colour.
struct Course {
    QString id;
    QString name;
    QString emoji;
    quint32 color = 0; // ARGB

    friend bool operator==(const Course&, const Course&) = default;
};

// The nine built-in courses in the order pickers and settings list them. User-made courses come
// from the database; this only turns the built-in ids into something to show. Constant data,
// built once on first use (thread-safe); any thread.
class CourseData {
public:
    static const QList<Course>& courses();
    // Exact, case-sensitive id comparison.
    static std::optional<Course> getById(const QString& id);
};

} // namespace quillmere
