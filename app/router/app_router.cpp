/*
 * Keeps the page stack and emits stackChanged after each change to it. Going, replacing and going
 * back run as coroutines that first pass mayDrop, which may wait for the guard's answer; pushing
 * and closing a page by key act at once. After a wait the router may be gone, so each coroutine
 * checks a QPointer before it continues.
 */
#include "router/app_router.h"

#include "router/navigation_guard.h"

namespace quillmere {

AppRouter::AppRouter(const QString& initialLocation, QObject* parent) : QObject(parent)
{
    m_stack.append(makeEntry(initialLocation, {}));
}

RouterEntry AppRouter::makeEntry(const QString& location, const QVariant& extra)
{
    // Keys count up and are not reused, so one still identifies its entry after the stack has
    // shifted.
    return RouterEntry{m_nextKey++, location, matchLocation(location), extra};
}

void AppRouter::go(const QString& location, const QVariant& extra)
{
    // A task runs at once up to its first wait, so an unguarded go is done on return.
    goChecked(location, extra);
}

void AppRouter::applyGo(const QString& location, const QVariant& extra)
{
    m_stack = {makeEntry(location, extra)};
    Q_EMIT stackChanged();
}

void AppRouter::push(const QString& location, const QVariant& extra)
{
    m_stack.append(makeEntry(location, extra));
    Q_EMIT stackChanged();
}

void AppRouter::replace(const QString& location, const QVariant& extra)
{
    replaceChecked(location, extra);
}

void AppRouter::applyReplace(const QString& location, const QVariant& extra)
{
    m_stack.last() = makeEntry(location, extra);
    Q_EMIT stackChanged();
}

bool AppRouter::back()
{
    if (!canGoBack())
        return false;
    backChecked();
    return true;
}

void AppRouter::setGuard(NavigationGuard* guard)
{
    m_guard = guard;
}

bool AppRouter::dropsGuardedEntry(qsizetype kept) const
{
    if (!m_guard)
        return false;
    const quint64 key = m_guard->guardedEntryKey();
    // Zero stands for no guarded page; the router's own keys start at 1.
    if (key == 0)
        return false;
    // Entries from index kept onward are the ones that would go. With three pages and the guarded
    // one at index 1, back keeps two and asks nothing, while go keeps none and asks.
    for (qsizetype i = kept; i < m_stack.size(); ++i) {
        if (m_stack.at(i).key == key)
            return true;
    }
    return false;
}

QCoro::Task<bool> AppRouter::mayDrop(qsizetype kept)
{
    if (!dropsGuardedEntry(kept))
        co_return true;
    // One question at a time: a second way out while the dialog is open is dropped.
    if (m_asking)
        co_return false;
    QPointer<AppRouter> alive(this);
    QPointer<NavigationGuard> guard(m_guard);
    m_asking = true;
    const bool mayLeave = co_await guard->confirmDiscardBeforeLeaving();
    if (!alive)
        co_return false;
    // Cleared on a no as well as a yes, otherwise every later change that drops the guarded page
    // would be refused.
    alive->m_asking = false;
    co_return mayLeave;
}

// Location and extra are taken by value because the coroutine may outlive the caller's arguments
// while the question is open.
QCoro::Task<bool> AppRouter::goChecked(QString location, QVariant extra)
{
    QPointer<AppRouter> alive(this);
    const bool allowed = co_await mayDrop(0);
    if (!allowed || !alive)
        co_return false;
    alive->applyGo(location, extra);
    co_return true;
}

QCoro::Task<bool> AppRouter::replaceChecked(QString location, QVariant extra)
{
    QPointer<AppRouter> alive(this);
    const bool allowed = co_await mayDrop(m_stack.size() - 1);
    if (!allowed || !alive)
        co_return false;
    alive->applyReplace(location, extra);
    co_return true;
}

QCoro::Task<bool> AppRouter::backChecked()
{
    if (!canGoBack())
        co_return false;
    QPointer<AppRouter> alive(this);
    // The key is remembered rather than the index, since another page could take the same position
    // during the wait.
    const quint64 top = current().key;
    const bool allowed = co_await mayDrop(m_stack.size() - 1);
    // The page asked about must still be the top one: it may have closed itself meanwhile.
    if (!allowed || !alive || !alive->canGoBack() || alive->current().key != top)
        co_return false;
    alive->m_stack.removeLast();
    Q_EMIT alive->stackChanged();
    co_return true;
}

quint64 AppRouter::pushPage(PageBuilder builder)
{
    // Starts from a copy of the top entry to inherit its location; the key, match, extra and
    // builder are then replaced.
    RouterEntry entry = current();
    entry.key = m_nextKey++;
    entry.match.reset();
    entry.extra = {};
    entry.pageBuilder = std::move(builder);
    m_stack.append(std::move(entry));
    Q_EMIT stackChanged();
    return m_stack.constLast().key;
}

bool AppRouter::closePage(quint64 key)
{
    // The last page is never removed, because current() reads the end of the stack and needs at
    // least one entry.
    if (m_stack.size() < 2)
        return false;
    for (qsizetype i = 0; i < m_stack.size(); ++i) {
        if (m_stack.at(i).key == key) {
            m_stack.removeAt(i);
            Q_EMIT stackChanged();
            return true;
        }
    }
    return false;
}

} // namespace quillmere

#include "moc_app_router.cpp"
