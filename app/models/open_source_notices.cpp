/*
 * Reads the list of open-source components from JSON, either from given bytes or from the notices
 * compiled into the app. The parser accepts a document as a whole or not at all, and the bundled
 * reader turns its refusal into an empty list.
 */
#include "models/open_source_notices.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillmere {

std::optional<QList<OpenSourceComponent>> parseOpenSourceNotices(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue components = document.object().value(QLatin1String("components"));
    if (!components.isArray())
        return std::nullopt;
    QList<OpenSourceComponent> list;
    for (const QJsonValue& value : components.toArray()) {
        const QJsonObject entry = value.toObject();
        const QString name = entry.value(QLatin1String("name")).toString();
        // toObject gives an empty object for a non-object, so reading the name first is harmless.
        // One entry without a name rejects the document, while a missing version, licence or
        // notice becomes empty text.
        if (!value.isObject() || name.isEmpty())
            return std::nullopt;
        list.append({name, entry.value(QLatin1String("version")).toString(), entry.value(QLatin1String("licence")).toString(),
            entry.value(QLatin1String("notice")).toString()});
    }
    return list;
}

QList<OpenSourceComponent> bundledOpenSourceNotices()
{
    QFile file(QStringLiteral(":/notices/notices.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseOpenSourceNotices(file.readAll()).value_or(QList<OpenSourceComponent>());
}

} // namespace quillmere
