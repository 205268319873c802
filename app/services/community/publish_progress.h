#pragma once

#include <QString>

#include <optional>

namespace quillmere {

// Where a publication run stands: "preparing", "uploading" (candidates handled of the total,
// failed so far), "publishing" and "done" (uploaded of uploaded, failed), or "error" with the
// reason. Kept process-wide by the application context, so the wizard that started the run and
// the user's publications page both follow it. A plain value.
struct PublishProgress {
    enum class Phase { preparing, uploading, publishing, done, error };

    Phase phase = Phase::preparing;
    int done = 0;
    int total = 0;
    int failed = 0;
    std::optional<QString> message;
    std::optional<QString> publicationId;

    // A run is under way in every phase but the two that end it.
    bool isRunning() const { return phase != Phase::done && phase != Phase::error; }

    static PublishProgress preparing() { return {}; }
    static PublishProgress uploading(int handled, int total, int failed) { return {Phase::uploading, handled, total, failed, {}, {}}; }
    static PublishProgress publishing(int uploaded, int failed) { return {Phase::publishing, uploaded, uploaded, failed, {}, {}}; }
    static PublishProgress finished(int uploaded, int failed, std::optional<QString> publicationId)
    {
        return {Phase::done, uploaded, uploaded, failed, {}, std::move(publicationId)};
    }
    static PublishProgress error(QString message) { return {Phase::error, 0, 0, 0, std::move(message), {}}; }

    bool operator==(const PublishProgress&) const = default;
};

} // namespace quillmere
