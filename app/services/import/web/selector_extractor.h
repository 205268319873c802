#pragma once

#include "models/imported_recipe.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

class HtmlDocument;
struct HtmlPageTags;

// Reads recipe pages that carry no usable structured data by the class names of the common
// recipe-card plug-ins and blog themes, and picks a page's best title, best picture, meta tags
// and a pin page's link to the recipe's own page. Serves the web-link import and the readers of
// other apps' HTML exports. Static operations only, no state: safe on any thread. Addresses are
// returned as the page writes them, never resolved against the page's own address.
class SelectorExtractor {
public:
    // The recipe-card plug-ins' class names, the blog themes' page layouts after them, or both.
    enum class SelectorSet { All, RecipeCards, PageLayouts };

    static std::optional<ImportedRecipe> tryCommonSelectors(const HtmlDocument& document,
                                                            SelectorSet set = SelectorSet::All);
    static std::optional<QString> getMetaContent(const HtmlDocument& document, QStringView name);
    // Never empty-handed: "Imported Recipe" when the page offers nothing at all.
    static QString extractBestTitle(const HtmlDocument& document);
    // The title the page itself shows, apart from a recipe card's: the first h1 that is not the
    // site's name, else "og:title", else the title element, the last two without the site's name.
    // "Imported Recipe" when there is none of them.
    static QString extractPageTitle(const HtmlDocument& document);
    static std::optional<QString> findBestImage(const HtmlDocument& document);
    // The first two choices of findBestImage, which need only the meta elements: "og:image",
    // then "twitter:image" by name, else by property.
    static std::optional<QString> imageFromMetaTags(const HtmlPageTags& tags);
    static std::optional<QString> extractPinterestSourceUrl(const HtmlDocument& document);
};

} // namespace quillmere
