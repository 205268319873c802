#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <string_view>

#include "utils/json.h"

namespace quillmere {

// How the assistant import and the enhancement read the values of an answer's recipe map, and
// the course and category names they translate to built-in ids. Kind checks throw
// AssistantKindError with a text naming the value. Stateless, any thread.
class AssistantValues {
public:
    // None for a missing member, null, or a text form that trims to nothing; else the
    // trimmed text form (a number 4 gives "4").
    static std::optional<QString> optString(const Json* value);
    static std::optional<QString> optString(const Json& object, std::string_view key);

    // None for a missing member or null; whole numbers as they are, fractions rounded with
    // halves away from zero, any other value's text form read as a decimal whole number
    // ("20", not "20 min"). A number outside int's range is none.
    static std::optional<int> optInt(const Json* value);
    // What is stored: minutes below 0 and ratings outside 0 to 5 mean nothing.
    static std::optional<int> optMinutes(const Json& object, std::string_view key);
    static std::optional<int> optRating(const Json& object, std::string_view key);

    // The built-in id of a course or category name or synonym (lower-cased, trimmed); an
    // unknown name stays as it was given.
    static std::optional<QString> resolveCourseId(const std::optional<QString>& name);
    static std::optional<QString> resolveCategoryId(const std::optional<QString>& name);

    // The trimmed notes, with "header" read as the "__header__" marker.
    static QString normalizeHeaderMarker(QStringView notes);
    // The stored notes kept, and the answer's notes added unless one already holds the other.
    static std::optional<QString> mergeNotes(const std::optional<QString>& existing,
        const std::optional<QString>& incoming);

    // The member as a text; anything else (missing and null included) is a kind error, whose
    // text starts with `owner` ("Ingredient #2's") and the quoted key.
    static QString requiredText(const Json& object, std::string_view key, const QString& owner);
    // A text, or none for a missing member or null; any other kind is a kind error.
    static std::optional<QString> optionalText(const Json& object, std::string_view key, const QString& owner);
    // The member as a list, or an empty list when `missingIsEmpty` and it is missing.
    static const Json& requiredList(const Json& object, std::string_view key, const QString& owner,
        bool missingIsEmpty = false);
    static void requireObject(const Json& value, const QString& what);

    // `what` " must be " `expected` ", not " the kind of `got`.
    static QString kindMessage(const QString& what, const QString& expected, const Json& got);
};

} // namespace quillmere
