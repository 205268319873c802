#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

class QMessageBox;
class QWidget;

namespace quillmere {

class AppDatabase;

// Start-up's look at the library file before anything reads or writes it. A file SQLite cannot
// read is named to the user and left untouched; the user may start a new library in its place,
// the old file kept beside it under a new name, or quit. A file that may not be written opens
// read-only, unless it needs a write first (an upgrade, a cut-off save): then the user is told
// what to do and the app does not start. UI thread: `admit` before the shell is made, looking at
// the header and schema only; `checkPages` once the window is up, looking at every page.
class LibraryGate final {
public:
    enum class Choice { StartNew, Quit };
    // Shows the question and gives the user's answer; tests answer for the user.
    using Ask = std::function<Choice(QMessageBox& question)>;
    // Shows a message the user can only acknowledge.
    using Tell = std::function<void(QMessageBox& message)>;

    // True when start-up may go on: the file is readable (perhaps read-only), not there yet, or
    // was moved aside for a new library. False when the user chose to quit, the file could not
    // be moved, or it may not be written and cannot be read as it is.
    static bool admit(const QString& filePath, qint64 nowMs, QWidget* parent, const Ask& ask = {},
        const Tell& tell = {});

    // The look at every page of the open library, on the database worker (LibraryPagesCheck).
    // A finding asks the question admit asks; meanwhile every later job waits, so what the user
    // did is neither written to the damaged file nor lost: it runs on the new library. `quit`
    // is called when the user chose to quit or the file could not be moved.
    static QCoro::Task<void> checkPages(AppDatabase* database, QWidget* parent, Ask ask, Tell tell,
        std::function<void()> quit);
};

} // namespace quillmere
