#pragma once

#include "services/import/web/css_selector.h"
#include "services/import/web/html_document.h"

#include <QStringList>

namespace quillmere::test {

inline CssSelector selector(const char* text)
{
    CssSelectorParseResult parsed = CssSelector::parse(QString::fromUtf8(text));
    if (!parsed.selector)
        qFatal("bad selector in test: %s", qPrintable(parsed.error));
    return std::move(*parsed.selector);
}

// The "id" attribute of every element the selector matches, in the order returned.
inline QStringList idsOf(const QList<HtmlElement>& elements)
{
    QStringList ids;
    for (const HtmlElement& element : elements)
        ids.append(element.attribute(u"id").value_or(QStringLiteral("?")));
    return ids;
}

// A start tag (an end tag when `name` starts with "/") with `count` attributes, named `prefix`
// followed by their number, without values.
inline QString wideTag(const QString& name, int count, const QString& prefix = QStringLiteral("a"))
{
    QString tag = u'<' + name;
    tag.reserve(tag.size() + qsizetype(count) * (prefix.size() + 7) + 1);
    for (int i = 0; i < count; ++i)
        tag += u' ' + prefix + QString::number(i);
    return tag + u'>';
}

} // namespace quillmere::test
