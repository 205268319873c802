#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace quillmere {

struct RecipeImageServices;

// A square recipe picture of the wizard with corners rounded to a quarter of its size.
QWidget* makeWizardThumbnail(const RecipeImageServices& images, const std::optional<QString>& imagePath,
    const QString& recipeId, int size, QWidget* parent);

} // namespace quillmere
