/*
 * Makes a RecipeImage of a fixed square size and rounds its corners with a widget mask.
 */
#include "ui/screens/shopping/wizard_recipe_thumbnail.h"

#include "ui/widgets/recipe_image.h"

#include <QPainterPath>
#include <QRegion>

namespace quillmere {

QWidget* makeWizardThumbnail(const RecipeImageServices& images, const std::optional<QString>& imagePath,
    const QString& recipeId, int size, QWidget* parent)
{
    RecipeImageSource source;
    // A missing path becomes a null string; the recipe id is handed over either way.
    source.imagePath = imagePath.value_or(QString());
    source.recipeId = recipeId;
    source.cacheHeight = 320;
    auto* view = new RecipeImage(images, source, double(size), double(size), parent);
    view->setFixedSize(size, size);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, size, size), size / 4.0, size / 4.0);
    // A size of 48 gives corners of radius 12. The mask consists of whole pixels, hence the
    // conversion to an integer polygon.
    view->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
    return view;
}

} // namespace quillmere
