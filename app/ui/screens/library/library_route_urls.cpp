/*
 * Builds the browser's links: each public function picks a route and its parameters, and withQuery
 * joins them and encodes the values.
 */
#include "ui/screens/library/library_route_urls.h"

#include "router/route_table.h"

#include <QUrl>

namespace quillmere {

namespace {

// Only values are encoded, so keys must already be fit for a URL. The pairs cookbook=starter and
// type=course give "?cookbook=starter&type=course" after the path; an empty list gives the path
// alone.
QString withQuery(Route route, const QList<QPair<QString, QString>>& query)
{
    QString location = routeLocation(route);
    for (qsizetype i = 0; i < query.size(); ++i) {
        location += QLatin1Char(i == 0 ? '?' : '&');
        location += query[i].first + QLatin1Char('=') + encodeUriComponent(query[i].second);
    }
    return location;
}

} // namespace

QString encodeUriComponent(const QString& value)
{
    // Letters, digits, "-", ".", "_" and "~" stay by themselves, and the second argument adds the
    // rest. "a&b c" becomes "a%26b%20c". The result is plain ASCII, so fromLatin1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("!~*'()")));
}

QString allRecipesLocation(const QString& cookbookId)
{
    return withQuery(Route::AllRecipes, {{QStringLiteral("cookbook"), cookbookId}});
}

QString narrowedListLocation(const QString& cookbookId, TaxonomyKind kind, const QString& entryId,
    const QString& title)
{
    const QString key = kind == TaxonomyKind::Course ? QStringLiteral("course") : QStringLiteral("category");
    return withQuery(Route::RecipeList,
        {{QStringLiteral("cookbook"), cookbookId}, {key, entryId}, {QStringLiteral("title"), title}});
}

QString uncategorizedLocation(const QString& cookbookId, TriageMode mode)
{
    return withQuery(Route::UncategorizedRecipes,
        {{QStringLiteral("cookbook"), cookbookId},
            {QStringLiteral("type"), mode == TriageMode::course ? QStringLiteral("course") : QStringLiteral("category")}});
}

} // namespace quillmere
