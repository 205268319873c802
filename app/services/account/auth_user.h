#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quillmere {

struct AuthUserRead;

// The signed-in user as the server describes it. An immutable value copied to every screen that
// shows who is signed in; any thread.
struct AuthUser {
    QString id;
    QString email;
    std::optional<QString> name;
    std::optional<QString> avatarUrl;
    QString role = QStringLiteral("user");
    std::optional<QString> discordId;
    std::optional<QDateTime> createdAt;

    // The name when there is one (even empty), else the e-mail address before its "@".
    QString displayName() const;
    bool isAdmin() const { return role == u"admin"; }

    // Strict: "id" must be text; a member of the wrong kind fails the whole record rather than
    // being read as missing. snake_case spellings are read where the camelCase one is absent or
    // null. An unparsable "createdAt" text reads as none.
    static AuthUserRead fromJson(const Json& value);
    // Writes no "role": a user read back from the store is an ordinary user until the server
    // says otherwise.
    Json toJson() const;

    bool operator==(const AuthUser&) const = default;
};

struct [[nodiscard]] AuthUserRead {
    std::optional<AuthUser> user;
    QString error; // why it failed, naming the member
};

} // namespace quillmere
