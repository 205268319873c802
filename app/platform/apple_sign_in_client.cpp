/*
 * Asks the platform plugin for an Apple credential over a method channel and turns the loosely
 * typed reply into a result. The channel is looked up once at construction and may be null, which
 * reads as unavailable. A request sorts the reply into unavailable, cancelled, failed or a
 * credential, and a credential needs at least an authorization code.
 */
#include "platform/apple_sign_in_client.h"

#include "platform/plugin_registry.h"

#include <QVariantMap>

namespace quillmere {

namespace {

// A missing key gives a null variant and so no text, but an empty string counts as present. Values
// that convert, such as numbers, are accepted as text.
std::optional<QString> textOf(const QVariantMap& map, const QString& key)
{
    const QVariant value = map.value(key);
    if (value.isNull() || !value.canConvert<QString>())
        return std::nullopt;
    return value.toString();
}

// Built outside the coroutine: GCC 12 cannot keep QStringLiteral temporaries in a coroutine frame.
QVariantMap credentialArguments()
{
    return QVariantMap{{QStringLiteral("scopes"), QStringList{QStringLiteral("email"), QStringLiteral("fullName")}}};
}

} // namespace

AppleSignInClient::AppleSignInClient(const PluginRegistry* registry)
    : m_channel(registry ? registry->channel(QStringLiteral("quillmere/apple_sign_in")) : nullptr)
{
}

bool AppleSignInClient::isAvailable() const
{
    // Only the reply's status decides; its value is not looked at.
    return m_channel && m_channel->invokeNow(QStringLiteral("isAvailable")).status == ChannelReply::Status::Ok;
}

QCoro::Task<AppleCredentialResult> AppleSignInClient::requestCredential() const
{
    if (!m_channel)
        co_return AppleCredentialResult{{}, false, unavailableText()};
    const QString method = QStringLiteral("getAppleIDCredential");
    const ChannelReply reply = co_await m_channel->invoke(method, credentialArguments());
    // Checked before the general failure branch, so a desktop without the feature gets the fixed
    // text and not the channel's own error.
    if (reply.status == ChannelReply::Status::Unavailable || reply.status == ChannelReply::Status::NotImplemented)
        co_return AppleCredentialResult{{}, false, unavailableText()};
    if (!reply.ok()) {
        const QString text = reply.errorCode + u' ' + reply.errorMessage;
        // A cancellation is recognised by its wording, in either spelling and any case, in the
        // code or the message; "CANCELED" as the code is enough.
        const bool cancelled = text.contains(u"canceled", Qt::CaseInsensitive) ||
            text.contains(u"cancelled", Qt::CaseInsensitive);
        co_return AppleCredentialResult{{}, cancelled,
            reply.errorMessage.isEmpty() ? reply.errorCode : reply.errorMessage};
    }
    const QVariantMap map = reply.value.toMap();
    const std::optional<QString> code = textOf(map, QStringLiteral("authorizationCode"));
    // The identity token and names may be missing, but without this code there is no credential.
    if (!code)
        co_return AppleCredentialResult{{}, false, QStringLiteral("the credential carries no authorization code")};
    AppleCredential credential;
    if (const auto token = textOf(map, QStringLiteral("identityToken")))
        credential.identityToken = Secret(*token);
    credential.authorizationCode = Secret(*code);
    credential.givenName = textOf(map, QStringLiteral("givenName"));
    credential.familyName = textOf(map, QStringLiteral("familyName"));
    co_return AppleCredentialResult{std::move(credential), false, {}};
}

} // namespace quillmere
