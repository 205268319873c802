#pragma once

#include "database/schema_rows.h"
#include "services/family/share_link_info.h"
#include "services/share/share_snapshot_builder.h"

#include <QString>

#include <chrono>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AuthService;
class Clock;
class FamilyService;

// What the share sheet hands the system share sheet after a link share.
struct [[nodiscard]] RecipeLinkShareResult {
    bool needsSignIn = false; // signed out: nothing was built or sent
    std::optional<ShareLinkInfo> link;
    QString text;
    QString subject;
};

// A recipe's share link: the snapshot built (45 s at most), the link asked for (20 s at most),
// and the text to share, which falls back to the title with the source address or the app
// line when no link came. Limits are read on the app's clock too; work that runs past them is
// left to finish and its answer dropped. A plain value over long-lived services, which must
// outlive each call. UI thread.
class RecipeLinkShare {
public:
    static constexpr std::chrono::milliseconds kBuildLimit{45'000};
    static constexpr std::chrono::milliseconds kCreateLimit{20'000};

    RecipeLinkShare(const AuthService& auth, const FamilyService& family, ShareSnapshotBuilder snapshots,
        const Clock& clock, QString appLine);

    QCoro::Task<RecipeLinkShareResult> share(Recipe recipe) const;

    // Title and link; without a link the title and the source address, or the title, an empty
    // line and the app line.
    static QString shareText(const Recipe& recipe, const std::optional<ShareLinkInfo>& link, const QString& appLine);

    // Tests shorten the waits.
    void setLimits(std::chrono::milliseconds build, std::chrono::milliseconds create);

private:
    const AuthService& m_auth;
    const FamilyService& m_family;
    ShareSnapshotBuilder m_snapshots;
    const Clock& m_clock;
    QString m_appLine;
    std::chrono::milliseconds m_buildLimit = kBuildLimit;
    std::chrono::milliseconds m_createLimit = kCreateLimit;
};

} // namespace quillmere
