#pragma once

#include "support/http_exchange.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

#include <optional>

namespace quillmere::test {

// One resource share the fake server keeps: made by joining a collaboration link, or seeded.
struct FakeShareRecord {
    QString ownerId;      // the resource's owner; empty when a seed did not say
    QString sharedWithId; // the user it is shared with; empty when a seed did not say
    QJsonObject json;     // as GET /v1/family/shares serves it: id, resourceType, resourceId, permission, owner, sharedWith
};

// The family routes of FakeServiceServer: /v1/family (GET, POST, PATCH, DELETE), its join,
// leave, regenerate-code and member removal, the invite preview, and the resource shares
// (/v1/family/shares and its per-resource, PATCH and DELETE routes). Families have 8-hex
// invite codes, a member limit and roles; a user is in one family at most. Its own mutex;
// any thread.
class FakeFamilyStore {
public:
    // The signed-in caller as the family routes need them; none without a live token.
    struct Person {
        QString id;
        QJsonValue name;
        QJsonValue email;
        QJsonValue avatarUrl;
    };
    using Caller = std::optional<Person>;

    // None when the request is not one of these routes.
    std::optional<HttpResponse> handle(const HttpRequest& request, const Caller& caller, qint64 nowMs);

    // A family owned by `owner` with these other members; gives its invite code.
    QString addFamily(const QString& name, const Person& owner, const QList<Person>& members = {}, int maxMembers = 5);
    // Forgets every family (the shares stay).
    void clearFamilies();
    // Gives a member another role ("admin", "member"); nothing for a user in no family.
    void setRole(const QString& userId, const QString& role);
    // The family of a user as GET /v1/family serves it, or none.
    std::optional<QJsonObject> familyOf(const QString& userId) const;
    // Refusals carry a "code" beside "error" (as the server does) unless turned off.
    void setRefusalCodes(bool on);
    // Off, the invite preview answers 404 with an HTML page, as a server without previews does.
    void setPreviewServed(bool served);

    // What the invite preview answers for any code, whatever the families hold: `real` reads
    // them; the others play the join page's faces (a code without a family then previews the
    // sample family "The Parkers" of Pat, 3 of 5).
    enum class PreviewFace { real, full, alreadyMember, otherFamily, invalidCode, unsupported };
    void setPreviewFace(PreviewFace face);
    // The face of its name ("real", "full", "alreadyMember", "otherFamily", "invalidCode",
    // "unsupported"), for the control route; false for any other name.
    bool setPreviewFace(const QString& name);

    // A share made by a join of a collaboration link; one per user and resource.
    void recordShare(const QString& resourceType, const QString& resourceId, const QString& permission,
        const QJsonObject& owner, const Person& sharedWith);
    // Seeds: replaces the shares the user gave and those given to the user by these objects.
    void setShares(const QString& userId, const QJsonArray& granted, const QJsonArray& received);
    QList<FakeShareRecord> shares() const;
    // Three shares of the owner's resource: with Cleo ("edit" or "full"), with only the e-mail
    // dan@example.org ("read") and with nobody named ("check" on a list, "full" on a cookbook:
    // a word the cookbook sheet does not offer). Gives their ids.
    QStringList addPeopleShares(const QJsonObject& owner, const QString& resourceType, const QString& resourceId);

private:
    struct Member {
        Person person;
        QString role;
        qint64 joinedAtMs = 0;
    };
    struct Family {
        QString id;
        QString name;
        QString ownerId;
        QString inviteCode;
        int maxMembers = 5;
        qint64 createdAtMs = 0;
        QList<Member> members;
    };

    HttpResponse refusal(int status, const QString& error, const QString& code) const;
    QString newCode();
    Family* familyOfUser(const QString& userId);
    QJsonObject familyJson(const Family& family, const QString& viewerId) const;
    HttpResponse create(const HttpRequest& request, const Person& caller, qint64 nowMs);
    HttpResponse join(const HttpRequest& request, const Person& caller, qint64 nowMs);
    HttpResponse preview(const QString& code, const Person& caller) const;
    std::optional<HttpResponse> shareRoute(const HttpRequest& request, const Person& caller);

    mutable QMutex m_mutex;
    QList<Family> m_families;
    QList<FakeShareRecord> m_shares;
    bool m_refusalCodes = true;
    bool m_previewServed = true;
    PreviewFace m_previewFace = PreviewFace::real;
    int m_serial = 0;
};

} // namespace quillmere::test
