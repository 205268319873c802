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
    if (tags) {
        Json list = Json::array();
        for (const QString& tag : *tags)
            list.push_back(toJson(tag));
        body["tags"] = std::move(list);
    }
    body["kind"] = toJson(kind);
    return body;
}

} // namespace quillmere
