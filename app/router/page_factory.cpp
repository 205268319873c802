/*
 * Turns a router entry into a widget by trying sources in order: the entry's own builder, the
 * not-found page when nothing matched, the builder registered for the route, and last the
 * not-built page. So build() does not return null, and RouterView can add the result as it is.
 */
#include "router/page_factory.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "router/navigator_scope.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace quillmere {

namespace {

QWidget* makeMessagePage(const QString& objectName, const QStringList& lines, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(objectName);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    for (const QString& text : lines) {
        auto* label = new QLabel(page);
        label->setTextFormat(Qt::PlainText); // the location comes from outside
        label->setText(text);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addStretch();
    return page;
}

} // namespace

void PageFactory::registerPage(Route route, Builder builder)
{
    // A second registration for the same route replaces the first.
    m_builders.insert_or_assign(route, std::move(builder));
}

QWidget* PageFactory::build(const RouterEntry& entry, QWidget* parent) const
{
    if (entry.pageBuilder) {
        // A null page from the entry's own builder falls through to the lookup by match.
        if (QWidget* page = entry.pageBuilder(parent))
            return page;
    }
    if (!entry.match)
        return makeNotFoundPage(entry.location, parent);
    const std::optional<Route> route = entry.match->id();
    const auto it = route ? m_builders.find(*route) : m_builders.end();
    if (it == m_builders.end())
        return makeNotBuiltPage(*entry.match, parent);
    QWidget* page = it->second(*entry.match, entry.extra, parent);
    return page ? page : makeNotBuiltPage(*entry.match, parent);
}

QWidget* makeNotFoundPage(const QString& location, QWidget* parent)
{
    return makeMessagePage(QStringLiteral("notFoundPage"), {contextCatalogue(parent)->pageNotFound(), location}, parent);
}

QWidget* makeNotBuiltPage(const RouteMatch& match, QWidget* parent)
{
    // The route itself is no text for a user; the page only says that it is not there yet.
    QWidget* page = makeMessagePage(QStringLiteral("notBuiltPage"), {contextCatalogue(parent)->shellNotAvailableYet()}, parent);
    // path() leaves out the query, so "/?a=1" counts as home too.
    if (match.location.path() == QLatin1String("/"))
        return page;
    // Pages outside the shell have no sidebar: without this button such a page would trap the user.
    auto* home = new QPushButton(contextCatalogue(parent)->shareViewerGoHome(), page);
    home->setObjectName(QStringLiteral("notBuiltGoHome"));
    // The navigator is looked up at the click, so the page's parents at that moment count. With
    // the page as context object, the connection ends when the page is destroyed.
    QObject::connect(home, &QPushButton::clicked, page, [page] {
        if (const std::optional<Navigator> navigator = Navigator::of(page); navigator && navigator->router)
            navigator->router->go(QStringLiteral("/"));
    });
    // The cast holds because makeMessagePage() installs a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    // count() - 1 is the index of the trailing stretch: stretch, label, stretch makes 3, so the
    // button goes in at 2, under the label.
    layout->insertWidget(layout->count() - 1, home, 0, Qt::AlignHCenter);
    return page;
}

} // namespace quillmere
