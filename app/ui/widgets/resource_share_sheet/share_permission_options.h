#pragma once

#include <QList>
#include <QString>

namespace quillmere {

class AppLocalizations;

// One permission a person or an invite link can have on a shared cookbook or list.
struct SharePermissionOption {
    QString value; // the wire word: "edit", "read", "full", "check"
    QString label;
    QString description;
};

// The permissions of a resource type in the order the sheet offers them, and the words that
// go with them. Pure.
class SharePermissionOptions final {
public:
    SharePermissionOptions() = delete;

    static bool isCookbook(const QString& resourceType) { return resourceType == u"cookbook"; }
    // Cookbooks: edit, read; anything else is a shopping list: full, check, read.
    static QList<SharePermissionOption> of(const QString& resourceType, const AppLocalizations& l10n);
    // The option with this value, else the first (a share may carry a word the sheet does not
    // offer); options must not be empty.
    static const SharePermissionOption& optionFor(const QList<SharePermissionOption>& options, const QString& value);
    // What a new invite link gets unless the user picks another.
    static QString defaultFor(const QString& resourceType);
    // The line under "Collaborate live" for the permission a link will carry.
    static QString linkDescription(const QString& resourceType, const QString& permission, const AppLocalizations& l10n);
};

} // namespace quillmere
