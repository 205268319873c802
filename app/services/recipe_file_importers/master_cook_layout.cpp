/*
 * Splits an export at its banner lines, cuts each block at the end marker and splits category
 * columns. blocks comes first and beforeEndMarker works on one of its pieces. Both return views,
 * so the text passed in must outlive them.
 */
#include "services/recipe_file_importers/master_cook_layout.h"

#include "utils/js_regexp.h"
#include "utils/js_string.h"

namespace quillmere {

bool MasterCookLayout::isBanner(QStringView line)
{
    static const JsRegExp banner(u"^\\s*\\*\\s*EXPORTED\\s+FROM\\s+MASTERCOOK\\b[^*]*\\*\\s*$", JsRegExp::IgnoreCase);
    // The search for an asterisk spares most lines the costlier pattern.
    return line.contains(u'*') && banner.test(line);
}

bool MasterCookLayout::isEndMarker(QStringView trimmed)
{
    static const JsRegExp marker(u"^-(?:[ \\t]+-){4,}$");
    // "- - - - -" passes; a solid "-----" does not, which keeps a table's rule from ending the
    // recipe.
    return trimmed.startsWith(u"- ") && marker.test(trimmed);
}

QList<QStringView> MasterCookLayout::blocks(QStringView text)
{
    QList<QStringView> pieces;
    qsizetype blockStart = 0;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf(u'\n', pos);
        if (end < 0)
            end = text.size();
        if (isBanner(text.sliced(pos, end - pos))) {
            // Text before the first banner is a piece too, and pieces may be empty; the caller
            // sorts them out.
            pieces << text.sliced(blockStart, pos - blockStart);
            // A banner on a last line without a line feed has end at the text's size, and slicing
            // from end + 1 would be out of range.
            blockStart = std::min(end + 1, text.size());
        }
        pos = end + 1;
    }
    pieces << text.sliced(blockStart);
    return pieces;
}

QStringView MasterCookLayout::beforeEndMarker(QStringView block)
{
    qsizetype pos = 0;
    while (pos < block.size()) {
        qsizetype end = block.indexOf(u'\n', pos);
        if (end < 0)
            end = block.size();
        if (isEndMarker(block.sliced(pos, end - pos).trimmed()))
            return block.first(pos);
        pos = end + 1;
    }
    return block;
}

QStringList MasterCookLayout::categoryTags(QStringView value)
{
    static const JsRegExp blanks(u"\\s{2,}");
    QStringList tags;
    // One blank belongs to the name: "Main Dish   Cakes" gives "Main Dish" and "Cakes".
    for (const QString& piece : blanks.split(jsTrim(value))) {
        const QString tag = jsTrim(piece);
        if (!tag.isEmpty())
            tags << tag;
    }
    return tags;
}

} // namespace quillmere
