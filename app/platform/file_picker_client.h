#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace quillmere {

class MethodChannel;
class PluginRegistry;

// One request for files: the kinds offered by extension ("json", no dot) under the name the
// dialog shows for them ("Pictures"), and whether several may be chosen.
struct FilePickRequest {
    QStringList extensions;
    QString filterName;
    bool allowMultiple = false;
    QString dialogTitle;
};

enum class FilePickStatus { picked, cancelled, unavailable, failed };

// What one pick gave: the chosen paths, or why there are none.
struct [[nodiscard]] FilePickResult {
    FilePickStatus status = FilePickStatus::failed;
    QStringList paths;
    QString errorText;

    bool picked() const { return status == FilePickStatus::picked; }
};

// Where one save dialog said to write: the chosen path, or why there is none.
struct [[nodiscard]] SaveLocationResult {
    FilePickStatus status = FilePickStatus::failed;
    QString path;
    QString errorText;

    bool picked() const { return status == FilePickStatus::picked; }
};

// The app's typed view of the file dialogs ("pickFiles" and "getSaveLocation" on the file-open
// channel). A missing plugin answers `unavailable`, never throws. Holds no state beyond the
// channel it found at construction; UI thread.
class FilePickerClient {
public:
    explicit FilePickerClient(const PluginRegistry* registry);

    QCoro::Task<FilePickResult> pickFiles(FilePickRequest request) const;
    // A save dialog suggesting `suggestedName`, offering the kinds by extension ("zip", no dot).
    QCoro::Task<SaveLocationResult> saveLocation(QString suggestedName, QStringList extensions, QString title) const;

private:
    MethodChannel* m_channel = nullptr;
};

} // namespace quillmere
