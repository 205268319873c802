/*
 * Looks up attributes and meta contents by scanning plain lists from the front, so the first match
 * wins.
 */
#include "services/import/web/html_page_tags.h"

namespace quillmere {

std::optional<QString> HtmlTagAttributes::value(QStringView name) const
{
    for (const auto& [key, value] : list)
        if (key == name)
            return value;
    return std::nullopt;
}

std::optional<QString> HtmlPageTags::firstMetaContent(QStringView key, QStringView name) const
{
    // A meta without the `key` attribute gives none, which equals no name, not even an empty one.
    for (const HtmlTagAttributes& meta : metas)
        if (meta.value(key) == name)
            return meta.value(u"content");
    return std::nullopt;
}

std::optional<QString> HtmlPageTags::metaContent(QStringView name) const
{
    for (QStringView key : {QStringView(u"property"), QStringView(u"name")})
        if (std::optional<QString> content = firstMetaContent(key, name); content && !content->isEmpty())
            return content;
    return std::nullopt;
}

} // namespace quillmere
