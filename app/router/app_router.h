#pragma once

#include "router/navigation_guard.h"
#include "router/route_table.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace quillmere {

// Builds a page that no route names.
using PageBuilder = std::function<QWidget*(QWidget* parent)>;

// One page on the router's stack. `match` is none for a location no route matches. A page
// pushed without a route carries its builder, no match (so it covers the window, outside the
// shell) and the location of the page below it.
struct RouterEntry {
    quint64 key = 0;
    QString location;
    std::optional<RouteMatch> match;
    QVariant extra;
    PageBuilder pageBuilder{};
};

// The app's one navigation history. "go" replaces the stack, "push" adds a page that Back
// returns from. A go, replace or back that would drop the page the guard's question stands for
// first asks that question and happens only on a yes, so no caller has to remember to ask; a
// push above that page asks nothing. Owned by the root view; UI thread only.
class AppRouter final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppRouter)

public:
    explicit AppRouter(const QString& initialLocation = QString::fromLatin1(kInitialLocation),
        QObject* parent = nullptr);

    void go(const QString& location, const QVariant& extra = {});
    void push(const QString& location, const QVariant& extra = {});
    // Replaces the top page, keeping the pages below it.
    void replace(const QString& location, const QVariant& extra = {});
    bool canGoBack() const { return m_stack.size() > 1; }
    // Pops the top page; false (and nothing changes) when it is the only one. When the pop
    // has to be asked first, true means it was asked for.
    bool back();

    // The guard asked before a change drops its page; none asks nothing.
    void setGuard(NavigationGuard* guard);
    NavigationGuard* guard() const { return m_guard; }
    // The same changes, completing with whether they were made: false when the user kept
    // editing, when another question is still open, or (back) when there was nothing to pop.
    QCoro::Task<bool> goChecked(QString location, QVariant extra = {});
    QCoro::Task<bool> replaceChecked(QString location, QVariant extra = {});
    QCoro::Task<bool> backChecked();
    // A question about leaving is open.
    bool isAsking() const { return m_asking; }
    // Pushes a page no route names (previews, full-screen modes); Back returns from it.
    // Returns the entry's key for closePage.
    quint64 pushPage(PageBuilder builder);
    // Removes that entry wherever it is on the stack; false when it is gone or the only page.
    bool closePage(quint64 key);

    const QList<RouterEntry>& stack() const { return m_stack; }
    const RouterEntry& current() const { return m_stack.constLast(); }
    QString currentLocation() const { return current().location; }

Q_SIGNALS:
    void stackChanged();

private:
    RouterEntry makeEntry(const QString& location, const QVariant& extra);
    // Whether keeping only the first `kept` entries would drop the guarded page.
    bool dropsGuardedEntry(qsizetype kept) const;
    // True when the change may go ahead: at once when it drops no guarded page, else the answer.
    QCoro::Task<bool> mayDrop(qsizetype kept);
    void applyGo(const QString& location, const QVariant& extra);
    void applyReplace(const QString& location, const QVariant& extra);

    QList<RouterEntry> m_stack;
    QPointer<NavigationGuard> m_guard;
    bool m_asking = false;
    quint64 m_nextKey = 1;
};

} // namespace quillmere
