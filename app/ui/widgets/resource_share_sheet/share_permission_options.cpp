/*
 * Maps a resource type to the permissions offered for it, the one preselected and the sentence
 * shown for a link. of(), defaultFor() and linkDescription() branch on isCookbook(), so any other
 * type gets the list wording. The word from defaultFor() is also the first entry of of(), which
 * optionFor() falls back to, so change them together.
 */
#include "ui/widgets/resource_share_sheet/share_permission_options.h"

#include "l10n/app_localizations.h"

namespace quillmere {

QList<SharePermissionOption> SharePermissionOptions::of(const QString& resourceType, const AppLocalizations& l10n)
{
    if (isCookbook(resourceType)) {
        return {{QStringLiteral("edit"), l10n.sharePermissionCanEdit(), l10n.sharePermissionCanEditDesc()},
            {QStringLiteral("read"), l10n.sharePermissionViewOnly(), l10n.sharePermissionViewOnlyDesc()}};
    }
    return {{QStringLiteral("full"), l10n.sharePermissionEditItems(), l10n.sharePermissionEditItemsDesc()},
        {QStringLiteral("check"), l10n.sharePermissionCheckItems(), l10n.sharePermissionCheckItemsDesc()},
        {QStringLiteral("read"), l10n.sharePermissionViewOnly(), l10n.sharePermissionViewOnlyDesc()}};
}

// The result refers into options, so the list must outlive it; do not pass the temporary returned
// by of() and keep the reference.
const SharePermissionOption& SharePermissionOptions::optionFor(const QList<SharePermissionOption>& options, const QString& value)
{
    for (const SharePermissionOption& option : options) {
        if (option.value == value)
            return option;
    }
    return options.first();
}

QString SharePermissionOptions::defaultFor(const QString& resourceType)
{
    return isCookbook(resourceType) ? QStringLiteral("edit") : QStringLiteral("full");
}

QString SharePermissionOptions::linkDescription(const QString& resourceType, const QString& permission,
    const AppLocalizations& l10n)
{
    // Other words fall through to the edit text: "check" on a cookbook reads as edit, and so does
    // "full" on a list.
    if (isCookbook(resourceType))
        return permission == u"read" ? l10n.shareCookbookViewDesc() : l10n.shareCookbookEditDesc();
    if (permission == u"read")
        return l10n.shareLinkViewDesc();
    if (permission == u"check")
        return l10n.shareLinkCheckDesc();
    return l10n.shareLinkEditDesc();
}

} // namespace quillmere
