#pragma once

#include <QString>

#include <stdexcept>

namespace quillmere {

// Why a transfer's create or claim did not go through. The screen turns the kind into its
// catalogue sentence (with the detail where the sentence names one); what() is the English
// sentence for the log. A detail never holds the code or a token.
enum class TransferFailure {
    CreateRefused, // the create was not answered 200 with a code; detail: the server's text
    CodeNotFound,
    CodeUsed,
    CodeExpired,
    ClaimRefused,   // any other status of the claim; detail: the server's text
    BadCode,        // not exactly six of A-Z and 0-9: nothing was sent
    InvalidBundle,  // detail: what of the bundle could not be taken
    SyncRunning,
    TooLarge,       // the library or the answer is above the transfer's byte cap
    Offline,        // detail: the client's own sentence
    TimedOut,
};

class TransferError final : public std::runtime_error {
public:
    TransferError(TransferFailure failure, const QString& detail = {});

    TransferFailure failure() const { return m_failure; }
    const QString& detail() const { return m_detail; }
    // The English sentence, as what() gives it.
    QString text() const { return QString::fromStdString(what()); }

private:
    TransferFailure m_failure;
    QString m_detail;
};

} // namespace quillmere
