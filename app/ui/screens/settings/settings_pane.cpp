/*
 * Keeps a stack of page widgets in step with a private router. Pushing, popping and taking a page
 * change the router, whose stackChanged signal leads to sync, where widgets are built, shown or
 * dropped. Widgets are matched to router entries by key, and the entry at index 0 stands for the
 * root, which has no key in the hash.
 */
#include "ui/screens/settings/settings_pane.h"

#include "router/navigation_guard.h"
#include "router/navigator_scope.h"
#include "router/page_factory.h"
#include "router/route_table.h"

#include <QSet>

namespace quillmere {

SettingsPane::SettingsPane(const PageFactory& pages, NavigationGuard* guard, QWidget* parent)
    : QStackedWidget(parent)
    , m_pages(pages)
    , m_router(routeLocation(Route::Settings))
{
    setObjectName(QStringLiteral("settingsPane"));
    // Outside any window navigation (a bare test host) the pane still needs a guard to carry.
    if (!guard)
        guard = m_fallbackGuard = new NavigationGuard(this);
    Navigator::attach(this, m_router, *guard, &m_pages);
    m_root = new QStackedWidget(this);
    m_root->setObjectName(QStringLiteral("settingsPaneRoot"));
    addWidget(m_root);
    connect(&m_router, &AppRouter::stackChanged, this, &SettingsPane::sync);
}

QWidget* SettingsPane::topPage() const
{
    return depth() > 1 ? currentWidget() : nullptr;
}

void SettingsPane::setContent(QWidget* content)
{
    if (!content)
        return;
    if (m_root->indexOf(content) < 0)
        m_root->addWidget(content);
    m_root->setCurrentWidget(content);
}

QWidget* SettingsPane::content() const
{
    return m_root->currentWidget();
}

void SettingsPane::pushPage(PageBuilder builder)
{
    m_router.pushPage(std::move(builder));
}

void SettingsPane::popToRoot()
{
    if (depth() > 1)
        m_router.go(routeLocation(Route::Settings));
}

QWidget* SettingsPane::takeTopPage()
{
    if (depth() < 2)
        return nullptr;
    const quint64 key = m_router.current().key;
    // The page leaves the hash before its entry is closed; otherwise sync would find its key gone
    // from the router and delete the page. removeWidget keeps the pane as parent, so the caller
    // must give the page a new one.
    QPointer<QWidget> page = m_pagesByKey.take(key);
    if (page)
        removeWidget(page);
    m_router.closePage(key);
    return page;
}

void SettingsPane::sync()
{
    const QList<RouterEntry>& stack = m_router.stack();
    QSet<quint64> live;
    for (qsizetype i = 1; i < stack.size(); ++i)
        live.insert(stack.at(i).key);
    for (auto it = m_pagesByKey.begin(); it != m_pagesByKey.end();) {
        if (!live.contains(it.key())) {
            if (it.value()) {
                removeWidget(it.value());
                it.value()->deleteLater();
            }
            it = m_pagesByKey.erase(it);
        } else {
            ++it;
        }
    }
    if (stack.size() == 1) {
        setCurrentWidget(m_root);
    } else {
        // Built on first showing and reused after: with A under B, closing B shows the same A with
        // its state.
        QPointer<QWidget>& page = m_pagesByKey[stack.constLast().key];
        if (!page) {
            page = m_pages.build(stack.constLast(), this);
            addWidget(page);
        }
        setCurrentWidget(page);
    }
    Q_EMIT depthChanged(depth());
}

} // namespace quillmere

#include "moc_settings_pane.cpp"
