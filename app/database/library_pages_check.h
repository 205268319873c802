#pragma once

#include "database/library_file_check.h"

#include <functional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;

// The look at every page of the open library (LibraryFileCheck::pagesOf), once the window is up:
// one job on the database worker, in its turn. On a finding the job waits for the user's answer
// (asked on the caller's thread), so every job sent meanwhile, the user's writes too, waits
// behind it and none reaches the damaged file. Start new: the file is moved aside, a new library
// opens in its place and the waiting jobs run on it, every table announced as changed. Quit (or
// a move that failed): the connection is closed, so what waited fails without touching the file.
class LibraryPagesCheck {
public:
    enum class Answer { StartNew, Quit };
    // Runs on the caller's thread while the worker waits.
    using Ask = std::function<Answer(const LibraryFileCheck& finding)>;

    struct [[nodiscard]] Outcome {
        LibraryFileCheck check;
        // Set when the user chose a new library.
        bool startedNew = false;
        LibraryMoveAside moved;
    };

    // The caller's thread must run an event loop; the database must outlive the call.
    static QCoro::Task<Outcome> run(AppDatabase* database, Ask ask);
};

} // namespace quillmere
