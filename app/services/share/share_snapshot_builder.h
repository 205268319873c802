#pragma once

#include "database/schema_rows.h"
#include "utils/json.h"

#include <QString>

#include <chrono>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;
class Clock;
class ImageService;

// The recipe snapshot a share link carries: every member written (null when absent), the
// recipe's and each step's picture uploaded as a community picture, and up to six linked
// sub-recipes with the link objects that point to them. Reads and uploads run strictly one
// after another. A plain value over the context's database, image service and clock, which
// must outlive every build (a build cut short by its caller runs on). UI thread.
class ShareSnapshotBuilder {
public:
    static constexpr int kMaxLinkedRecipes = 6;
    static constexpr std::chrono::milliseconds kUploadLimit{20'000};

    ShareSnapshotBuilder(AppDatabase& database, ImageService& images, const Clock& clock);

    QCoro::Task<Json> build(Recipe recipe) const;

    // Tests shorten the wait for one upload.
    void setUploadLimit(std::chrono::milliseconds limit) { m_uploadLimit = limit; }

private:
    static QCoro::Task<Json> run(ShareSnapshotBuilder self, Recipe recipe);
    static QCoro::Task<Json> snapOne(ShareSnapshotBuilder self, Recipe recipe);
    static QCoro::Task<std::optional<QString>> upload(ShareSnapshotBuilder self, std::optional<QString> path);

    AppDatabase* m_database = nullptr;
    ImageService* m_images = nullptr;
    const Clock* m_clock = nullptr;
    std::chrono::milliseconds m_uploadLimit = kUploadLimit;
};

} // namespace quillmere
