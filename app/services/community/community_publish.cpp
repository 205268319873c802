/*
 * Builds the two JSON bodies sent to the community server, one for a new publication and one for
 * replacing recipes, by copying fields into an object and skipping the optionals that hold
 * nothing.
 */
#include "services/community/community_publish.h"

namespace quillmere {

Json CommunityPublishRequest::toBody() const
{
    Json body = Json::object();
    body["title"] = toJson(title);
    if (description)
        body["description"] = toJson(*description);
    if (imagePath)
        body["imagePath"] = toJson(*imagePath);
    body["recipes"] = recipes;
    body["imageCount"] = imageCount;
    body["totalImageBytes"] = totalImageBytes;
    // A set but empty list still sends "tags", as empty text.
    if (tags)
        body["tags"] = toJson(tags->join(u','));
    body["kind"] = toJson(kind);
    return body;
}

Json CommunityRecipesReplacement::toBody() const
{
    Json body = Json::object();
    body["recipes"] = recipes;
    body["imageCount"] = imageCount;
    body["totalImageBytes"] = totalImageBytes;
    if (imagePath)
        body["imagePath"] = toJson(*imagePath);
    return body;
}

} // namespace quillmere
