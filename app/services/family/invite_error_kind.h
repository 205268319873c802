#pragma once

#include "utils/json.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace quillmere {

// The one classification of a failed family or share request, which screens turn into texts.
enum class InviteErrorKind {
    signedOut,       // no signed-in user; nothing was sent
    network,         // no connection, a time-out or an answer that cannot be read
    notFound,        // the code or the resource does not exist or is no longer valid
    familyFull,      // the family has no free place
    alreadyInFamily, // the user already belongs to a family
    notCollab,       // a one-time share link used as a live invite
    sessionExpired,  // the server refused the session (401)
    other,           // any other refusal
};

// A failed answer read as a kind and the server's own text, when it gave one.
struct InviteError {
    InviteErrorKind kind = InviteErrorKind::other;
    std::optional<QString> message;
};

// The error bodies of the family and share endpoints. Pure functions; any thread.
class InviteErrors {
public:
    // The answer body when it is a JSON object; none otherwise.
    static std::optional<Json> errorBody(QByteArrayView body);
    // The "error" text; "Unknown error" for an object without one (or null), "Request failed"
    // when the body is not an object or its "error" is not text.
    static QString parseError(QByteArrayView body);
    // A known body "code" decides whatever the status; then 401, 403, 404/410 and 409.
    static InviteError classify(int status, QByteArrayView body);
};

} // namespace quillmere
