#pragma once

#include "theme/placeholder_art.h"

#include <QPixmap>
#include <QString>

#include <optional>

class QPainter;
class QRectF;
class QSizeF;

namespace quillmere {

// What a recipe's picture is drawn from: the stored picture reference and the few fields of
// the recipe that choose what stands in for a missing one.
struct RecipeImageSource {
    QString imagePath;
    QString recipeId;
    std::optional<QString> title; // none: the placeholder art rather than a generated tile
    std::optional<QString> courseId;
    std::optional<QString> categoryId;
    int cacheHeight = 0; // the height a picture file is decoded to; 0 keeps its own size
};

// The one drawing of a recipe's picture, so a recipe looks the same in every list: a picture
// file of the device, else the built-in picture of a starter recipe, else the placeholder art
// (without a title) or the tile generated from the title. Pictures on the server or on the web
// show the stand-in until the picture service can hand them over. Decoded pictures are kept in
// Qt's pixmap cache. Stateless; GUI thread.
class RecipeImage final {
public:
    enum class Shown { picture, builtIn, placeholder, tile };

    RecipeImage() = delete;

    // What a source shows, the files being looked at now.
    static Shown shown(const RecipeImageSource& source);
    // Paints the source to cover the box, clipped to rounded corners of radius.
    static void paint(QPainter& painter, const QRectF& box, const RecipeImageSource& source,
        const PlaceholderArt& placeholder, double radius);
    // A picture file (or resource) decoded to height pixels, from the cache; null when the file is
    // missing, empty or cannot be decoded.
    static QPixmap picture(const QString& path, int height);
    // The picture cropped to cover a box with rounded corners, at the pixel ratio, from the cache.
    static QPixmap thumbnail(const QString& path, int height, const QSizeF& box, double radius, qreal ratio);
};

} // namespace quillmere
