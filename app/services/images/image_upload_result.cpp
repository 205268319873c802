/*
 * Reads the stored path out of an upload answer; broken JSON or an array becomes an empty object,
 * whose missing texts end in none.
 */
#include "services/images/image_upload_result.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quillmere {

std::optional<QString> ImageUploadResult::pathFromJson(QByteArrayView body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body.toByteArray());
    const QJsonObject answer = document.object();
    if (!answer.value(u"path").isString() || !answer.value(u"url").isString())
        return std::nullopt;
    return answer.value(u"path").toString();
}

} // namespace quillmere
