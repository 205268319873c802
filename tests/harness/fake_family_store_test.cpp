/*
 * Drives the fake service's family and share endpoints over real HTTP and checks statuses, bodies
 * and who may do what. Requests go through call, which signs them with the token minted for the
 * named user in SetUp. Each test tells one story in which later steps build on the state left by
 * earlier ones, so the order of calls matters. Some state is put into or read from the fake's
 * stores directly.
 */
#include <gtest/gtest.h>

#include "support/fake_service/fake_service_server.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

#include <memory>

using namespace quillmere::test;

namespace {

class FakeFamilyStoreTest : public ::testing::Test {
protected:
    struct Reply {
        int status = 0;
        QJsonObject body;
    };

    // Sends one request as the given user and turns a local event loop until it is answered. The
    // status stays 0 if no HTTP answer came, and a body that isn't a JSON object reads as an empty
    // one.
    Reply call(const QString& user, const QByteArray& verb, const QString& path, const QJsonObject& body = {})
    {
        QNetworkRequest request(fake.url(path));
        request.setRawHeader("Authorization", "Bearer " + tokens.value(user).toUtf8());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        // An empty object means no body at all, not "{}".
        const QByteArray bytes = body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
        std::unique_ptr<QNetworkReply> reply(manager.sendCustomRequest(request, verb, bytes));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A reply that has already finished won't emit the signal again, and the loop would then
        // never quit.
        if (!reply->isFinished())
            loop.exec();
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            QJsonDocument::fromJson(reply->readAll()).object()};
    }

    void SetUp() override
    {
        for (const char* user : {"u1", "u2", "admin"})
            tokens.insert(QString::fromLatin1(user), fake.mintToken(QString::fromLatin1(user)));
    }

    // Declared before the manager, so the manager and its connections are gone before the server
    // is destroyed.
    FakeServiceServer fake;
    QNetworkAccessManager manager;
    QMap<QString, QString> tokens;
};

TEST_F(FakeFamilyStoreTest, AFamilyKeepsItsLimitItsRolesAndOneFamilyPerUser)
{
    const Reply created = call("u1", "POST", "/v1/family", {{"name", "Home"}});
    ASSERT_EQ(created.status, 201);
    const QJsonObject family = created.body.value("family").toObject();
    const QString code = family.value("inviteCode").toString();
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}$").match(code).hasMatch()) << code.toStdString();
    EXPECT_EQ(family.value("myRole").toString(), "owner");
    // u1 already owns "Home", so a second family is refused as a conflict.
    EXPECT_EQ(call("u1", "POST", "/v1/family", {{"name", "Again"}}).status, 409);

    EXPECT_EQ(call("u2", "POST", "/v1/family/join", {{"inviteCode", code}}).status, 200);
    EXPECT_EQ(call("u2", "GET", "/v1/family").body.value("family").toObject().value("myRole").toString(), "member");
    // A plain member may read the family but not replace its invite code.
    EXPECT_EQ(call("u2", "POST", "/v1/family/regenerate-code").status, 403);
    const Reply already = call("u2", "POST", "/v1/family/join", {{"inviteCode", code}});
    EXPECT_EQ(already.status, 409);
    EXPECT_EQ(already.body.value("code").toString(), "already_in_family");

    // From here on refusals carry just the error text, which the comparison of the whole body
    // below relies on.
    fake.families().setRefusalCodes(false);
    // With a limit of 1 the owner alone fills the family, so nobody else has to join first.
    const QString full = fake.families().addFamily("Full", fake.person("admin"), {}, 1);
    const Reply refused = call("u2", "GET", "/v1/family/invite/" + full);
    EXPECT_EQ(refused.body.value("invite").toObject().value("isFull").toBool(), true);
    // u2 is still in "Home" at this point, and the invite says so besides reporting the family as
    // full.
    EXPECT_EQ(refused.body.value("invite").toObject().value("currentFamilyName").toString(), "Home");
    // Needed before the next join: while u2 is in a family, the refusal would be for that and not
    // for the full one.
    EXPECT_EQ(call("u1", "DELETE", "/v1/family/members/u2").status, 200);
    const Reply fullJoin = call("u2", "POST", "/v1/family/join", {{"inviteCode", full}});
    EXPECT_EQ(fullJoin.status, 409);
    EXPECT_EQ(fullJoin.body, (QJsonObject{{"error", "Family is full"}})); // no "code" when turned off
    // The failed join left no membership behind, and having no family is an explicit null.
    EXPECT_EQ(call("u2", "GET", "/v1/family").body.value("family"), QJsonValue(QJsonValue::Null));
}

TEST_F(FakeFamilyStoreTest, JoiningACollaborationLinkMakesAShareOnlyItsOwnerChanges)
{
    // Put straight into the store, since the test is about joining a link, not creating one.
    FakeShare link;
    link.resourceType = "cookbook";
    link.resourceId = "cb_1";
    link.kind = "collab";
    link.permission = "edit";
    link.ownerId = "u1";
    link.sharedBy = QJsonObject{{"id", "u1"}, {"name", "Ann"}};
    const QString code = fake.shares().add(link);
    EXPECT_EQ(call("u2", "POST", "/v1/share/" + code + "/join").status, 200);
    EXPECT_EQ(call("u2", "POST", "/v1/share/" + code + "/join").status, 200); // once per user and resource
    EXPECT_EQ(call("u1", "POST", "/v1/share/" + code + "/join").status, 200); // the owner makes none

    const QJsonArray granted = call("u1", "GET", "/v1/family/shares").body.value("granted").toArray();
    // Three successful joins, yet one share: u2's second join adds nothing and neither does the
    // owner's.
    ASSERT_EQ(granted.size(), 1);
    const QJsonObject share = granted.at(0).toObject();
    // The link says nothing about u2, so this name has to come from the service's own record of
    // the person.
    EXPECT_EQ(share.value("sharedWith").toObject().value("name").toString(), "Ben");
    EXPECT_EQ(share.value("owner").toObject().value("name").toString(), "Ann");
    // The receiver, the owner and the per-resource listing must give the same share object, field
    // for field.
    EXPECT_EQ(call("u2", "GET", "/v1/family/shares").body.value("received").toArray(), granted);
    EXPECT_EQ(call("u1", "GET", "/v1/family/shares/cookbook/cb_1").body.value("shares").toArray(), granted);

    const QString id = share.value("id").toString();
    // The link gives u2 "edit" on the cookbook, but that doesn't extend to changing or deleting
    // the share itself.
    EXPECT_EQ(call("u2", "PATCH", "/v1/family/shares/" + id, {{"permission", "read"}}).status, 403);
    EXPECT_EQ(call("u2", "DELETE", "/v1/family/shares/" + id).status, 403);
    EXPECT_EQ(call("u1", "PATCH", "/v1/family/shares/" + id, {{"permission", "read"}}).status, 200);
    // Read from the store, so the change was really kept and not just confirmed.
    EXPECT_EQ(fake.families().shares().value(0).json.value("permission").toString(), "read");
    EXPECT_EQ(call("u1", "DELETE", "/v1/family/shares/" + id).status, 200);
    EXPECT_TRUE(call("u2", "GET", "/v1/family/shares").body.value("received").toArray().isEmpty());
}

} // namespace
