#pragma once

#include <QString>
#include <QStringView>

namespace quillmere {

// Makes the text a page gives for a recipe readable as the user should see it. Text read from
// the HTML tree is plain already; text inside JSON-LD often is not: sites put character
// references ("&amp;", "&#39;", double-encoded as "&amp;#39;") and tags ("<a href=…>") inside
// their JSON strings. Static operations, no state: any thread.
class HtmlTextCleaner {
public:
    // Soft hyphens and zero-width characters dropped, "((x))" as "(x)" (a recipe-card plug-in
    // doubles the parentheses of its notes), white-space runs as one space, trimmed.
    static QString cleanPlain(QStringView text);
    // References decoded until the text stops changing, tags removed, then cleanPlain. A "<"
    // that starts no tag ("cook < 5 minutes") stays.
    static QString cleanMarkup(QStringView text);
    // References decoded until the text stops changing; tags and spacing left as they are.
    static QString decodeReferences(QStringView text);
};

} // namespace quillmere
