/*
 * Produces the text and subject for sharing a recipe, with a web link when one can be had in time.
 * Building the snapshot and asking the server for the link run one after the other, each under its
 * own limit. A failure in either is only logged, and the share goes on with a text that needs no
 * link.
 */
#include "services/share/recipe_link_share.h"

#include "services/account/auth_service.h"
#include "services/family/family_service.h"
#include "utils/await_before.h"
#include "utils/diagnostics.h"

namespace quillmere {

RecipeLinkShare::RecipeLinkShare(const AuthService& auth, const FamilyService& family, ShareSnapshotBuilder snapshots,
    const Clock& clock, QString appLine)
    : m_auth(auth)
    , m_family(family)
    , m_snapshots(std::move(snapshots))
    , m_clock(clock)
    , m_appLine(std::move(appLine))
{
}

void RecipeLinkShare::setLimits(std::chrono::milliseconds build, std::chrono::milliseconds create)
{
    m_buildLimit = build;
    m_createLimit = create;
}

QString RecipeLinkShare::shareText(const Recipe& recipe, const std::optional<ShareLinkInfo>& link, const QString& appLine)
{
    if (link)
        return recipe.title + u'\n' + link->url;
    if (recipe.sourceUrl && !recipe.sourceUrl->isEmpty())
        return recipe.title + u'\n' + *recipe.sourceUrl;
    return recipe.title + QStringLiteral("\n\n") + appLine;
}

QCoro::Task<RecipeLinkShareResult> RecipeLinkShare::share(Recipe recipe) const
{
    // Checked before the snapshot is built, so a signed-out user gets only the needsSignIn flag,
    // with empty text and subject.
    if (!m_auth.isSignedIn())
        co_return RecipeLinkShareResult{true, std::nullopt, {}, {}};
    std::optional<ShareLinkInfo> link;
    auto building = awaitBefore(m_snapshots.build(recipe), m_clock, m_buildLimit);
    std::optional<Json> snapshot = co_await std::move(building);
    if (!snapshot) {
        logLine(u"Share", QStringLiteral("link generation failed: the snapshot took longer than %1 s").arg(m_buildLimit.count() / 1000.0));
    } else {
        auto creating = awaitBefore(m_family.createShareLink(QStringLiteral("recipe"), recipe.id, std::move(*snapshot)),
            m_clock, m_createLimit);
        // Two layers of absence: an empty outer value means the time ran out, an empty inner one
        // means the server answered without a link.
        std::optional<std::optional<ShareLinkInfo>> created = co_await std::move(creating);
        if (!created)
            logLine(u"Share", QStringLiteral("link generation failed: no link within %1 s").arg(m_createLimit.count() / 1000.0));
        else if (!*created)
            logLine(u"Share", QStringLiteral("link generation failed: the server made no link"));
        else
            link = std::move(*created);
    }
    // The link is copied into the result, not moved, because shareText reads it right after.
    co_return RecipeLinkShareResult{false, link, shareText(recipe, link, m_appLine), recipe.title};
}

} // namespace quillmere
