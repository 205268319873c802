#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "services/editor/editable_step.h"
#include "services/editor/editor_line.h"
#include "utils/json.h"

namespace quillmere {

// The recipe as the editor holds it between opening and saving: every field as typed, the
// ingredient lines and the steps in order. The editor page owns one, on the UI thread; the
// snapshot, the save rows and the text mode all read it. Nothing here touches the database.
struct EditorContent {
    // The stored recipe being edited; none for a new one.
    std::optional<QString> recipeId;
    // The cookbook a new recipe goes into.
    std::optional<QString> cookbookId;

    // The seven text fields, exactly as typed.
    QString title;
    QString description;
    QString servings;
    QString prepMinutes;
    QString cookMinutes;
    QString sourceUrl;
    QString notes;

    // A local path, a server key ("folder/file") or a web address.
    std::optional<QString> picturePath;
    std::optional<QString> loadedPicturePath;
    // The picture address of imported data, downloaded on save.
    std::optional<QString> importedPictureUrl;
    // The built-in picture of a starter recipe, shown while there is no picture.
    std::optional<QString> defaultPicture;

    std::optional<QString> courseId;
    // Category ids joined with ",".
    std::optional<QString> categoryIds;
    int rating = 0;
    QStringList tagIds;
    // The nutrition record's JSON object; none when the recipe has none.
    std::optional<Json> nutrition;

    QList<EditorLine> lines;
    QList<EditableStep> steps;
    // Local step photo path -> the server key that photo already has, so it is uploaded once.
    QHash<QString, QString> stepPhotoServerKeys;

    bool isEditing() const { return recipeId.has_value(); }
};

} // namespace quillmere
