#pragma once

#include "services/transfer/transfer_merge_plan.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace quillmere {

// A claim's 200 answer read whole: the bundle's merge plan and the sender's sign-in as the
// server hands it over. A plain value; read on a worker, since the answer can be large.
struct TransferClaimAnswer {
    TransferMergePlan plan;
    std::optional<QString> authToken;
    std::optional<QString> userId;
    std::optional<QString> displayName;
    std::optional<QString> email;
    std::optional<QString> avatarUrl;

    // Throws TransferError: ClaimRefused for an answer that is no JSON object, InvalidBundle as
    // TransferMergePlan::read does. "data" absent or null reads as an empty bundle.
    static TransferClaimAnswer read(QByteArrayView answer);
};

} // namespace quillmere
