#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

namespace quillmere {

// Start-up's look at the library file before anything reads or writes it. A file SQLite cannot
// read is named to the user and left untouched; the user may start a new library in its place,
// the old file kept beside it under a new name, or quit. A file that may not be written opens
// read-only, unless it needs a write first (an upgrade, a cut-off save): then the user is told
// what to do and the app does not start. UI thread, before the shell is made.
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
};

} // namespace quillmere
