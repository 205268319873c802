#pragma once

#include <QList>
#include <QStringList>
#include <QStringView>

namespace quillmere {

// What both MasterCook text readers agree on about the export's layout. Recipes are cut only at
// the "* Exported from MasterCook *" banner: the rule under the column heading also starts at
// the left margin with dashes, so cutting at dash lines would split every recipe in two. The
// indented "- - - -" line ends a recipe; what follows it up to the next banner is no recipe text.
class MasterCookLayout {
public:
    // The banner, in any case and spacing, with or without a version after the name
    // ("MasterCook II").
    static bool isBanner(QStringView line);
    // The trimmed line is the end marker: five or more dashes, each apart from the next.
    static bool isEndMarker(QStringView trimmed);
    // The text between banners, in order; the banner lines belong to none.
    static QList<QStringView> blocks(QStringView text);
    // The block cut at its end marker.
    static QStringView beforeEndMarker(QStringView block);
    // A Categories value: the columns apart by two or more blanks, each trimmed, none empty.
    static QStringList categoryTags(QStringView value);
};

} // namespace quillmere
