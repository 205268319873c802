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

} // namespace quillmere::test
