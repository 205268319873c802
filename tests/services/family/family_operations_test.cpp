/*
 * Checks the family service against a fake server and the records it reads against literal JSON.
 * The first half builds a table of operations, each with the request it should send and the result
 * it should give per kind of answer, and crosses that table with a list of answers. Each pairing
 * gets a fresh World, signs in, reads the family, sets up the fault, runs the operation and
 * compares result, remembered family and first request. Further tests cover values put into paths,
 * failed reads, calls made while signed out and the time format of a query. The second half needs
 * no server: it feeds JSON texts to the record readers and compares one-line summaries.
 */
#include "services/family/family_info.h"
#include "services/family/family_service.h"

#include "support/account_harness.h"
#include "support/await_task.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>

#include <functional>

namespace quillmere {

using test::await;

namespace family_operations_test {

using namespace std::chrono_literals;

// Every way an answer can go, each as the server (or the fake's fault) gives it.
enum class Answer {
    success,
    // The canned body replaces the fake's own handling, so the service sees a 200 although nothing
    // has changed on the server. That separates what the service concludes from the status from
    // what it reads back.
    familyNull,
    invalidCode,
    notFoundCode,
    goneCode,
    fullCode,
    alreadyCode,
    notCollabCode,
    // Shares its status with bare409, so only the word in the error text can make it familyFull
    // instead of alreadyInFamily.
    fullText409,
    bare409,
    unauthorized,
    forbidden,
    gone410,
    serverError,
    timeOut,
    // The fake still carries out the request and spoils only the body: a rename answered this way
    // is expected to show up as "Cabin/2".
    malformed,
    huge,
    dropped,
};

// The labels end up in the failure trace. The test loops over this list and not over the enum, so
// a new enumerator must be added here too or it is not run.
const QList<std::pair<Answer, const char*>> kAnswers = {
    {Answer::success, "success"}, {Answer::familyNull, "200 family null"}, {Answer::invalidCode, "400 invalid_code"},
    {Answer::notFoundCode, "400 not_found"}, {Answer::goneCode, "400 resource_gone"}, {Answer::fullCode, "400 family_full"},
    {Answer::alreadyCode, "400 already_in_family"}, {Answer::notCollabCode, "400 not_collab"},
    {Answer::fullText409, "409 Family is FULL"}, {Answer::bare409, "409 without text"}, {Answer::unauthorized, "401"},
    {Answer::forbidden, "403"}, {Answer::gone410, "410 without body"}, {Answer::serverError, "500"},
    {Answer::timeOut, "time-out"}, {Answer::malformed, "malformed JSON"}, {Answer::huge, "huge answer"},
    {Answer::dropped, "dropped connection"},
};

// Without a fault the fake answers by its own rules, which is what success means here. The other
// answers either replace status and body or disturb the delivery.
std::optional<test::FakeFault> faultFor(Answer answer)
{
    // Builds the body around the code, so "not_found" gives {"error":"Nope","code":"not_found"}.
    // The status is 400 and the text is "Nope" for each code, which leaves the code as the only
    // thing to classify by.
    const auto refusal = [](const char* code) {
        return test::FakeFault{400, QByteArray(R"({"error":"Nope","code":")") + code + "\"}"};
    };
    test::FakeFault fault;
    switch (answer) {
    case Answer::success:
        return std::nullopt;
    case Answer::familyNull:
        return test::FakeFault{200, R"({"family":null})"};
    case Answer::invalidCode:
        return refusal("invalid_code");
    case Answer::notFoundCode:
        return refusal("not_found");
    case Answer::goneCode:
        return refusal("resource_gone");
    case Answer::fullCode:
        return refusal("family_full");
    case Answer::alreadyCode:
        return refusal("already_in_family");
    case Answer::notCollabCode:
        return refusal("not_collab");
    case Answer::fullText409:
        return test::FakeFault{409, R"({"error":"Family is FULL"})"};
    case Answer::bare409:
        return test::FakeFault{409, "{}"};
    case Answer::unauthorized:
        return test::FakeFault{401, R"({"error":"unauthorized"})"};
    case Answer::forbidden:
        return test::FakeFault{403, R"({"error":"Not yours"})"};
    case Answer::gone410:
        return test::FakeFault{410, ""};
    case Answer::serverError:
        return test::FakeFault{500, R"({"error":"boom"})"};
    case Answer::timeOut:
        // Five times the 300 ms that World allows the service, so the wait ends on the client's
        // side well before the answer comes.
        fault.delayMs = 1'500;
        return fault;
    case Answer::malformed:
        fault.badBody = true;
        return fault;
    case Answer::huge:
        fault.hugeBody = true;
        return fault;
    case Answer::dropped:
        fault.drop = test::FakeFault::Drop::beforeProcessing;
        return fault;
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return std::nullopt;
}

// Gives the word the tables use for a kind, and "-" when there is no error. The switch has no
// default, so a compiler that warns about unhandled enumerators can point out a new kind; a value
// outside the enum gives an empty string, which matches no expected row.
QString kindName(std::optional<InviteErrorKind> kind)
{
    if (!kind)
        return QStringLiteral("-");
    switch (*kind) {
    case InviteErrorKind::signedOut: return QStringLiteral("signedOut");
    case InviteErrorKind::network: return QStringLiteral("network");
    case InviteErrorKind::notFound: return QStringLiteral("notFound");
    case InviteErrorKind::familyFull: return QStringLiteral("familyFull");
    case InviteErrorKind::alreadyInFamily: return QStringLiteral("alreadyInFamily");
    case InviteErrorKind::notCollab: return QStringLiteral("notCollab");
    case InviteErrorKind::sessionExpired: return QStringLiteral("sessionExpired");
    case InviteErrorKind::other: return QStringLiteral("other");
    }
    return {};
}

// Shortens a family to what the operations can change, its name and its size: "Home/2" is Home
// with two members. An absent family reads "none".
QString familySummary(const std::optional<FamilyInfo>& family)
{
    return family ? QStringLiteral("%1/%2").arg(family->name).arg(family->members.size()) : QStringLiteral("none");
}

// The fake knows u1 (Ann) owning "Home" with u2 (Ben), one share of u1's cookbook with Ben, and
// one collaboration link of u1's; `admin` belongs to no family.
struct World {
    // Must stay declared before the service, which is built from its auth and http. Members are
    // destroyed in reverse order, so the service also goes before the things it was given.
    test::AccountHarness account;
    // Short timeouts keep the time-out rows quick, yet they must stay well below the 1500 ms delay
    // that faultFor sets.
    FamilyService family{*account.auth, account.http, FamilyService::Timeouts{300ms, 300ms}};
    QString inviteCode;
    QString linkCode;

    World()
    {
        auto& fake = account.fake;
        // The owner is passed apart from the other members, and both count: one owner and one
        // member make the "2" in "Home/2". The returned code is kept because paths and bodies are
        // built from it.
        inviteCode = fake.families().addFamily(QStringLiteral("Home"), fake.person(QStringLiteral("u1")),
            {fake.person(QStringLiteral("u2"))});
        fake.setFamilyShares(QStringLiteral("u1"),
            QJsonDocument::fromJson(R"([{"id":"s1","resourceType":"cookbook","resourceId":"cb_1","permission":"edit",
                "owner":{"id":"u1","name":"Ann"},"sharedWith":{"id":"u2","name":"Ben"}}])").array(),
            {});
        test::FakeShare link;
        link.resourceType = QStringLiteral("shopping_list");
        link.resourceId = QStringLiteral("list_1");
        link.kind = QStringLiteral("collab");
        link.ownerId = QStringLiteral("u1");
        // The fake hands out the code, so the path of probeShareCode can be built only once a
        // World exists.
        linkCode = fake.shares().add(link);
    }

