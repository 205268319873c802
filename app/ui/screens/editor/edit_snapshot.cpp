/*
 * Flattens the editor's content into one text that can be compared with a plain string comparison.
 * Lines and steps become joined strings, the nutrition record passes through a key-sorting copy
 * before it is written out, and everything is then joined in one fixed order.
 */
#include "ui/screens/editor/edit_snapshot.h"

#include <QStringList>

#include <algorithm>

#include "utils/json_object_members.h"

namespace quillmere {

namespace {

// Rebuilds the value recursively. Arrays keep their order, since there it is part of the data, and
// scalars come back unchanged: {"b":1,"a":[2,1]} becomes {"a":[2,1],"b":1}.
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
    // Sorted with their values: looking each key up again walks the whole object, and the record
    // may come from any imported or synced recipe.
    std::vector<JsonMember> members;
    members.reserve(value.size());
    for (auto it = value.begin(); it != value.end(); ++it)
        members.emplace_back(it.key(), sortedKeys(it.value()));
    std::sort(members.begin(), members.end(),
        [](const JsonMember& a, const JsonMember& b) { return a.first < b.first; });
    return jsonObjectOf(members);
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

    // The order of the entries is fixed and an unset optional still takes up an empty one, so a
    // value can't slide into its neighbour's place. Changing the rating alters the tenth entry
    // alone.
    const QStringList fields = {content.title, content.description, content.servings, content.prepMinutes,
        content.cookMinutes, content.sourceUrl, content.notes, content.courseId.value_or(QString()),
        content.categoryIds.value_or(QString()), QString::number(content.rating),
        content.picturePath.value_or(QString()), content.tagIds.join(u','), lines.join(u'|'), steps.join(u'|'),
        content.nutrition ? canonicalJsonText(*content.nutrition) : QString()};
    return fields.join(QChar(0x0001));
}

} // namespace quillmere
