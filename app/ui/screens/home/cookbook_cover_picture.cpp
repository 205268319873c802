/*
 * Chooses between two widgets for a cookbook cover: an image view when a path is set and the file
 * is known to exist, or else a placeholder. The placeholder helper serves both, as the whole
 * picture or as the view's fallback.
 */
#include "ui/screens/home/cookbook_cover_picture.h"

#include "providers/app_context.h"
#include "providers/settings_notifier.h"
#include "services/images/file_exists_cache.h"
#include "ui/widgets/cookbook_placeholder_image.h"
#include "ui/widgets/network_image_view.h"

namespace quillmere {

namespace {

CookbookPlaceholderImage* placeholderFor(AppContext& context, double cornerRadius, QWidget* parent)
{
    auto* placeholder = new CookbookPlaceholderImage(std::nullopt, std::nullopt, false, parent);
    // Read once at creation: a picture already made keeps the theme and mode given here, so a
    // settings change needs a new one.
    const AppSettings& settings = context.settings().state().value();
    placeholder->setColorTheme(settings.appTheme);
    placeholder->setMode(settings.cookbookPlaceholderMode);
    placeholder->setCornerRadius(cornerRadius);
    return placeholder;
}

} // namespace

QWidget* makeCookbookCoverPicture(AppContext& context, const Cookbook& cookbook, int decodeHeight,
    double cornerRadius, QWidget* parent)
{
    QWidget* picture = nullptr;
    const QString path = cookbook.imagePath.value_or(QString());
    if (!path.isEmpty() && context.fileExists().exists(path)) {
        NetworkImageView::Options options;
        options.decodeHeight = decodeHeight;
        options.cornerRadius = cornerRadius;
        // The fallback placeholder set below stands in for a failed image.
        options.brokenMarkOnFailure = false;
        auto* view = new NetworkImageView(context.networkImages(), options, parent);
        view->setFallback(placeholderFor(context, cornerRadius, nullptr));
        view->setSource(path);
        picture = view;
    } else {
        picture = placeholderFor(context, cornerRadius, parent);
    }
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    return picture;
}

} // namespace quillmere
