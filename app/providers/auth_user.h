#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quillmere {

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
    QString displayName() const
    {
        if (name)
            return *name;
        const qsizetype at = email.indexOf(QLatin1Char('@'));
        return at < 0 ? email : email.left(at);
    }

    bool operator==(const AuthUser&) const = default;
};

} // namespace quillmere
