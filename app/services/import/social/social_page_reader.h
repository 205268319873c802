#pragma once

#include "models/imported_recipe.h"
#include "services/links/recipe_links.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

class HtmlDocument;

// Reads the recipe of a page whose structured data gave nothing: a post's caption or a video's
// description from the meta tags of Instagram, TikTok, Pinterest and YouTube pages, and the
// content blocks of Squarespace sites. The text goes to the structured text parser first and,
// when that finds no lists, to a line-by-line caption reader that the oEmbed readers share.
// Static operations only, no state; the patterns are compiled once, so any thread may call.
class SocialPageReader {
public:
    // Absent for generic pages.
    static std::optional<ImportedRecipe> tryPlatformSpecific(const HtmlDocument& document,
                                                             SourcePlatform platform);

    static std::optional<ImportedRecipe> tryInstagram(const HtmlDocument& document);
    // A flat recipe object embedded in one of the page's scripts wins over the description.
    static std::optional<ImportedRecipe> tryTiktok(const HtmlDocument& document);
    static std::optional<ImportedRecipe> tryPinterest(const HtmlDocument& document);
    // The description element of the video page, else the meta description.
    static std::optional<ImportedRecipe> tryYoutube(const HtmlDocument& document);
    static std::optional<ImportedRecipe> trySquarespace(const HtmlDocument& document);

    // Walks a caption line by line, skipping hashtag and promotion lines, switching between
    // ingredients and steps at their headers and otherwise by the line scores. Absent for fewer
    // than three lines or when neither list gets an entry.
    static std::optional<ImportedRecipe> parseSocialCaption(QStringView caption, QStringView title,
                                                            const std::optional<QString>& image);
};

} // namespace quillmere
