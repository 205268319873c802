/*
 * Builds the content the recipe editor opens with for a new recipe. prefillEditorContent fills the
 * plain fields first, then draws one stamp from IdStamps and numbers the ingredient lines and
 * steps from it. Both builders return at least one step, so the caller can count on one being
 * there. A missing key or a value of an unsuitable type leaves its field empty instead of failing.
 */
#include "ui/screens/editor/recipe_prefill.h"

#include "utils/id_stamps.h"
#include "utils/js_number.h"
#include "utils/js_regexp.h"
#include "utils/js_string.h"
#include "utils/json_text_form.h"

namespace quillmere {

namespace {

// Title, description and source: text, or a number's text; a list or a flag shows nothing.
QString textOrNumber(const Json& prefill, std::string_view key)
{
    const Json* value = jsonMember(prefill, key);
    if (!value || !(value->is_string() || value->is_number()))
        return {};
    return prefillTextForm(*value);
}

// An explicit null counts as missing, so the field stays empty; without that test the null would
// go through prefillTextForm like any other value.
QString anyValueText(const Json& prefill, std::string_view key)
{
    const Json* value = jsonMember(prefill, key);
    return value && !value->is_null() ? prefillTextForm(*value) : QString();
}

QString stepId(qint64 stamp, qsizetype index)
{
    return QStringLiteral("step_%1_%2").arg(stamp).arg(index);
}

} // namespace

QString prefillTextForm(const Json& value)
{
    if (value.is_string())
        return jsonStringToQString(value);
    // Whole numbers skip the conversion to double below, which would round large ones beyond 2^53.
    if (value.is_number_integer())
        return jsonTextForm(value);
    if (value.is_number_float())
        return jsNumberToString(value.get<double>());
    return jsonTextForm(value);
}

EditorContent blankEditorContent(std::optional<QString> cookbookId, IdStamps& ids)
{
    EditorContent content;
    content.cookbookId = std::move(cookbookId);
    content.steps.append(EditableStep(ids.nextId(QStringLiteral("step_")), QString()));
    return content;
}

EditorContent prefillEditorContent(const Json& prefill, std::optional<QString> cookbookId, IdStamps& ids)
{
    EditorContent content;
    content.cookbookId = std::move(cookbookId);
    content.title = textOrNumber(prefill, "title");
    content.description = textOrNumber(prefill, "description");
    content.sourceUrl = textOrNumber(prefill, "sourceUrl");
    content.servings = anyValueText(prefill, "servings");
    content.prepMinutes = anyValueText(prefill, "prepTime");
    content.cookMinutes = anyValueText(prefill, "cookTime");
    if (const Json* url = jsonMember(prefill, "imageUrl"); url && url->is_string())
        content.importedPictureUrl = jsonStringToQString(*url);

    // One stamp serves all lines and steps taken from the map, so only the index tells them apart:
    // with stamp 1700 the lines get "17000" and "17001", the steps "step_1700_0" and
    // "step_1700_1".
    const qint64 stamp = ids.next();
    if (const Json* lines = jsonMember(prefill, "ingredients"); lines && lines->is_array()) {
        for (const Json& element : *lines)
            content.lines.append(EditorLine(QString::number(stamp) + QString::number(content.lines.size()),
                prefillTextForm(element)));
    }
    if (const Json* steps = jsonMember(prefill, "instructions")) {
        if (steps->is_array()) {
            qsizetype index = 0;
            for (const Json& element : *steps)
                content.steps.append(EditableStep(stepId(stamp, index++), prefillTextForm(element)));
        } else if (steps->is_string()) {
            // Unlike the text mode's split (a blank line that may hold spaces), only two or
            // more line feeds in a row part these paragraphs; skipped blocks still count.
            static const JsRegExp paragraphBreak(QStringLiteral("\n{2,}"));
            // A text of two line feeds, Mix, two line feeds and Bake gives the blocks "", "Mix"
            // and "Bake"; the first is dropped, and the steps keep the indices 1 and 2.
            const QStringList blocks = paragraphBreak.split(jsonStringToQString(*steps));
            for (qsizetype i = 0; i < blocks.size(); ++i) {
                const QString text = jsTrim(blocks.at(i));
                if (!text.isEmpty())
                    content.steps.append(EditableStep(stepId(stamp, i), text));
            }
        }
    }
    // Still empty when the key is missing, the list has no elements, the text holds only blanks,
    // or the value is neither a list nor a text.
    if (content.steps.isEmpty())
        content.steps.append(EditableStep(ids.nextId(QStringLiteral("step_")), QString()));
    return content;
}

} // namespace quillmere
