#include "services/import/web/page_title.h"

#include "services/import/web/html_text_cleaner.h"
#include "utils/js_string.h"

namespace quillmere {

namespace {

constexpr QStringView kSeparators[] = {u" | ", u" - ", u" – ", u" — ", u" · ", u" » "};

// `title` with `name` and the separator next to it cut from its end or its start, when there.
QString withoutName(const QString& title, const QString& name)
{
    for (QStringView separator : kSeparators) {
        const QString suffix = separator.toString() + name;
        if (title.size() > suffix.size() && title.endsWith(suffix, Qt::CaseInsensitive))
            return jsTrim(QStringView(title).chopped(suffix.size()));
        const QString prefix = name + separator.toString();
        if (title.size() > prefix.size() && title.startsWith(prefix, Qt::CaseInsensitive))
            return jsTrim(QStringView(title).sliced(prefix.size()));
    }
    return title;
}

// Where the last separator of `title` starts; -1 when none stands after its first character.
qsizetype lastSeparator(const QString& title)
{
    qsizetype best = -1;
    for (QStringView separator : kSeparators) {
        const qsizetype at = title.lastIndexOf(separator);
        if (at > 0 && at > best)
            best = at;
    }
    return best;
}

} // namespace

QString PageTitle::withoutSiteName(QStringView title, QStringView siteName)
{
    const QString whole = HtmlTextCleaner::cleanPlain(title);
    if (const QString site = HtmlTextCleaner::cleanPlain(siteName); !site.isEmpty()) {
        if (QString cut = withoutName(whole, site); cut != whole)
            return cut;
    }
    const qsizetype at = lastSeparator(whole);
    if (at < 0)
        return whole;
    return jsTrim(QStringView(whole).first(at));
}

QString PageTitle::siteNameOf(QStringView title)
{
    const QString whole = HtmlTextCleaner::cleanPlain(title);
    const qsizetype at = lastSeparator(whole);
    if (at < 0)
        return QString();
    return jsTrim(QStringView(whole).sliced(at + 3)); // every separator is three long
}

} // namespace quillmere
