#pragma once

#include "support/fake_service/fake_community_admin_store.h"
#include "support/fake_service/fake_community_store.h"
#include "support/fake_service/fake_family_store.h"
#include "support/fake_service/fake_grocery_store.h"
#include "support/fake_service/fake_moderation_store.h"
#include "support/fake_service/fake_share_store.h"
#include "support/fake_service/fake_transfer_store.h"
#include "support/loopback_http_server.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>

namespace quillmere::test {

// One user the fake server knows.
struct FakeUser {
    QString id;
    QString email;
    std::optional<QString> name;
    QString role = QStringLiteral("user");
    std::optional<QString> avatarUrl;
    std::optional<QString> discordId;
    QString createdAt = QStringLiteral("2025-01-01T00:00:00.000Z");
    bool deleted = false;
    qint64 nameChangedAtMs = 0; // server time of the last name change; 0 for never
};

// A way for one call of one route to go wrong on purpose.
struct FakeFault {
    enum class Drop { none, beforeProcessing, afterProcessing };
    int status = 0;        // answer this status and body instead, without processing
    QByteArray body;       // with `status`
    int delayMs = 0;       // process, then wait this long before answering
    bool badBody = false;  // process, then answer 200 with a body that is not JSON
    Drop drop = Drop::none; // close the connection without an answer
    bool hugeBody = false; // process, then answer 200 with a JSON object above the client's 4 MiB cap
    qint64 hugeBodyBytes = 0; // process, then answer 200 with a JSON object of this many bytes
};

// A stand-in for the service's own server, good enough to sign in against from tests and from
// the app run by hand: users u1, u2 and admin, revocable bearer tokens, Google's authorize page
// and the code exchange with a PKCE check, Sign in with Apple, the profile with a name cooldown,
// Discord status and unlink, account deletion, feedback, picture uploads, families and the
// resource shares (FakeFamilyStore), the community (FakeCommunityStore), device transfers
// (FakeTransferStore), the grocery sign-in and exchange (FakeGroceryStore), the sync push and
// pull over FakeSyncStore, and the collaborative lists' channel, shared-cookbook pushes and the
// family-shared pull over the same rows (FakeCollabStore). Its state is real and kept under one
// mutex; it uses its own JSON code, not the app's. It serves on 127.0.0.1 from its own thread
// (LoopbackHttpServer), so a test may block while the app talks to it. Every request is logged
// with headers and body bytes. Any thread.
class FakeServiceServer final {
public:
    explicit FakeServiceServer(quint16 port = 0);
    ~FakeServiceServer();
    FakeServiceServer(const FakeServiceServer&) = delete;
    FakeServiceServer& operator=(const FakeServiceServer&) = delete;

    bool isListening() const { return m_http.isListening(); }
    quint16 port() const { return m_http.port(); }
    QUrl baseUrl() const { return m_http.baseUrl(); }
    QUrl url(QStringView pathAndQuery) const { return m_http.url(pathAndQuery); }
    // Google's authorization endpoint as this server plays it.
    QUrl authorizeUrl() const { return m_http.url(u"/o/oauth2/v2/auth"); }

    // A live token for the user, as if they had signed in.
    QString mintToken(const QString& userId);
    void revokeToken(const QString& token);
    bool isLive(const QString& token) const;

