#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>

namespace quillmere {

// Holds the window's one "may I leave?" question: an editor with unsaved changes, a settings page
// with a changed copy, the shopping wizard. A question bound to its router entry is asked by the
// router itself before a go, replace or back drops that entry; an unbound one is asked by the
// shell's guarded navigation and by a window close. Its owner withdraws it by its token when it
// closes. Owned by the root view; UI thread only.
class NavigationGuard final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NavigationGuard)

public:
    // Answers true when the user may leave (nothing unsaved, or the user chose to discard).
    using Question = std::function<QCoro::Task<bool>()>;

    explicit NavigationGuard(QObject* parent = nullptr);

    // Replaces any held question; the token lets its owner withdraw only its own. A page that
    // names its router entry is asked by the router itself before any change drops that entry.
    quint64 set(Question question, quint64 guardedEntryKey = 0);
    // Withdraws the question if the token is still the held one.
    void clear(quint64 token);
    bool hasGuard() const { return bool(m_question); }
    // The router entry the held question stands for; 0 when none.
    quint64 guardedEntryKey() const { return m_question ? m_entryKey : 0; }

    // True at once when no question is held; otherwise the held question decides.
    QCoro::Task<bool> confirmDiscardBeforeLeaving();

private:
    Question m_question;
    quint64 m_token = 0;
    quint64 m_entryKey = 0;
    quint64 m_nextToken = 1;
};

} // namespace quillmere
