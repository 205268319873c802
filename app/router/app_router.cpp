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

} // namespace quillmere
