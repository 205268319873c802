/*
 * Turns a query into words once, then tests each title against them by plain text containment.
 */
#include "ui/screens/editor/link_search.h"

#include <algorithm>

#include "utils/js_regexp.h"
#include "utils/js_string.h"

namespace quillmere {

QStringList linkSearchWords(QStringView query)
{
    static const JsRegExp parenthesised(QStringLiteral(R"(\([^)]*\))"));
    static const JsRegExp separators(QStringLiteral(R"([\s,.\-—–;:!?/]+)"));
    static const QStringList fillers = {QStringLiteral("see"), QStringLiteral("the"), QStringLiteral("a"),
        QStringLiteral("an"), QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("for"), QStringLiteral("of"),
        QStringLiteral("to"), QStringLiteral("in"), QStringLiteral("recipe"), QStringLiteral("recipes")};
    // Parentheses go before the split, while both brackets still stand: "See the Pizza Dough (page
    // 12)" leaves pizza and dough.
    const QString cleaned = jsTrim(parenthesised.replaceAll(query, QString()).toLower());
    QStringList words;
    // A separator at either end can give an empty piece; the length test drops it along with
    // single letters.
    for (const QString& word : separators.split(cleaned)) {
        if (word.size() >= 2 && !fillers.contains(word))
            words.append(word);
    }
    return words;
}

bool matchesLinkSearch(QStringView title, const QStringList& words)
{
    // The words are expected in lower case, as linkSearchWords gives them.
    const QString lower = title.toString().toLower();
    return std::all_of(words.cbegin(), words.cend(), [&](const QString& word) { return lower.contains(word); });
}

QString formatLinkTime(qint64 minutes)
{
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    // 95 gives 1 and 35, 120 gives 2 and 0.
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    return rest == 0 ? QStringLiteral("%1 hr").arg(hours) : QStringLiteral("%1 hr %2 min").arg(hours).arg(rest);
}

} // namespace quillmere
