#include "router/app_router.h"

namespace quillmere {

AppRouter::AppRouter(const QString& initialLocation, QObject* parent) : QObject(parent)
{
    m_stack.append(makeEntry(initialLocation, {}));
}

RouterEntry AppRouter::makeEntry(const QString& location, const QVariant& extra)
{
    return RouterEntry{m_nextKey++, location, matchLocation(location), extra};
}

void AppRouter::go(const QString& location, const QVariant& extra)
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
    m_stack.last() = makeEntry(location, extra);
    Q_EMIT stackChanged();
}

bool AppRouter::back()
{
    if (!canGoBack())
        return false;
    m_stack.removeLast();
    Q_EMIT stackChanged();
    return true;
}

quint64 AppRouter::pushPage(PageBuilder builder)
{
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
