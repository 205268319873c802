#pragma once

#include "services/import/web/html_element.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace quillmere {

// Lines read from a page's list items, with the group names the page shows between them.
struct GroupedLines {
    QStringList lines;
    QList<qsizetype> headers; // positions in `lines` of the group names, ascending
};

// Recipe-card plug-ins and hand-written pages split long ingredient lists into groups: a
// heading ("For the glaze") just before each list, or a list item marked as the group's name.
// Reads matched items as lines and keeps each group's name as a heading line before its first
// item, in page order. Static, no state: any thread.
class ListGroupReader {
public:
    using TextOf = std::function<QString(const HtmlElement&)>;

    // `items` in document order; an item whose cleaned text is shorter than `minLength` is
    // dropped, and a group name only appears when an item of its group is kept. An item inside
    // another is read with it, as part of its text.
    static GroupedLines read(const QList<HtmlElement>& items, qsizetype minLength, const TextOf& textOf);
};

} // namespace quillmere
