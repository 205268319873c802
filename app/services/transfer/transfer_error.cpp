/*
 * Builds the English sentence of a failed transfer from its kind and detail, and stores it as the
 * exception's message while the kind and the bare detail stay readable on their own.
 */
#include "services/transfer/transfer_error.h"

namespace quillmere {

namespace {

QString transferFailureText(TransferFailure failure, const QString& detail)
{
    // There is no default case, so a compiler that checks enum switches can point at a new kind
    // without a sentence; the return after the switch covers a value outside the list.
    switch (failure) {
    case TransferFailure::CreateRefused:
        return QStringLiteral("Failed to create transfer: ") + detail;
    case TransferFailure::CodeNotFound:
        return QStringLiteral("Transfer code not found. Check the code and try again.");
    case TransferFailure::CodeUsed:
        return QStringLiteral("This transfer code has already been used.");
    case TransferFailure::CodeExpired:
        return QStringLiteral("This transfer code has expired. Generate a new one.");
    case TransferFailure::ClaimRefused:
        return QStringLiteral("Transfer failed: ") + detail;
    case TransferFailure::BadCode:
        return QStringLiteral("Code must be 6 characters");
    case TransferFailure::InvalidBundle:
        return QStringLiteral("Invalid transfer bundle: ") + detail;
    case TransferFailure::SyncRunning:
        return QStringLiteral("A sync is in progress — try again in a moment.");
    case TransferFailure::TooLarge:
        return QStringLiteral("The library is too large to transfer in one piece (over 512 MiB).");
    case TransferFailure::Offline:
    case TransferFailure::TimedOut:
        return detail;
    }
    return detail;
}

} // namespace

// CreateRefused with the detail "busy" makes what() "Failed to create transfer: busy", while
// detail() stays "busy".
TransferError::TransferError(TransferFailure failure, const QString& detail)
    : std::runtime_error(transferFailureText(failure, detail).toStdString()), m_failure(failure), m_detail(detail)
{
}

} // namespace quillmere
