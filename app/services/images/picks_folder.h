#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <chrono>

namespace quillmere {

// What writing one file into the picks folder gave: its path, or why there is none.
struct PicksWriteResult {
    QString path;
    QString errorText;

    bool ok() const { return !path.isEmpty(); }
};

// The one folder where picked and cropped photos wait until a caller takes them. Whoever took a
// file removes it when done with it (the editor once its save has copied the photo), and files left
// over by a crash go, a day old, when the next picker opens. A plain value naming the folder; any
// thread (each call touches only the files it names).
class PicksFolder {
public:
    static constexpr std::chrono::hours kMaxAge{24};

    explicit PicksFolder(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }
    // Writes bytes whole (through a save file, so no reader sees half a picture) under
    // "<prefix><stampMs>.jpg", or a free name beside it; the folder is made when missing.
    PicksWriteResult write(QStringView prefix, qint64 stampMs, const QByteArray& bytes) const;
    // True for a file directly inside this folder.
    bool contains(const QString& filePath) const;
    // Removes one of this folder's files; a path anywhere else is left alone.
    bool remove(const QString& filePath) const;
    // Removes the files last written before the cutoff; gives how many went.
    int removeOlderThan(const QDateTime& cutoff) const;

private:
    QString m_path;
};

} // namespace quillmere
