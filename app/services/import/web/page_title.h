#pragma once

#include <QString>
#include <QStringView>

namespace quillmere {

// A page's own title ("og:title", the title element) names the site too: "Apple Pie | Anna's
// Kitchen", "Apple Pie - Anna's Kitchen". The recipe's title is what stands before that.
// Static, no state: any thread.
class PageTitle {
public:
    // `title` without the site's name (the page's "og:site_name", when it has one) at either
    // end, else without what follows its last " | ", " - ", " – ", " — ", " · " or " » ". Cleaned
    // as HtmlTextCleaner::cleanPlain does (white-space runs as one space, trimmed); a title that
    // is nothing but the site's name stays as it is.
    static QString withoutSiteName(QStringView title, QStringView siteName = {});
    // What follows the last separator of `title`, trimmed: the site's name when the title
    // names one; empty when it has no separator.
    static QString siteNameOf(QStringView title);
};

} // namespace quillmere
