#pragma once

#include "ui/screens/family/family_join_panel.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QToolButton;
class QVBoxLayout;

namespace quillmere {

class AppContext;

// The page at "/family/join/:code", where every family invitation ends: it previews the family
// (name, owner, members), lets a signed-in user join it, and says why joining is not possible
// where it is not (not signed in, already a member, in another family, full, an invalid code,
// an expired session, no connection). A join leads to the family page. Every step after a wait
// checks that the page is still there. Owned by the router view; UI thread.
class FamilyJoinScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FamilyJoinScreen)

public:
    FamilyJoinScreen(AppContext& context, QString code, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    const FamilyJoinState& state() const { return m_state; }
    // The panel shown; null while loading.
    FamilyJoinPanel* panel() const { return m_panel; }
    QToolButton* closeButton() const { return m_close; }

signals:
    void changed();

private:
    static QCoro::Task<void> load(QPointer<FamilyJoinScreen> self);
    static QCoro::Task<void> join(QPointer<FamilyJoinScreen> self);
    static QCoro::Task<void> signIn(QPointer<FamilyJoinScreen> self, bool sessionExpired);
    void act(FamilyJoinAction action);
    void close();
    void go(const QString& location);
    void rebuild();

    AppContext& m_context;
    FamilyJoinState m_state;
    bool m_loading = true;
    quint64 m_loadGeneration = 0;
    QVBoxLayout* m_page = nullptr;
    QWidget* m_body = nullptr;
    FamilyJoinPanel* m_panel = nullptr;
    QToolButton* m_close = nullptr;
};

} // namespace quillmere
