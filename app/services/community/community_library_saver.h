#pragma once

#include "services/community/community_records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <exception>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;
class ImageService;

// What one save into the library gave.
struct [[nodiscard]] CommunityLibrarySave {
    QString cookbookId;    // where the recipes went
    QStringList recipeIds; // one per position, in order
    int missingPictures = 0;
    QString error;         // empty when saved; the plain text a toast shows after "Download failed: "
    std::exception_ptr failure;

    bool ok() const { return error.isEmpty(); }
};

// Writes recipes of a downloaded publication into the local library as ordinary recipes: the
// pictures first, one after the other, into the community picture folder, then in one
// transaction the new cookbook (when none was chosen), the recipes ("cr_"), their ingredients
// ("ci_") and steps ("cs_"), their tags (a tag already there is reused, a deleted one restored)
// and the sub-recipe links between the written recipes, mapped by position. A failed
// transaction leaves no rows and removes the pictures it had stored. Nothing ties the copies to
// the publication; saving twice makes two copies. A plain value over the context's database and
// image service, which must outlive each call; pictures come from the service at `apiBaseUrl`. UI thread (rows are written
// on the database worker).
class CommunityLibrarySaver {
public:
    // Called before each position's pictures (1-based place, total), and once before the write.
    struct Progress {
        std::function<void(int place, int total)> pictures;
        std::function<void()> saving;
    };

    CommunityLibrarySaver(AppDatabase& database, ImageService& images, QUrl apiBaseUrl);

    // The publication id as it may stand in a file name, "p" when it may not.
    static QString fileNameId(const QString& publicationId);

    // Saves the recipes at `positions` (ascending) of `publication` into `cookbookId`, or into a
    // new cookbook "community_<uuid>" named after the publication when none is given.
    QCoro::Task<CommunityLibrarySave> save(CommunityDetail publication, QList<int> positions,
        std::optional<QString> cookbookId, bool withImages, Progress progress = {}) const;

private:
    QCoro::Task<std::optional<QString>> fetchPicture(QString publicationId, QString path, QString fileName) const;

    AppDatabase& m_database;
    ImageService& m_images;
    QUrl m_apiBaseUrl;
};

} // namespace quillmere
