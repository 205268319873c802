/*
 * Serves the two transfer routes from an in-memory map keyed by code. handle() takes the mutex and
 * picks the route; create() and claim() run under that lock and must not take it again, since the
 * mutex is not recursive. create() cuts the bytes of "data" out of the request body and stores
 * them, and claim() splices those same bytes into its answer, so the bundle never passes through
 * QJson's writer. The time comes in as an argument, so the caller decides when a transfer expires.
 */
#include "support/fake_service/fake_transfer_store.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QUrl>

namespace quillmere::test {

namespace {

HttpResponse transferAnswer(const QJsonObject& object, int status = 200)
{
    return HttpResponse::json(QJsonDocument(object).toJson(QJsonDocument::Compact), status);
}

HttpResponse transferRefusal(int status, const QString& error)
{
    return transferAnswer(QJsonObject{{QStringLiteral("error"), error}}, status);
}

// An absent text becomes a JSON null, so its key still appears in the answer.
QJsonValue textOrNull(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// Where the JSON value starting at `from` ends (one past it), or -1; strings and nesting are
// followed so that brackets inside texts do not count.
qsizetype valueEnd(const QByteArray& text, qsizetype from)
{
    int depth = 0;
    bool inString = false;
    for (qsizetype i = from; i < text.size(); ++i) {
        const char c = text.at(i);
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            // With depth 0 the value was itself a string, and its closing quote is the end. Inside
            // a container the scan goes on.
            if (!inString && depth == 0)
                return i + 1;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            ++depth;
        else if (c == '}' || c == ']') {
            if (--depth == 0)
                return i + 1;
            // A bracket that closes the enclosing container ends a bare value and is not part of
            // it: in "7}" the brace takes the depth to -1 and its own index is returned.
            if (depth < 0)
                return i;
        } else if (depth == 0 && (c == ',' || c == ' ' || c == '\n' || c == '\r' || c == '\t'))
            return i;
    }
    // A bare number or word may run to the end of the text; an open string or container may not.
    return depth == 0 && !inString ? text.size() : -1;
}

// The bytes of the top-level member `name` of a JSON object, as they were sent.
std::optional<QByteArray> rawMember(const QByteArray& object, const QJsonObject& parsed, const QString& name)
{
    // The parsed object settles whether the member exists at the top level; the scan below only
    // finds its bytes.
    if (!parsed.contains(name))
        return std::nullopt;
    const QByteArray key = '"' + name.toUtf8() + '"';
    // The members before it are skipped whole, so a key inside them is never mistaken for it.
    qsizetype at = object.indexOf('{') + 1;
    // Each round takes one key and its value. In {"v":1,"data":{}} the key "v" ends at 4 and its
    // value at 6; the comma is skipped, the key "data" spans 7 to 13, and bytes 14 to 16, the {},
    // are returned.
    while (at > 0 && at < object.size()) {
        while (at < object.size() && (QByteArrayView(" \n\r\t,").contains(object.at(at))))
            ++at;
        const qsizetype keyEnd = valueEnd(object, at);
        if (keyEnd < 0)
            return std::nullopt;
        const bool wanted = object.mid(at, keyEnd - at) == key;
        // The search starts after the key, so a colon inside the key is not taken. When none is
        // found, -1 + 1 gives 0, which the checks on `at` below treat as the end.
        at = object.indexOf(':', keyEnd) + 1;
        while (at > 0 && at < object.size() && QByteArrayView(" \n\r\t").contains(object.at(at)))
            ++at;
        const qsizetype end = valueEnd(object, at);
        if (at <= 0 || end < 0)
            return std::nullopt;
        if (wanted)
            return object.mid(at, end - at);
        at = end;
    }
    return std::nullopt;
}

QString randomCode()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString code;
    for (int i = 0; i < 6; ++i)
        code.append(QLatin1Char(kLetters[QRandomGenerator::global()->bounded(36)]));
    return code;
}

} // namespace

std::optional<HttpResponse> FakeTransferStore::handle(const HttpRequest& request, const Caller& caller, qint64 nowMs)
{
    QMutexLocker lock(&m_mutex);
    static const QString kPrefix = QStringLiteral("/v1/transfer/");
    if (!request.path.startsWith(kPrefix))
        return std::nullopt;
    const QString rest = request.path.mid(kPrefix.size());
    if (request.method == "POST" && rest == u"create")
        return create(request, caller, nowMs);
    // The slash test runs before percent-decoding, so an encoded slash stays part of the code. A
    // GET of "create" lands here too and is looked up as a code.
    if (request.method == "GET" && !rest.contains(u'/'))
        return claim(QUrl::fromPercentEncoding(rest.toLatin1()), caller, nowMs);
    return std::nullopt;
}

HttpResponse FakeTransferStore::create(const HttpRequest& request, const Caller& caller, qint64 nowMs)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return transferRefusal(400, QStringLiteral("invalid_request"));
    const QJsonObject envelope = document.object();
    // Both checks are needed: rawMember() supplies the bytes, the parsed value proves that they
    // hold an object.
    const std::optional<QByteArray> data = rawMember(request.body, envelope, QStringLiteral("data"));
    if (!data || !envelope.value(u"data").isObject())
        return transferRefusal(400, QStringLiteral("data is required"));

