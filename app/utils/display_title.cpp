/*
 * Cleans a title in a fixed order: trim, drop a leading tag, unwrap, split off the note, then
 * replace long dashes. Each step works on the trimmed result of the one before, so "[Tag] (Soup)"
 * ends as "Soup".
 */
#include "utils/display_title.h"

#include "utils/js_regexp.h"
#include "utils/js_string.h"

namespace quillmere {

namespace {

QString sentenceCased(const QString& text)
{
    if (text.isEmpty())
        return text;
    // A surrogate pair is one character in two units and must be upper-cased together.
    const qsizetype firstLength = text.front().isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.first(firstLength).toUpper() + text.mid(firstLength);
}

} // namespace

DisplayTitle normalizeTitle(QStringView input, bool extractQualifier)
{
    static const JsRegExp leadingTag(uR"(^\[([^\]]+)\]\s*)");
    static const JsRegExp wrapped(uR"(^\((.*)\)$)");
    static const JsRegExp trailingNote(uR"(\s*\(([^()]+)\)\s*$)");

    QString title = jsTrim(input);
    if (const auto tag = leadingTag.exec(title))
        title = jsTrim(QStringView(title).mid(tag->capturedEnd(0)));
    if (const auto whole = wrapped.exec(title))
        title = jsTrim(whole->captured(1));

    std::optional<QString> qualifier;
    if (extractQualifier) {
        if (const auto note = trailingNote.exec(title)) {
            qualifier = sentenceCased(jsTrim(note->captured(1)));
            title = jsTrim(QStringView(title).first(note->index()));
            // "((soup))" unwraps to "(soup)", whose note leaves no title, so "Soup" becomes the
            // title.
            if (title.isEmpty()) {
                title = *qualifier;
                qualifier.reset();
            }
        }
    }

    title.replace(u'—', u'-');
    title.replace(u'–', u'-');
    title = jsTrim(title);
    if (qualifier && qualifier->isEmpty())
        qualifier.reset();
    return {title, qualifier};
}

} // namespace quillmere