    // Signs in with a token minted for the user instead of going through a login. The ASSERT needs
    // a void function and leaves only this one, so on a failed sign-in the calling test records
    // the failure and carries on.
    void signIn(const QString& user)
    {
        const AuthState state = await(account.auth->restoreFromTransfer(Secret(account.fake.mintToken(user))));
        ASSERT_TRUE(state.isSignedIn());
    }
};

// What one operation leaves behind, in two texts that are compared separately: an operation may
// report success while the remembered family stays as it was, and the other way round.
struct Outcome {
    QString result;
    QString family; // the service's current family after: "name/member count" or "none"
};

// One row of the table. The first fields describe the request that should go out, run makes the
// call and turns its result into text, and the last two say which text and which family to expect.
struct Operation {
    const char* name;
    QString user; // signed in; the current family is read first
    QByteArray method;
    std::function<QString(const World&)> path; // as sent, encoded
    QStringList bodyKeys;                     // in order; empty for no body
    // When false, the request must carry neither an Authorization nor a Content-Type header, even
    // though a user is signed in.
    bool bearer = true;
    std::function<QString(World&)> run;
    Outcome failure;                   // every answer not listed below
    QMap<Answer, Outcome> outcomes;
};

// Expectations shared by creating, joining and previewing, as "kind message" with "-" for no
// message. A known code decides over the status: three different codes on a 400 all become
// notFound. Without a code, the status and the text decide, so a 409 with "FULL" in its text is
// familyFull and a bare one alreadyInFamily. Successes and broken deliveries are left out; callers
// insert them or let them fall to the row's failure.
const QMap<Answer, Outcome> classified(const QString& family)
{
    return {
        {Answer::invalidCode, {"notFound Nope", family}}, {Answer::notFoundCode, {"notFound Nope", family}},
        {Answer::goneCode, {"notFound Nope", family}}, {Answer::fullCode, {"familyFull Nope", family}},
        {Answer::alreadyCode, {"alreadyInFamily Nope", family}}, {Answer::notCollabCode, {"notCollab Nope", family}},
        {Answer::fullText409, {"familyFull Family is FULL", family}}, {Answer::bare409, {"alreadyInFamily -", family}},
        {Answer::unauthorized, {"sessionExpired unauthorized", family}}, {Answer::forbidden, {"other Not yours", family}},
        {Answer::gone410, {"notFound -", family}}, {Answer::serverError, {"other boom", family}},
    };
}

// Works for any result type with an optional error and an optional message, and writes the same
// form as classified, such as "familyFull Nope".
template <typename Result>
QString errorSummary(const Result& result)
{
    return kindName(result.error) + u' ' + result.message.value_or(QStringLiteral("-"));
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Builds the whole table anew on each call and in the same order, so an index taken from one call
// names the same operation in the next. The test, its parameter range and its name generator
// depend on that.
QList<Operation> operations()
{
    // Wraps a constant path as a function of the World. The inner lambda copies only the pointer,
    // which stays valid because the callers pass string literals.
    const auto fixed = [](const char* path) { return [path](const World&) { return QString::fromLatin1(path); }; };
    QList<Operation> ops;

    ops.append({"getFamily", "u1", "GET", fixed("/v1/family"), {}, true,
        [](World& w) {
            // A failed read returns no family but leaves the remembered one alone, hence "not read
            // none" beside "Home/2". Only the explicit null turns both to none.
            const FamilyRead read = await(w.family.getFamily());
            const char* outcome = read.outcome == FamilyReadOutcome::family ? "family"
                : read.outcome == FamilyReadOutcome::noFamily               ? "no family"
                                                                            : "not read";
            return QString::fromLatin1(outcome) + u' ' + familySummary(read.family);
        },
        {"not read none", "Home/2"},
        {{Answer::success, {"family Home/2", "Home/2"}}, {Answer::familyNull, {"no family none", "none"}}}});

    {
        QMap<Answer, Outcome> create = classified("none");
        // The user admin belongs to no family before this, so the new one has a single member:
        // "Cabin/1".
        create.insert(Answer::success, {"created Cabin/1", "Cabin/1"});
        create.insert(Answer::familyNull, {"other -", "none"}); // 200 is not 201
        create.insert(Answer::malformed, {"other -", "none"});  // likewise, whatever the body
        ops.append({"createFamily", "admin", "POST", fixed("/v1/family"), {"name"}, true,
            [](World& w) {
                // The message is compared along with the kind, so a refusal must hand the server's
                // text through: a full family reads "familyFull Nope".
                const CreateFamilyResult r = await(w.family.createFamily(QStringLiteral("Cabin")));
                return r.success ? QStringLiteral("created ") + familySummary(r.family) : errorSummary(r);
            },
            {"network -", "none"}, create});
    }

    // The result follows the status alone, while the family comes from what the server says
    // afterwards. With the canned 200 the rename never happened, so true stands beside "Home/2";
    // with the spoilt body it did happen, so the name is "Cabin/2" although that answer could not
    // be read.
    ops.append({"updateName", "u1", "PATCH", fixed("/v1/family"), {"name"}, true,
        [](World& w) { return boolText(await(w.family.updateName(QStringLiteral("Cabin")))); },
        {"false", "Home/2"},
        {{Answer::success, {"true", "Cabin/2"}}, {Answer::familyNull, {"true", "Home/2"}},
            {Answer::malformed, {"true", "Cabin/2"}}}});

    // Here a 200 is enough to forget the family without asking again. After the canned 200 the
    // server still has Home, and a fresh read would bring back "Home/2" instead of the expected
    // "none".
    ops.append({"deleteFamily", "u1", "DELETE", fixed("/v1/family"), {}, true,
        [](World& w) { return boolText(await(w.family.deleteFamily())); },
        {"false", "Home/2"},
        {{Answer::success, {"true", "none"}}, {Answer::familyNull, {"true", "none"}},
            {Answer::malformed, {"true", "none"}}}});

    {
        QMap<Answer, Outcome> join = classified("none");
        // Ann and Ben plus the newcomer make three, which the service can know only by holding the
        // family as it is after the join.
        join.insert(Answer::success, {"joined Home", "Home/3"});
        // A 200 without a family name still joined, as far as the answer says; the server did not.
        join.insert(Answer::familyNull, {"joined -", "none"});
        // A spoilt body is not inserted here, so it falls to "network -" with no family, unlike
        // createFamily, where it gives "other -".
        ops.append({"joinFamily", "admin", "POST", fixed("/v1/family/join"), {"inviteCode"}, true,
            [](World& w) {
                // The blanks and the tab around the code must be trimmed by the service, as in a
                // code pasted by hand; the success row holds only if the server recognises it.
                const JoinFamilyResult r = await(w.family.joinFamily(QStringLiteral("  ") + w.inviteCode + u'\t'));
                return r.success ? QStringLiteral("joined ") + r.familyName.value_or(QStringLiteral("-")) : errorSummary(r);
            },
            {"network -", "none"}, join});
    }

    // Run as u2, a member who does not own the family. As with deleting, a 200 clears the
    // remembered family whatever its body says.
    ops.append({"leaveFamily", "u2", "POST", fixed("/v1/family/leave"), {}, true,
        [](World& w) { return boolText(await(w.family.leaveFamily())); },
        {"false", "Home/2"},
        {{Answer::success, {"true", "none"}}, {Answer::familyNull, {"true", "none"}},
            {Answer::malformed, {"true", "none"}}}});

    ops.append({"regenerateInviteCode", "u1", "POST", fixed("/v1/family/regenerate-code"), {}, true,
        [](World& w) {
            // A new code cannot be written into a table beforehand, so the old one is kept for
            // comparison and the result is boiled down to a word.
            const QString before = w.inviteCode;
            const std::optional<QString> code = await(w.family.regenerateInviteCode());
            if (!code)
                return QStringLiteral("none");
            // Renewed means three things: the code differs from the old one, a family is
            // remembered, and that family already carries the new code. The middle test must come
            // before the last, which dereferences the optional. If one fails, the text shows the
            // code instead and the row does not match.
            const bool renewed = *code != before && w.family.currentFamily() && w.family.currentFamily()->inviteCode == *code;
            return renewed ? QStringLiteral("renewed") : QStringLiteral("code ") + *code;
        },
        {"none", "Home/2"}, {{Answer::success, {"renewed", "Home/2"}}, {Answer::familyNull, {"none", "Home/2"}}}});

    // Shows the same split as updateName: true in each 200 row, but "Home/1" only where the server
    // really removed u2. After the canned 200 the member is still there, so the count stays 2.
    ops.append({"removeMember", "u1", "DELETE", fixed("/v1/family/members/u2"), {}, true,
        [](World& w) { return boolText(await(w.family.removeMember(QStringLiteral("u2")))); },
        {"false", "Home/2"},
        {{Answer::success, {"true", "Home/1"}}, {Answer::familyNull, {"true", "Home/2"}},
            {Answer::malformed, {"true", "Home/1"}}}});

    {
        // The preview drops the server's text and keeps the kind.
        QMap<Answer, Outcome> preview;
        const QMap<Answer, Outcome> kinds = classified("none");
        // Cuts each expected text at its first blank, so "notFound Nope" becomes "notFound". The
        // canned null family is not among these rows, so it falls to "network": a 200 that holds
        // no preview is not taken for an empty one.
        for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
            preview.insert(it.key(), {it->result.section(u' ', 0, 0), "none"});
        preview.insert(Answer::success, {"Home 2/5 full:false member:false", "none"});
        ops.append({"previewFamilyInvite", "admin", "GET",
            [](const World& w) { return QStringLiteral("/v1/family/invite/") + w.inviteCode; }, {}, true,
            [](World& w) {
                // The blank added to the code must not reach the server, since the expected path
                // holds the bare code.
                const FamilyInvitePreviewResult r = await(w.family.previewFamilyInvite(w.inviteCode + u' '));
                // No expected row contains "unsupported", so a refusal mistaken for a server
                // without previews would read, say, "notFound unsupported" and fail.
                if (!r.preview)
                    return kindName(r.error) + (r.unsupported ? QStringLiteral(" unsupported") : QString());
                return QStringLiteral("%1 %2/%3 full:%4 member:%5")
                    .arg(r.preview->familyName)
                    .arg(r.preview->memberCount)
                    .arg(r.preview->maxMembers)
                    .arg(boolText(r.preview->isFull), boolText(r.preview->alreadyMember));
            },
            {"network", "none"}, preview});
    }

    ops.append({"getSharesForResource", "u1", "GET", fixed("/v1/family/shares/cookbook/cb_1"), {}, true,
        [](World& w) {
            // The call returns a plain list, so a failure looks just like a resource without
            // shares: both give "[]". The one prepared share gives "[s1:Ben:edit]".
            QStringList shares;
            const QList<FamilyShareInfo> list =
                await(w.family.getSharesForResource(QStringLiteral("cookbook"), QStringLiteral("cb_1")));
            for (const FamilyShareInfo& share : list)
                shares.append(share.id + u':' + share.sharedWithName.value_or(QString()) + u':' + share.permission);
            return QStringLiteral("[") + shares.join(u',') + u']';
        },
        {"[]", "Home/2"}, {{Answer::success, {"[s1:Ben:edit]", "Home/2"}}}});

    // Shares are no part of the family summary, so the second column stays "Home/2" throughout.
    // The result needs only a 200, whatever the body holds.
    ops.append({"revokeShare", "u1", "DELETE", fixed("/v1/family/shares/s1"), {}, true,
        [](World& w) { return boolText(await(w.family.revokeShare(QStringLiteral("s1")))); },
        {"false", "Home/2"},
        {{Answer::success, {"true", "Home/2"}}, {Answer::familyNull, {"true", "Home/2"}},
            {Answer::malformed, {"true", "Home/2"}}}});

    // The share's id travels in the path, so the body carries the new permission alone.
    ops.append({"updateSharePermission", "u1", "PATCH", fixed("/v1/family/shares/s1"), {"permission"}, true,
        [](World& w) { return boolText(await(w.family.updateSharePermission(QStringLiteral("s1"), QStringLiteral("read")))); },
        {"false", "Home/2"},
        {{Answer::success, {"true", "Home/2"}}, {Answer::familyNull, {"true", "Home/2"}},
            {Answer::malformed, {"true", "Home/2"}}}});

    // Any 200 object comes back whole and unread, for the sync to read; told here by its keys.
    // The answer is one unpaged body of everything shared, so one past an API answer's 4 MiB
    // still comes.
    ops.append({"getSharedContent", "u1", "GET", fixed("/v1/family/shared"), {}, true,
        [](World& w) {
            // Since the object is passed on unread, even the canned null family counts as content
            // and gives the key "family". A body that does not parse gives none.
            const std::optional<Json> content = await(w.family.getSharedContent());
            if (!content)
                return QStringLiteral("none");
            QStringList keys;
            for (auto entry = content->begin(); entry != content->end(); ++entry)
                keys.append(fromUtf8String(entry.key()));
            return keys.join(u',');
        },
        {"none", "Home/2"}, {{Answer::success, {"cookbooks,deletions,recipes,serverTime,shares,shoppingListItems,shoppingLists", "Home/2"}},
            {Answer::familyNull, {"family", "Home/2"}}, {Answer::huge, {"padding", "Home/2"}}}});

    ops.append({"createCollabLink", "u1", "POST", fixed("/v1/share"), {"resourceType", "resourceId", "kind", "permission"},
        true,
        [](World& w) {
            // The last segment of the URL is cut off before comparing, so only the part in front
            // of it is fixed by the table.
            const std::optional<ShareLinkInfo> link = await(w.family.createCollabLink(
                QStringLiteral("shopping_list"), QStringLiteral("list_1"), QStringLiteral("check"), std::nullopt));
            return link ? QStringLiteral("link ") + link->url.section(u'/', 0, -2) : QStringLiteral("none");
        },
        {"none", "Home/2"}, {{Answer::success, {"link https://quillmere.example/s", "Home/2"}}}});

    {
        // The probe reports the bare status, so refusals are results here and not failures, and a
        // spoilt body still gives 200. The three answers not listed, time-out, huge answer and
        // dropped connection, give "none".
        QMap<Answer, Outcome> probe;
        for (const auto& [answer, status] : QList<std::pair<Answer, const char*>>{{Answer::success, "200"},
                 {Answer::familyNull, "200"}, {Answer::invalidCode, "400"}, {Answer::notFoundCode, "400"},
                 {Answer::goneCode, "400"}, {Answer::fullCode, "400"}, {Answer::alreadyCode, "400"},
                 {Answer::notCollabCode, "400"}, {Answer::fullText409, "409"}, {Answer::bare409, "409"},
                 {Answer::unauthorized, "401"}, {Answer::forbidden, "403"}, {Answer::gone410, "410"},
                 {Answer::serverError, "500"}, {Answer::malformed, "200"}})
            probe.insert(answer, {status, "Home/2"});
        // A user is signed in like in the other rows, so the missing header shows that the service
        // leaves the token out on purpose and not for want of one.
        ops.append({"probeShareCode", "u1", "GET", [](const World& w) { return QStringLiteral("/v1/share/") + w.linkCode; },
            {}, false,
            [](World& w) {
                const std::optional<int> status = await(w.family.probeShareCode(w.linkCode));
                return status ? QString::number(*status) : QStringLiteral("none");
            },
            {"none", "Home/2"}, probe});
    }
    return ops;
}

// Lists the top-level keys in the order they were sent, which the createCollabLink row relies on:
// its keys are not in alphabetical order. An empty body and an object without keys both give an
// empty list. Anything else that is no object gives a marker no row expects, so the comparison
// fails visibly.
QStringList bodyKeys(const QByteArray& body)
{
    QStringList keys;
    if (body.isEmpty())
        return keys;
    const JsonParseResult parsed = parseJson(body);
    if (!parsed.ok() || !parsed.value.is_object())
        return {QStringLiteral("<not an object>")};
    for (const auto& item : parsed.value.items())
        keys.append(QString::fromStdString(item.key()));
    return keys;
}

// The parameter is an index into operations(), which makes each operation a test of its own.
class FamilyOperationAnswers : public ::testing::TestWithParam<int> {};

TEST_P(FamilyOperationAnswers, AreReadAsTabled)
{
    const Operation op = operations().at(GetParam());
    {
        for (const auto& [answer, answerName] : kAnswers) {
            SCOPED_TRACE(std::string(op.name) + " / " + answerName);
            // A new World for each answer, because operations rename, delete or leave the family
            // and would spoil the next round.
            World world;
            world.signIn(op.user);
            // Lets the service remember the family, so that the rows can tell keeping it from
            // clearing it. It has to come before the fault is added, or a fault on the same path
            // would hit this read and not the operation.
            static_cast<void>(await(world.family.getFamily()));
            const QString path = op.path(world);
            if (const std::optional<test::FakeFault> fault = faultFor(answer))
                world.account.fake.addFault(op.method, path, 0, *fault);
            // Drops the requests made by signing in and by the first read, so that the first one
            // left is the operation's own.
            world.account.fake.clearRequests();

            const QString result = op.run(world);

            // An answer without a row of its own falls back to the operation's failure outcome.
            const Outcome expected = op.outcomes.value(answer, op.failure);
            EXPECT_EQ(result, expected.result);
            EXPECT_EQ(familySummary(world.family.currentFamily()), expected.family);
            const QList<test::HttpRequest> requests = world.account.fake.requests();
            // Guards constFirst, which must not be called on an empty list. Only the first request
            // is checked, since some operations may read the family again after their change.
            ASSERT_FALSE(requests.isEmpty());
            const test::HttpRequest& sent = requests.constFirst();
            EXPECT_EQ(sent.method, op.method);
            EXPECT_EQ(sent.path, path);
            EXPECT_EQ(bodyKeys(sent.body), op.bodyKeys);
            if (op.bearer) {
                // Tokens of the fake start with the user's id, so this also checks whose token was
                // sent. The closing dash keeps "u1" from matching a longer id such as "u12".
                EXPECT_TRUE(sent.header("Authorization").startsWith("Bearer fake-" + op.user.toLatin1() + '-'));
            } else {
                EXPECT_TRUE(sent.header("Authorization").isEmpty());
                EXPECT_TRUE(sent.header("Content-Type").isEmpty());
            }
        }
    }
}

// The operation's name becomes part of the test's name. GoogleTest accepts only letters, digits
// and underscores there and wants each name once, so names in the table must keep to that.
INSTANTIATE_TEST_SUITE_P(EachOperation, FamilyOperationAnswers, ::testing::Range(0, int(operations().size())),
    [](const ::testing::TestParamInfo<int>& info) { return std::string(operations().at(info.param).name); });

// Puts awkward values into each place where a caller's text becomes part of a path, and looks only
// at what was sent, not at the results.
TEST(FamilyOperations, ValuesThatCouldReshapeAPathTravelAsOneSegmentOrNotAtAll)
{
    // A slash, question mark or hash must be percent-encoded or it would split the path or begin a
    // query or fragment. Dots cannot be helped by encoding, as "." and ".." name path steps, and
    // an empty value would leave a segment out, so for these three no request may go out. Text
    // beyond ASCII is encoded by its UTF-8 bytes: ü becomes %C3%BC.
    const struct {
        const char* value;
        const char* segment; // null: nothing is sent
    } values[] = {{"a/b", "a%2Fb"}, {"..", nullptr}, {".", nullptr}, {"", nullptr}, {"x?y#z", "x%3Fy%23z"},
        {" ab12cd34 ", "%20ab12cd34%20"}, {"ü", "%C3%BC"}};
    World world;
    world.signIn(QStringLiteral("u1"));
    // Each operation with the prefix its value follows; the preview trims its code first.
    using Call = std::function<void(const QString&)>;
    // Calls that take two values appear once per value, with a harmless one in the other place.
    // The lambdas hold the World by reference and share it, so the request log is cleared before
    // each call.
    const QList<std::tuple<const char*, QString, Call>> calls = {
        {"removeMember", "DELETE /v1/family/members/",
            [&](const QString& v) { static_cast<void>(await(world.family.removeMember(v))); }},
        {"previewFamilyInvite", "GET /v1/family/invite/",
            [&](const QString& v) { static_cast<void>(await(world.family.previewFamilyInvite(v))); }},
        {"getSharesForResource type", "GET /v1/family/shares/",
            [&](const QString& v) { static_cast<void>(await(world.family.getSharesForResource(v, QStringLiteral("r")))); }},
        {"getSharesForResource id", "GET /v1/family/shares/cookbook/",
            [&](const QString& v) { static_cast<void>(await(world.family.getSharesForResource(QStringLiteral("cookbook"), v))); }},
        {"revokeShare", "DELETE /v1/family/shares/",
            [&](const QString& v) { static_cast<void>(await(world.family.revokeShare(v))); }},
        {"updateSharePermission", "PATCH /v1/family/shares/",
            [&](const QString& v) { static_cast<void>(await(world.family.updateSharePermission(v, QStringLiteral("read")))); }},
        {"joinShareLink", "POST /v1/share/",
            [&](const QString& v) { static_cast<void>(await(world.family.joinShareLink(v))); }},
        {"probeShareCode", "GET /v1/share/",
            [&](const QString& v) { static_cast<void>(await(world.family.probeShareCode(v))); }},
    };
    for (const auto& [name, prefix, call] : calls) {
        for (const auto& value : values) {
            const QString text = QString::fromUtf8(value.value);
            SCOPED_TRACE(std::string(name) + " with \"" + value.value + '"');
            world.account.fake.clearRequests();
            call(text);
            const QList<test::HttpRequest> sent = world.account.fake.requests();
            std::optional<QString> segment = value.segment ? std::optional(QString::fromLatin1(value.segment)) : std::nullopt;
            // The one exception to the table: the surrounding blanks are gone before encoding, so
            // they do not appear as %20.
            if (QString::fromLatin1(name) == u"previewFamilyInvite" && text == u" ab12cd34 ")
                segment = QStringLiteral("ab12cd34");
            if (!segment) {
                EXPECT_TRUE(sent.isEmpty());
                continue;
            }
            // Exactly one request, so the value caused no second one and constFirst below is
            // valid.
            ASSERT_EQ(sent.size(), 1);
            const QString line = QString::fromLatin1(sent.constFirst().method) + u' ' + sent.constFirst().path;
            EXPECT_TRUE(line.startsWith(prefix + *segment)) << line.toStdString();
            // After the segment only a fixed tail may follow: nothing, "/join" for joinShareLink,
            // or "/r", the harmless id after a resource type. For "a/b" as a type the line is "GET
            // /v1/family/shares/a%2Fb/r", which leaves "/r".
            const QString rest = line.mid(prefix.size() + segment->size());
            EXPECT_TRUE(rest.isEmpty() || rest == u"/join" || rest == u"/r") << line.toStdString();
        }
    }
}

TEST(FamilyOperations, AFailedReadKeepsTheFamilyAndOnlyTheServersNoClearsIt)
{
    // An outage must not read as "no family", which would invite a second family.
    World world;
    world.signIn(QStringLiteral("u2"));
    ASSERT_EQ(await(world.family.getFamily()).outcome, FamilyReadOutcome::family);
    // Set after the first read has succeeded, so there is a remembered family for the 503 to
    // threaten.
    world.account.fake.addFault("GET", QStringLiteral("/v1/family"), 2, {503, R"({"error":"down"})"});
    EXPECT_EQ(await(world.family.getFamily()).outcome, FamilyReadOutcome::notRead);
    EXPECT_EQ(familySummary(world.family.currentFamily()), "Home/2");
    ASSERT_TRUE(await(world.family.leaveFamily()));
    // Checked before any further read, so leaving must itself have cleared the family.
    EXPECT_FALSE(world.family.currentFamily());
    // This time the answer comes from the server, which tells "no family" apart from the "not
    // read" of the outage.
    const FamilyRead after = await(world.family.getFamily());
    EXPECT_EQ(after.outcome, FamilyReadOutcome::noFamily);
}

// Tells two failures apart that both leave the caller without a preview: a server that does not
// offer previews, and one that does but does not know the code. The first sets unsupported and no
// error, the second an error and not unsupported.
TEST(FamilyOperations, APreviewOfAServerWithoutPreviewsIsUnsupported)
{
    World world;
    world.signIn(QStringLiteral("admin"));
    world.account.fake.families().setPreviewServed(false);
    const FamilyInvitePreviewResult html = await(world.family.previewFamilyInvite(world.inviteCode));
    EXPECT_TRUE(html.unsupported);
    EXPECT_FALSE(html.error);
    world.account.fake.families().setPreviewServed(true);
    const FamilyInvitePreviewResult json = await(world.family.previewFamilyInvite(QStringLiteral("00000000")));
    EXPECT_FALSE(json.unsupported);
    EXPECT_EQ(json.error, InviteErrorKind::notFound);
}

// The World is used without signing in. The request log is looked at once at the end and so covers
// the three calls together.
TEST(FamilyOperations, SignedOutCreateJoinAndPreviewSendNothing)
{
    World world;
    EXPECT_EQ(await(world.family.createFamily(QStringLiteral("x"))).error, InviteErrorKind::signedOut);
    EXPECT_EQ(await(world.family.joinFamily(world.inviteCode)).error, InviteErrorKind::signedOut);
    const FamilyInvitePreviewResult preview = await(world.family.previewFamilyInvite(world.inviteCode));
    EXPECT_EQ(preview.error, InviteErrorKind::signedOut);
    EXPECT_FALSE(preview.unsupported);
    EXPECT_TRUE(world.account.fake.requests().isEmpty());
}

TEST(FamilyOperations, TheSharedContentSinceAnInstantAsksInUtcWithMilliseconds)
{
    World world;
    world.signIn(QStringLiteral("u1"));
    // Two hours ahead of UTC and with a leading zero in the milliseconds: 05:06:07.089 at +02:00
    // must arrive as 03:06:07.089Z. Sending the local time or dropping the fraction would show.
    const QDateTime since = QDateTime::fromString(QStringLiteral("2025-03-04T05:06:07.089+02:00"), Qt::ISODateWithMs);
    static_cast<void>(await(world.family.getSharedContent(since)));
    // Signing in may have left requests in the log, so the last one is taken.
    const test::HttpRequest sent = world.account.fake.requests().constLast();
    EXPECT_EQ(sent.path, u"/v1/family/shared");
    EXPECT_EQ(sent.query, u"since=2025-03-04T03:06:07.089Z");
}

} // namespace family_operations_test

namespace family_records_test {

// Returns the parsed value without checking whether parsing worked, so the texts given here have
// to be valid JSON.
Json json(const char* text)
{
    return parseJson(QByteArrayView(text)).value;
}

struct RecordCase {
    const char* name;
    const char* object;
    const char* summary; // what reads, or null for an unreadable object
};

// Puts the fields and the derived answers into one line, so a case can be compared as a single
// text. The flags print as 1 or 0, and each member reads id:role:display name.
QString familyLine(const FamilyInfo& f)
{
    QStringList members;
    for (const FamilyMemberInfo& m : f.members)
        members.append(m.userId + u':' + m.role + u':' + m.displayName());
    return QStringLiteral("%1 %2 %3 %4 max=%5 role=%6 owner=%7 admin=%8 [%9]")
        .arg(f.id, f.name, f.ownerId, f.inviteCode)
        .arg(f.maxMembers)
        .arg(f.myRole)
        .arg(f.isOwner())
        .arg(f.isAdmin())
        .arg(members.join(u','));
}

// Optional fields may be missing or null and then take defaults: five members at most, role
// "member", no members. A required field that is missing, or a field of the wrong type even inside
// one member, rejects the whole object.
TEST(FamilyRecords, AFamilyReadsAsTabledAndAWrongTypeSpoilsTheWhole)
{
    const RecordCase cases[] = {
        {"full", R"({"id":"f","name":"Home","ownerId":"u1","inviteCode":"ab12cd34","maxMembers":6,"myRole":"owner",
            "createdAt":"2025-01-01T00:00:00Z","members":[{"userId":"u1","name":"Ann","role":"owner","joinedAt":"x"},
            {"userId":"u2","email":"ben@example.org"},{"userId":"u3","name":""},{"userId":"u4","email":null}]})",
            "f Home u1 ab12cd34 max=6 role=owner owner=1 admin=1 [u1:owner:Ann,u2:member:ben,u3:member:,u4:member:Unknown]"},
        {"defaults", R"({"id":"f","name":"Home","ownerId":"u1","inviteCode":"c"})",
            "f Home u1 c max=5 role=member owner=0 admin=0 []"},
        {"admin", R"({"id":"f","name":"Home","ownerId":"u1","inviteCode":"c","myRole":"admin"})",
            "f Home u1 c max=5 role=admin owner=0 admin=1 []"},
        {"nulls are absent", R"({"id":"f","name":"Home","ownerId":"u1","inviteCode":"c","maxMembers":null,"members":null})",
            "f Home u1 c max=5 role=member owner=0 admin=0 []"},
        {"no id", R"({"name":"Home","ownerId":"u1","inviteCode":"c"})", nullptr},
        {"numeric name", R"({"id":"f","name":7,"ownerId":"u1","inviteCode":"c"})", nullptr},
        {"limit not an integer", R"({"id":"f","name":"H","ownerId":"u1","inviteCode":"c","maxMembers":5.5})", nullptr},
        {"limit as 5.0", R"({"id":"f","name":"H","ownerId":"u1","inviteCode":"c","maxMembers":5.0})", nullptr},
        {"limit as text", R"({"id":"f","name":"H","ownerId":"u1","inviteCode":"c","maxMembers":"5"})", nullptr},
        {"role not text", R"({"id":"f","name":"H","ownerId":"u1","inviteCode":"c","myRole":true})", nullptr},
        {"members not a list", R"({"id":"f","name":"H","ownerId":"u1","inviteCode":"c","members":{}})", nullptr},
        {"member without id", R"({"id":"f","name":"H","ownerId":"u1","inviteCode":"c","members":[{"name":"A"}]})", nullptr},
        {"member e-mail a number", R"({"id":"f","name":"H","ownerId":"u1","inviteCode":"c","members":[{"userId":"a","email":1}]})",
            nullptr},
        {"not an object", R"(["f"])", nullptr},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<FamilyInfo> family = FamilyInfo::fromJson(json(c.object), &error);
        if (!c.summary) {
            EXPECT_FALSE(family);
            // A rejection must also say why, so an empty error text fails the case.
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        ASSERT_TRUE(family) << error.toStdString();
        EXPECT_EQ(familyLine(*family), QString::fromUtf8(c.summary));
    }
}

// Reads more leniently than the family itself: no field is required, and real numbers are accepted
// for the counts. A value of the wrong type still rejects the object.
TEST(FamilyRecords, APreviewTakesAnyNumberAndWorksOutWhetherItIsFull)
{
    // Without isFull the preview is full once the count reaches the limit, which is 5 by default:
    // 5/5 is full, 4/5 is not. If the server sends isFull, that stands, even at 1/5. Reals lose
    // their fraction, so 4.9 becomes 4, and 1e300 is held at 2147483647, the largest 32-bit int,
    // instead of overflowing.
    const RecordCase cases[] = {
        {"empty", "{}", "'' 0/5 full=0 member=0 owner=- current=-"},
        {"five of five is full", R"({"familyName":"Home","memberCount":5})", "'Home' 5/5 full=1 member=0 owner=- current=-"},
        {"four of five is not", R"({"familyName":"Home","memberCount":4})", "'Home' 4/5 full=0 member=0 owner=- current=-"},
        {"reals are truncated", R"({"memberCount":3.0,"maxMembers":4.9})", "'' 3/4 full=0 member=0 owner=- current=-"},
        {"the server's word on fullness wins", R"({"memberCount":1,"maxMembers":5,"isFull":true})",
            "'' 1/5 full=1 member=0 owner=- current=-"},
        {"everything", R"({"familyName":"Home","ownerName":"Ann","ownerAvatarUrl":"a.png","memberCount":2,"maxMembers":6,
            "isFull":false,"alreadyMember":true,"currentFamilyName":"Cabin"})",
            "'Home' 2/6 full=0 member=1 owner=Ann current=Cabin"},
        {"a huge count stays inside", R"({"memberCount":1e300})", "'' 2147483647/5 full=1 member=0 owner=- current=-"},
        {"count as text", R"({"memberCount":"3"})", nullptr},
        {"fullness as text", R"({"isFull":"yes"})", nullptr},
        {"name a number", R"({"familyName":3})", nullptr},
        {"owner a list", R"({"ownerName":[]})", nullptr},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<FamilyInvitePreview> preview = FamilyInvitePreview::fromJson(json(c.object));
        if (!c.summary) {
            EXPECT_FALSE(preview);
            continue;
        }
        ASSERT_TRUE(preview);
        const QString line = QStringLiteral("'%1' %2/%3 full=%4 member=%5 owner=%6 current=%7")
                                 .arg(preview->familyName)
                                 .arg(preview->memberCount)
                                 .arg(preview->maxMembers)
                                 .arg(preview->isFull)
                                 .arg(preview->alreadyMember)
                                 .arg(preview->ownerName.value_or(QStringLiteral("-")),
                                     preview->currentFamilyName.value_or(QStringLiteral("-")));
        EXPECT_EQ(line, QString::fromUtf8(c.summary));
    }
}

