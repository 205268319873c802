#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quillmere {

class SqliteConnection;

// Who sends a library: the signed-in user's profile, written beside the bundle.
struct TransferSender {
    std::optional<QString> displayName;
    std::optional<QString> email;
    std::optional<QString> avatarUrl;
};

// Writes the body of a transfer's create call: {"data": the bundle, then the sender's profile
// when signed in}. The bundle is every row of every table of the library, recipes with their
// children inside, trashed recipes with their trash time, times as UTC ISO-8601 text. Rows go
// straight from the statements into the text, so no JSON value of the whole library is ever
// built. Cover pictures travel inline when they are regular files inside the documents folder's
// images/ that read as pictures and hold at most 5 MiB; a stored path is outside input. A plain
// class; runs on the database worker inside the job that reads the rows.
class TransferBundleWriter {
public:
    static constexpr qint64 kMaxPictureBytes = 5 * 1024 * 1024;

    explicit TransferBundleWriter(QString documentsFolder);

    QByteArray envelope(SqliteConnection& connection, const std::optional<TransferSender>& sender) const;

    // The picture at `path` as base64, or none (see the class comment).
    std::optional<QByteArray> encodePicture(const std::optional<QString>& path) const;

private:
    QString m_picturesRoot; // the canonical images/ folder, empty when there is none
};

} // namespace quillmere
