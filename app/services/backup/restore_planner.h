#pragma once

#include "services/backup/restore_plan.h"
#include "utils/json.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <functional>
#include <variant>

namespace quillmere {

// The pure half of restoring a library export, a cookbook export or a backup's data.json:
// the document, the archive's picture entries and the library's ids and names in; every row to
// write with its id mapped, or the user's error, out. It touches no database and no file, so
// everything is decided before the first write: a bad recipe 60 of 120 refuses the whole file.
// Any thread.
class RestorePlanner {
public:
    struct Inputs {
        const RestoreLibraryIndex& library;
        // File entries of the archive under "images/"; empty for a JSON file.
        QSet<QString> pictureEntries;
        // Whether a picture path named by the file may be kept as it stands.
        std::function<bool(const QString&)> mayKeepLocalPicture;
        // Millisecond stamps for the ids made from the time (IdStamps::next).
        std::function<qint64()> stamp;
        std::function<QString()> uuid;
        QDateTime now;
    };

    // The document's shape is wrong ("Error reading file: " in the result).
    struct ShapeError {
        QString text;
    };
    // A row the restore cannot write ("Import error: " in the result).
    struct ContentError {
        QString text;
    };
    using Outcome = std::variant<RestorePlan, ShapeError, ContentError>;

    static Outcome plan(const Json& document, const Inputs& inputs);

    // Pictures carried in the file: JPEG, PNG, GIF or WebP, at most this large.
    static constexpr qint64 kMaxPictureBytes = 20 * 1024 * 1024;
    static bool isAcceptedPicture(QByteArrayView bytes);
    // Letters, digits, "_" and "-" only: such an old id may go into a new one.
    static bool isPlainId(QStringView id);
};

} // namespace quillmere