// Follows the same rule as the request paths: special characters are encoded, while ".." and an
// empty code give no link at all. The base passed in ends with a slash, which must not be doubled.
TEST(FamilyRecords, TheJoinLinkCarriesTheCodeAsOneSegment)
{
    FamilyInfo family;
    const struct {
        const char* code;
        const char* link;
    } cases[] = {{"ab12cd34", "https://quillmere.app/family/join/ab12cd34"},
        {"a/b?c#d", "https://quillmere.app/family/join/a%2Fb%3Fc%23d"}, {"..", nullptr}, {"", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The one family is reused and only its code changes; the other fields keep their initial
        // values.
        family.inviteCode = QString::fromLatin1(c.code);
        const std::optional<QString> link = family.shareLink(QStringLiteral("https://quillmere.app/"));
        EXPECT_EQ(link, c.link ? std::optional(QString::fromLatin1(c.link)) : std::nullopt);
    }
}

// The given user stands in the middle of the list, so u3, u1, u2 must become u3, u2: the rest
// closes up without being sorted.
TEST(FamilyRecords, OtherMembersLeaveOutTheGivenUserInServerOrder)
{
    const std::optional<FamilyInfo> family = FamilyInfo::fromJson(json(
        R"({"id":"f","name":"H","ownerId":"u1","inviteCode":"c","members":[{"userId":"u3"},{"userId":"u1"},{"userId":"u2"}]})"));
    ASSERT_TRUE(family);
    QStringList others;
    for (const FamilyMemberInfo& member : family->otherMembers(QStringLiteral("u1")))
        others.append(member.userId);
    EXPECT_EQ(others, (QStringList{"u3", "u2"}));
}

} // namespace family_records_test

} // namespace quillmere
