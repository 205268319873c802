/*
 * Mirrors the router's stack in a stacked widget: each sync drops the pages whose entry key is
 * gone, then shows the top page, building it if needed.
 */
#include "router/router_view.h"

#include "router/app_router.h"
#include "router/page_factory.h"

#include <QSet>

namespace quillmere {

RouterView::RouterView(AppRouter& router, const PageFactory& pages, QWidget* parent)
    : QStackedWidget(parent), m_router(router), m_pages(pages)
{
    connect(&m_router, &AppRouter::stackChanged, this, &RouterView::sync);
    sync();
}

void RouterView::sync()
{
    QSet<quint64> live;
    for (const RouterEntry& entry : m_router.stack())
        live.insert(entry.key);
    for (auto it = m_pagesByKey.begin(); it != m_pagesByKey.end();) {
        if (!live.contains(it.key())) {
            if (it.value()) {
                removeWidget(it.value());
                // Deletion is deferred because a click inside this very page may have started the
                // change.
                it.value()->deleteLater();
            }
            it = m_pagesByKey.erase(it);
        } else {
            ++it;
        }
    }
    const RouterEntry& top = m_router.current();
    QPointer<QWidget>& page = m_pagesByKey[top.key];
    // Null for a new key and also for a page destroyed elsewhere.
    if (!page) {
        page = m_pages.build(top, this);
        addWidget(page);
    }
    setCurrentWidget(page);
}

} // namespace quillmere

#include "moc_router_view.cpp"
