#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

#include <qcoro/qcorotask.h>

#include "utils/json.h"

namespace quillmere {

class AuthService;
class Clock;
class CollabService;
class FamilyService;
class PreferenceStore;
class SqliteConnection;
class SyncService;

struct CollabChannelSettings {
    std::chrono::milliseconds requestTimeout{15'000};
    // How long a join waits for a running exchange before leaving its pull to the next one.
    std::chrono::milliseconds joinWait{10'000};
};

// Keeps collaborative shopping lists in step with the other members, apart from the cloud sync:
// one exchange sends the rows of collaborative lists changed here since the last one (or asks
// with a GET when nothing changed) and applies what the server answers, as remote data in one
// transaction, then takes the user's list permissions from the answer.
//
// Stamps are whole seconds while exchanges start with milliseconds, so "changed here" is a stamp
// at or after the push cursor's second; the apply leaves alone a row stamped at or after the
// start's second and writes its rows with the second before, so an edit made in that second is
// sent next time and a received row never goes back out. Owned by the application context; UI
// thread (the reads and the apply run on the database worker).
class CollabChannel final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CollabChannel)

public:
    static const QString syncCursorKey;
    static const QString pushCursorKey;
    // A join's full pull that could not run yet; the next exchange makes it.
    static const QString pendingFullPullKey;

    using Settings = CollabChannelSettings;

    // What one exchange moved, for tests and the log.
    struct Outcome {
        bool ran = false;     // an answer came and was applied
        int sentLists = 0;
        int sentItems = 0;    // item objects and deletions
        qint64 applied = 0;   // rows written or deleted
    };

    CollabChannel(CollabService& collab, const FamilyService& family, const AuthService& auth, SyncService& sync,
        PreferenceStore& preferences, const Clock& clock, Settings settings = {}, QObject* parent = nullptr);

    bool isRunning() const { return m_running; }

    // One exchange; does nothing while one runs, without a database or signed out. `fullPull`
    // asks for everything, as does a join's pending pull. Failures are only logged.
    QCoro::Task<Outcome> syncNow(bool fullPull = false);
    // After joining a list: waits for a running exchange, then pulls everything. When the wait
    // runs out the pull stays pending and the next exchange makes it.
    QCoro::Task<void> syncAfterJoin();

    // An instant in microseconds as the wire's UTC text: milliseconds, and microseconds when
    // they are not zero.
    static QString iso(qint64 microsSinceEpoch);

    // Writes an answer's "lists" and "items" inside the caller's transaction, on the worker;
    // `startedMs`: when the exchange began. Rows stamped at or after that second are left alone;
    // rows written get the second before; a row that already holds what the answer says is left
    // as it is. An object of the wrong shape throws, before anything the caller commits. Gives
    // the rows written or deleted.
    static qint64 applyServer(SqliteConnection& connection, const Json& answer, qint64 startedMs);

signals:
    void exchangeFinished();

private:
    QCoro::Task<Outcome> exchange(bool fullPull);

    CollabService& m_collab;
    const FamilyService& m_family;
    const AuthService& m_auth;
    SyncService& m_sync;
    PreferenceStore& m_preferences;
    const Clock& m_clock;
    Settings m_settings;
    bool m_running = false;
};

} // namespace quillmere
