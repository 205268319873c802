#include "ui/screens/editor/edit_snapshot.h"

#include <QStringList>

#include <algorithm>

namespace quillmere {

namespace {

Json sortedKeys(const Json& value)
{
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& element : value)
            out.push_back(sortedKeys(element));
        return out;
    }
    if (!value.is_object())
        return value;
    std::vector<std::string> keys;
    for (auto it = value.begin(); it != value.end(); ++it)
        keys.push_back(it.key());
    std::sort(keys.begin(), keys.end());
    Json out = Json::object();
    for (const std::string& key : keys)
        out[key] = sortedKeys(value.at(key));
    return out;
}

} // namespace

QString canonicalJsonText(const Json& value)
{
    return writeJsonText(sortedKeys(value));
}

QString editSnapshot(const EditorContent& content)
{
    QStringList lines;
    lines.reserve(content.lines.size());
    for (const EditorLine& line : content.lines)
        lines.append((line.isHeader ? QStringLiteral("H:") : QStringLiteral("I:")) + line.text);
    QStringList steps;
    steps.reserve(content.steps.size());
    for (const EditableStep& step : content.steps)
        steps.append((step.isHeader ? QStringLiteral("H:") : QString()) + step.text + u'~'
            + step.imagePath.value_or(QString()));

    const QStringList fields = {content.title, content.description, content.servings, content.prepMinutes,
        content.cookMinutes, content.sourceUrl, content.notes, content.courseId.value_or(QString()),
        content.categoryIds.value_or(QString()), QString::number(content.rating),
        content.picturePath.value_or(QString()), content.tagIds.join(u','), lines.join(u'|'), steps.join(u'|'),
        content.nutrition ? canonicalJsonText(*content.nutrition) : QString()};
    return fields.join(QChar(0x0001));
}

} // namespace quillmere
