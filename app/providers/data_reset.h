#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;
class AuthNotifier;
class SettingsNotifier;
class SyncService;

// What a reset wipes: the library on this computer (the account and the settings stay, the next
// sync is a full one), or everything, the account on the server first.
enum class ResetScope { local, all };

// One step of a reset, in the order they run.
enum class ResetStage {
    pauseSync,
    deleteAccount,
    clearSyncMarks,
    wipeLibrary,
    removePictures,
    resetSettings,
    quit,
};

// How far a reset got. On success the quit has been asked for; on failure `failedStage` names
// the step that failed (with its error text) and nothing after it ran. `libraryWiped` tells a
// failure the user can carry on from (nothing of the library gone) from one after which only
// quitting makes sense.
struct [[nodiscard]] DataResetResult {
    QList<ResetStage> done;
    std::optional<ResetStage> failedStage;
    // The error's own text, for the log; the exception too when one was thrown, for a screen to
    // explain in its own words.
    QString error;
    std::exception_ptr failure;
    bool accountDeleted = false;
    bool libraryWiped = false;
    bool ok() const { return !failedStage; }
};

// Runs the reset behind the settings screen's Delete Data flow, one stage after the other, each
// answering for itself; no widgets, so tests run it on real files and the fake service. Sync is
// paused before anything is touched and resumed when the reset fails before the wipe. After
// the wipe the database is closed and `quit` is called (the app's orderly quit, status 0).
// A plain class made for one reset; UI thread.
class DataReset final {
public:
    struct Parts {
        AppDatabase& database;
        SyncService& sync;
        AuthNotifier& auth;
        SettingsNotifier& settings;
        // The app's own folders: a wiped row's picture is removed only inside them, only as a
        // regular file.
        QStringList ownFolders;
        // Folders of the app's own copies (picked pictures, the picture cache): every regular
        // file directly in them goes with an "all" reset.
        QStringList emptiedFolders;
        std::function<void()> quit;
        std::chrono::milliseconds accountTimeout{15'000};
    };

    explicit DataReset(Parts parts);

    QCoro::Task<DataResetResult> run(ResetScope scope);
    // Closes the database and quits, after a failure past the wipe the user has been told of.
    void quitInOrder();

private:
    QCoro::Task<DataResetResult> runLocal(DataResetResult result);
    QCoro::Task<DataResetResult> runAll(DataResetResult result);
    QCoro::Task<QStringList> picturePaths();
    QString removePictures(const QStringList& paths) const;

    Parts m_parts;
};

} // namespace quillmere
