#include "services/recipe_file_importers/recipe_json_fields.h"

#include "utils/json_text_form.h"

namespace quillmere {

std::optional<QString> RecipeJsonFields::text(const Json& object, const char* key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return std::nullopt;
    return jsonTextForm(*found);
}

QStringList RecipeJsonFields::lines(QStringView text)
{
    QStringList out;
    for (const QStringView line : text.split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            out.append(trimmed.toString());
    }
    return out;
}

QStringList RecipeJsonFields::listOrLines(const Json& object, const char* key)
{
    if (!object.is_object())
        return {};
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return {};
    if (!found->is_array())
        return lines(jsonTextForm(*found));
    QStringList out;
    for (const Json& item : *found) {
        if (item.is_null())
            continue;
        const QString piece = jsonTextForm(item).trimmed();
        if (!piece.isEmpty())
            out.append(piece);
    }
    return out;
}

} // namespace quillmere
