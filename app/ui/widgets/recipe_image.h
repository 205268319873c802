#pragma once

#include "providers/app_settings.h"
#include "providers/observable.h"
#include "services/images/recipe_image_choice.h"
#include "theme/placeholder_art.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;
class QRectF;
class QSizeF;

namespace quillmere {

class AppContext;
class FileExistsCache;
class NetworkImageCache;
class NetworkImageView;
class ServerImageAddresses;

// What a recipe picture view reads: file existence, server addresses, the picture loader and
// the settings (the placeholder mode and the colour theme). All owned by the application context.
struct RecipeImageServices {
    FileExistsCache& files;
    ServerImageAddresses& addresses;
    NetworkImageCache& pictures;
    const ValueSource<AppSettings>& settings;

    static RecipeImageServices of(AppContext& context);
};

// The one view of a recipe's picture, so a recipe looks the same on every screen. It follows
// chooseRecipeImage: a server key is turned into an address once per process (every view of
// the key gets it when the one request answers), a file or web address is decoded at the
// cache height on a worker, and whatever is missing or fails shows the stand-in: the starter
// recipe's own picture, the tile, or the placeholder, which follows the placeholder setting.
//
// The static painters serve item delegates, which draw rows without widgets: they show local
// files only and the stand-in for anything else. Owned by its parent; GUI thread.
class RecipeImage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeImage)

public:
    enum class Shown { picture, builtIn, placeholder, tile };

    // A width or height of none takes what the layout gives (a column that does not bound the
    // height); infinity fills the parent; a number is the box.
    RecipeImage(RecipeImageServices services, RecipeImageSource source, std::optional<double> width = {},
        std::optional<double> height = {}, QWidget* parent = nullptr);

    // A new source rebuilds the view; a different server key drops the address and asks anew.
    void setSource(RecipeImageSource source);
    const RecipeImageSource& source() const { return m_source; }
    // The starter recipe's artwork is not enlarged past its own size (a header is far wider
    // than it); photos still cover the box.
    void keepArtworkAtOwnScale();
    const RecipeImageChoice& choice() const { return m_choice; }
    // What is on screen now: the picture (loading or loaded) or one of the stand-ins.
    Shown shownNow() const;
    // The picture view while a file, web or server picture is shown; null otherwise.
    NetworkImageView* pictureView() const;
    // The stand-in widget (inside the picture view while there is one).
    QWidget* fallbackView() const { return m_fallback; }

    QSize sizeHint() const override;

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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* makeFallback();
    void showPicture(const QString& pathOrAddress);
    void fill(QWidget* child);

    RecipeImageServices m_services;
    RecipeImageSource m_source;
    RecipeImageChoice m_choice;
    std::optional<double> m_width;
    std::optional<double> m_height;
    QPointer<NetworkImageView> m_picture;
    QPointer<QWidget> m_fallback;
    quint64 m_generation = 0; // an address for an earlier source is not shown
    bool m_artworkAtOwnScale = false;
};

} // namespace quillmere
