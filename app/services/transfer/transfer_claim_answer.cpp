/*
 * Turns the raw bytes of a claim's answer into one value: the bytes are parsed, "data" goes
 * through TransferMergePlan::read, and the sign-in members are read leniently beside it.
 */
#include "services/transfer/transfer_claim_answer.h"

#include "services/transfer/transfer_error.h"

namespace quillmere {

namespace {

// A member that is no text reads as none: the sign-in is optional and never fails a claim.
std::optional<QString> answerText(const Json& answer, const char* key)
{
    const auto found = answer.find(key);
    // An "authToken" sent as the number 5 gives none here, just like a missing one.
    if (found == answer.end() || !found->is_string())
        return std::nullopt;
    return fromUtf8String(found->get_ref<const std::string&>());
}

} // namespace

TransferClaimAnswer TransferClaimAnswer::read(QByteArrayView answer)
{
    JsonParseResult parsed = parseJson(answer);
    if (!parsed.ok() || !parsed.value.is_object())
        throw TransferError(TransferFailure::ClaimRefused, QStringLiteral("the answer is not a JSON object"));
    TransferClaimAnswer out;
    const auto data = parsed.value.find("data");
    // An absent or null "data" becomes an empty object, which TransferMergePlan::read refuses as
    // InvalidBundle for its missing "cookbooks" key.
    out.plan = TransferMergePlan::read(data == parsed.value.end() || data->is_null() ? Json::object() : *data);
    out.authToken = answerText(parsed.value, "authToken");
    out.userId = answerText(parsed.value, "userId");
    out.displayName = answerText(parsed.value, "displayName");
    out.email = answerText(parsed.value, "email");
    out.avatarUrl = answerText(parsed.value, "avatarUrl");
    return out;
}

} // namespace quillmere
