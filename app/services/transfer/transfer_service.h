#pragma once

#include "services/sync/sync_service.h"
#include "utils/secret.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace quillmere {

class AppDatabase;
class AuthService;
class FileExistsCache;
struct ServiceResponse;

struct [[nodiscard]] TransferCreateResult {
    QString code;
    int recipesCount = 0;
    int cookbooksCount = 0;
};

// A claimed and merged library, with the sender's sign-in as the server handed it over. The
// sync stays held until the caller has finished the sign-in hand-off and lets this go.
struct [[nodiscard]] TransferClaimResult {
    std::optional<Secret> authToken;
    std::optional<QString> userId;
    std::optional<QString> displayName;
    std::optional<QString> email;
    std::optional<QString> avatarUrl;
    int importedCount = 0;
    SyncService::Hold syncHold;
};

// Moves a whole library to another installation through the service's server: the create call
// uploads this library as one bundle and gets a one-time code; the claim call fetches the
// bundle of a code and merges it into this library. Both calls carry up to 512 MiB each way.
// Failures throw TransferError; database failures DatabaseError. The code and the token never
// reach the log. Owned by the application context over its database; UI thread.
class TransferService {
public:
    static constexpr qint64 kDefaultByteCap = 512LL * 1024 * 1024;

    struct Parts {
        AppDatabase& database;
        const AuthService& auth;
        SyncService& sync;
        FileExistsCache& fileExists;
        // Holds images/; the folder of the library file.
        QString documentsFolder;
        std::chrono::milliseconds timeout{120'000};
        qint64 byteCap = kDefaultByteCap;
    };

    explicit TransferService(Parts parts);
    TransferService(const TransferService&) = delete;
    TransferService& operator=(const TransferService&) = delete;

    QCoro::Task<TransferCreateResult> createTransfer();
    // `code`: exactly six of A-Z and 0-9, or TransferFailure::BadCode without a request.
    QCoro::Task<TransferClaimResult> claimTransfer(QString code);

    // The server's error text of an answer: its "error", else its "message", else "Unknown
    // error"; "HTTP <status>" for a body that is no JSON object or a member that is no text.
    static QString _parseError(const ServiceResponse& response);

private:
    Parts m_parts;
};

} // namespace quillmere
