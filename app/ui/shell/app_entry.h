#pragma once

class QApplication;

namespace quillmere {

// Entry of the App library, called by the host once the Qt application exists.
// Returns the process exit code when the last window closes.
int runApp(QApplication& application);

} // namespace quillmere
