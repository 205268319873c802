#include "services/import/web/list_group_reader.h"

#include "services/import/web/ancestor_lookup.h"
#include "services/import/web/html_text_cleaner.h"

#include <optional>

namespace quillmere {

namespace {

bool isHeadingTag(const QString& tag)
{
    return tag.size() == 2 && tag[0] == u'h' && tag[1] >= u'2' && tag[1] <= u'6';
}

// The class names the recipe-card plug-ins give a group's name.
bool isMarkedGroupName(const HtmlElement& element)
{
    const QString classes = element.attribute(u"class").value_or(QString()).toLower();
    return classes.contains(u"group-name") || classes.contains(u"group-title")
           || classes.contains(u"group-header");
}

// A heading such as "Ingredients:" names the whole list, not one group of it.
bool namesTheWholeList(const QString& heading)
{
    QString word = heading.toLower();
    if (word.endsWith(u':'))
        word.chop(1);
    for (QStringView whole : {u"ingredients", u"ingredient", u"instructions", u"directions",
                              u"method", u"steps", u"preparation"})
        if (word == whole)
            return true;
    return false;
}

std::optional<QString> groupName(const HtmlElement& element)
{
    QString name = HtmlTextCleaner::cleanPlain(element.readableText());
    if (name.isEmpty() || namesTheWholeList(name))
        return std::nullopt;
    return name;
}

bool isList(const HtmlElement& element)
{
    const QString tag = element.tagName();
    return tag == u"ul" || tag == u"ol";
}

bool isListItem(const HtmlElement& element)
{
    return element.tagName() == u"li";
}

// Only the element right before a list counts as its heading: anything further up is the
// page's own structure.
std::optional<QString> headingBefore(const HtmlElement& list)
{
    const std::optional<HtmlElement> previous = list.previousElementSibling();
    if (!previous || !(isHeadingTag(previous->tagName()) || isMarkedGroupName(*previous)))
        return std::nullopt;
    if (previous->attribute(u"itemprop"))
        return std::nullopt; // the recipe's own name, or another property of it

    return groupName(*previous);
}

} // namespace

GroupedLines ListGroupReader::read(const QList<HtmlElement>& items, qsizetype minLength,
                                   const TextOf& textOf)
{
    GroupedLines grouped;
    std::optional<HtmlElement> currentList;
    std::optional<QString> pending;
    // The list an item belongs to: the parent of its list item; the item itself outside lists.
    AncestorLookup listItem(isListItem);
    const auto listOf = [&listItem](const HtmlElement& item) {
        const std::optional<HtmlElement> li = listItem.nearest(item);
        return li ? li->parent().value_or(*li) : item;
    };
    for (const HtmlElement& item : outermostOnly(items)) {
        const HtmlElement list = listOf(item);
        if (!currentList || !(list == *currentList)) {
            currentList = list;
            pending = headingBefore(list);
        }
        // Hand-written lists put the heading among the items: <ul><h4>Dough</h4><li>…
        if (const std::optional<HtmlElement> previous = item.previousElementSibling();
            previous && isHeadingTag(previous->tagName()) && isList(list))
            if (std::optional<QString> name = groupName(*previous))
                pending = std::move(name);
        if (isMarkedGroupName(item)) {
            if (std::optional<QString> name = groupName(item))
                pending = std::move(name);
            continue;
        }
        QString line = textOf(item);
        if (line.size() < minLength)
            continue;
        if (pending) {
            grouped.headers.append(grouped.lines.size());
            grouped.lines.append(std::move(*pending));
            pending.reset();
        }
        grouped.lines.append(std::move(line));
    }
    return grouped;
}

} // namespace quillmere