    FakeTransfer transfer;
    // The exchange empties m_nextCode, so a preset code serves one create. If it is already in the
    // map, the loop replaces it with a random one; claimed and expired transfers stay in the map
    // and keep their codes taken.
    transfer.code = m_nextCode ? *std::exchange(m_nextCode, std::nullopt) : randomCode();
    while (m_transfers.contains(transfer.code))
        transfer.code = randomCode();
    transfer.data = *data;
    transfer.senderId = caller.userId;
    // A value that is not a string, null included, counts as absent and does not refuse the
    // request.
    const auto text = [&envelope](const char* key) -> std::optional<QString> {
        const QJsonValue value = envelope.value(QLatin1String(key));
        return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
    };
    transfer.displayName = text("displayName");
    transfer.email = text("email");
    transfer.avatarUrl = text("avatarUrl");
    const QJsonObject bundle = envelope.value(u"data").toObject();
    // A missing list, or a member that is not an array, counts as 0.
    transfer.recipesCount = int(bundle.value(u"recipes").toArray().size());
    transfer.cookbooksCount = int(bundle.value(u"cookbooks").toArray().size());
    transfer.expiresAtMs = nowMs + 3600 * 1000;
    m_transfers.insert(transfer.code, transfer);
    // The map sorts by code, so this list is what keeps the order of creation.
    m_order.append(transfer.code);
    return transferAnswer(QJsonObject{{QStringLiteral("code"), transfer.code},
        {QStringLiteral("expiresAt"),
            QDateTime::fromMSecsSinceEpoch(transfer.expiresAtMs, Qt::UTC).toString(Qt::ISODateWithMs)},
        {QStringLiteral("recipesCount"), transfer.recipesCount},
        {QStringLiteral("cookbooksCount"), transfer.cookbooksCount}});
}

HttpResponse FakeTransferStore::claim(const QString& code, const Caller& caller, qint64 nowMs)
{
    const auto it = m_transfers.find(code);
    if (it == m_transfers.end())
        return transferRefusal(404, QStringLiteral("Transfer not found"));
    // Claimed is tested before expired, so a code that is both answers 409.
    if (it->claimed)
        return transferRefusal(409, QStringLiteral("Transfer already claimed"));
    // A claim at exactly expiresAtMs still succeeds; one millisecond later it gets 410.
    if (nowMs > it->expiresAtMs)
        return transferRefusal(410, QStringLiteral("Transfer expired"));
    it->claimed = true;
    // mintToken runs while this store's mutex is held, so it must not call back into the store.
    // Without a sender or a mint function the token is null.
    const QJsonObject rest{
        {QStringLiteral("authToken"),
            it->senderId && caller.mintToken ? QJsonValue(caller.mintToken(*it->senderId)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("userId"), textOrNull(it->senderId)},
        {QStringLiteral("displayName"), textOrNull(it->displayName)},
        {QStringLiteral("email"), textOrNull(it->email)},
        {QStringLiteral("avatarUrl"), textOrNull(it->avatarUrl)}};
    // "data" goes first, as the bytes it came as.
    QByteArray body = QJsonDocument(rest).toJson(QJsonDocument::Compact);
    // Position 1 is just after the opening brace. The trailing comma is valid because `rest`
    // always has members: {"authToken":null,...} becomes {"data":{...},"authToken":null,...}.
    body.insert(1, "\"data\":" + it->data + ',');
    return HttpResponse::json(body, 200);
}

void FakeTransferStore::setNextCode(const QString& code)
{
    QMutexLocker lock(&m_mutex);
    m_nextCode = code;
}

// Gives copies, oldest create first, so the caller can read them without the lock.
QList<FakeTransfer> FakeTransferStore::transfers() const
{
    QMutexLocker lock(&m_mutex);
    QList<FakeTransfer> out;
    for (const QString& code : m_order)
        out.append(m_transfers.value(code));
    return out;
}

} // namespace quillmere::test