    // /v1/auth/me answers this status (and body) to every live token; 0 restores the user answer.
    void setMeStatus(int status, QByteArray body = {});
    // The user that the Google exchange and the Apple sign-in sign in; POST /fake/google-user
    // {"userId"} sets the Google one over HTTP.
    void setGoogleUser(const QString& userId);
    void setAppleUser(const QString& userId);
    // How long a user waits between two name changes.
    void setNameCooldownMs(qint64 ms);
    void linkDiscord(const QString& userId, const QString& discordId);
    // A publication of the user's, as GET /v1/community/me/publications lists it; its
    // "downloadCount" and "recipeCount" also add up on the creator profile.
    void addPublication(const QString& userId, QJsonObject publication);
    // The follower and following figures of the user's creator profile.
    void setFollowCounts(const QString& userId, int followers, int following);
    // Seeds the shares the user gave (granted) and was given (received), as GET
    // /v1/family/shares serves them; they replace the user's earlier ones.
    void setFamilyShares(const QString& userId, QJsonArray granted, QJsonArray received);
    // The bodies of POST /v1/community in arrival order; each is answered 201 with a new id.
    QList<QJsonObject> communityPublications() const;
    // The server paths of the pictures uploaded so far, in arrival order.
    QStringList uploadedPictures() const;
    // What the server's clock is ahead (or behind, negative) of this computer's.
    void setClockSkewMs(qint64 ms);
    // The computer's time as this server reads it (before the skew); unset, the system clock.
    // Called on the server's thread, so it must be safe to call from there.
    void setClock(std::function<qint64()> nowMs);
    qint64 serverNowMs() const;

    // The fault applies to that call of that route (1 for the first), or to every call with 0.
    // A path segment ":name" matches any one segment ("/v1/family/members/:uid"); calls are then
    // counted over every path the pattern matches. The earliest fault added that matches wins.
    void addFault(QByteArray method, QString path, int callNumber, FakeFault fault);
    void clearFaults();
    // How often a route was called, faults included; `path` may be a pattern as for addFault.
    int callCount(QByteArrayView method, QStringView path) const;

    std::optional<FakeUser> user(const QString& id) const;
    // The query of every authorize request, in arrival order.
    QList<QUrlQuery> authorizeQueries() const;
    QList<QJsonObject> feedback() const;
    QList<QJsonObject> appleBodies() const;

    // The sync store (GET /v1/sync/pull): rows are the clients' row objects of one of the ten
    // tables ("recipes", "shoppingListItems", ...), kept per user with a server change time.
    void putSyncRow(const QString& userId, const QString& table, QJsonObject row);
    void putSyncDeletion(const QString& userId, const QString& entity, const QString& id);
    std::optional<QJsonObject> syncRow(const QString& userId, const QString& table, const QString& id) const;
    QList<QJsonObject> syncRows(const QString& userId, const QString& table) const;
    // The account an id of cookbooks, recipes, lists, items or meal plans first arrived from.
    std::optional<QString> syncOwner(const QString& id) const;
    void setSyncPageSize(int rows);
    // Served instants mix ISO forms and integers of milliseconds by this seed; 0 serves them as stored.
    void setSyncStampSeed(quint32 seed);
    // Adds `row` to the `table` list of page `pageNumber` (1 for the first) of every pull.
    void injectSyncRow(int pageNumber, const QString& table, QJsonObject row);

    // Device transfers (FakeTransferStore): the code the next create hands out, and every
    // transfer kept so far in creation order.
    void setNextTransferCode(const QString& code);
    QList<FakeTransfer> transfers() const;

    // Share links, their envelopes and joins, community uploads and share pictures.
    FakeShareStore& shares();
    // Families, their invites and members, and the resource shares that joins make.
    FakeFamilyStore& families();
    // A user as the family routes name them.
    FakeFamilyStore::Person person(const QString& userId) const;
    // The community: publications, feeds, ratings, follows, downloads and their pictures.
    FakeCommunityStore& community();
    // The moderation routes: stats and queues, for the admin user only.
    FakeCommunityAdminStore& communityAdmin();
    // The moderation queues, their decisions and the account reports users file.
    FakeModerationStore& moderation();
    // Kroger's authorization page and the cart-token exchange.
    FakeGroceryStore& grocery();

    QList<HttpRequest> requests() const { return m_http.requests(); }
    bool waitForRequests(qsizetype count, int timeoutMs = 10'000) const { return m_http.waitForRequests(count, timeoutMs); }
    void clearRequests() { m_http.clearRequests(); }

    struct State;

private:
    std::shared_ptr<State> m_state;
    LoopbackHttpServer m_http;
};

} // namespace quillmere::test
