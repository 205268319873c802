#pragma once

#include "utils/js_regexp.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace quillmere {

enum class InviteTargetKind { ShareCode, CommunityId, FamilyInviteCode, BareCode };

// One invitation found in a link or a text: what it opens and its code (case kept).
struct InviteTarget {
    InviteTargetKind kind = InviteTargetKind::BareCode;
    QString code;

    bool operator==(const InviteTarget&) const = default;
    // The in-app location that opens it, the code encoded as one path segment; none for a bare
    // code, whose meaning the caller decides.
    std::optional<QString> route() const;
    QString toString() const;
};

enum class JoinLinkPurpose { Any, ShoppingList, Cookbook, Family };

// The one grammar of invitation links and codes: the app's scheme, the web site's links (any
// subdomain), links without a scheme, bare paths, labelled and bare codes. Pure; built once per
// web host (a setting) and safe to share between threads.
class InviteLinkParser {
public:
    static constexpr auto kScheme = "quillmere";

    explicit InviteLinkParser(const QString& webHost);

    std::optional<InviteTarget> parseText(const QString& text) const;
    std::optional<InviteTarget> parseUri(const QUrl& uri) const;
    static bool looksLikeFamilyCode(const QString& code);

private:
    std::optional<InviteTarget> pathRules(QStringList segments) const;
    static std::optional<InviteTarget> target(InviteTargetKind kind, const std::optional<QString>& raw);

    QString m_webHost;
    JsRegExp m_schemelessPattern;
};

} // namespace quillmere
