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
    // UTF-8 that was read as Latin-1 mended ("Â½" as "½"), soft hyphens and zero-width
    // characters dropped, "((x))" as "(x)" (a recipe-card plug-in doubles the parentheses of its
    // notes), white-space runs as one space, trimmed.
    static QString cleanPlain(QStringView text);
    // For text read from the HTML tree: tags the page escaped ("&lt;p&gt;" reads as "<p>")
    // removed, then cleanPlain.
    static QString cleanTreeText(QStringView text);
    // Tags removed, those of block elements ("<p>", "<br>", "<li>") as line breaks; nothing
    // else changed. For a text that holds its lines as escaped markup.
    static QString markupAsLines(QStringView text);
    // References decoded until the text stops changing, tags removed, then cleanPlain. A "<"
    // that starts no tag ("cook < 5 minutes") stays.
    static QString cleanMarkup(QStringView text);
    // References decoded until the text stops changing; tags and spacing left as they are.
    static QString decodeReferences(QStringView text);

private:
    static QString cleanPlainText(QStringView text);
};

} // namespace quillmere
