#pragma once

#include "services/account/feedback_service.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quillmere {

class AdaptiveSheet;

// The suggestion form and the bug report form of the help page, in a modal dialog over the
// window. Send trims the fields and needs a title and details; a send that fails keeps the
// dialog open with everything typed and says why, so the user can send again; one that
// succeeds closes it and thanks the user on the help page. Cancel and a click outside discard
// the input. Owned by its sheet; GUI thread.
class FeedbackDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FeedbackDialog)

public:
    enum class Kind { Suggestion, BugReport };

    FeedbackDialog(Kind kind, const FeedbackService& service, QPointer<QWidget> page, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    QLineEdit* titleField() const { return m_title; }
    QPlainTextEdit* detailsField() const { return m_details; }
    // Null in the suggestion form.
    QPlainTextEdit* stepsField() const { return m_steps; }
    QLineEdit* contactField() const { return m_contact; }
    QPushButton* sendButton() const { return m_send; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The reason of the last failed send, hidden until one fails.
    QLabel* errorLabel() const { return m_error; }
    bool isSending() const { return m_sending; }

    void send();

private:
    QCoro::Task<> sendNow();

    Kind m_kind = Kind::Suggestion;
    const FeedbackService& m_service;
    QPointer<QWidget> m_page;
    QLineEdit* m_title = nullptr;
    QPlainTextEdit* m_details = nullptr;
    QPlainTextEdit* m_steps = nullptr;
    QLineEdit* m_contact = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_error = nullptr;
    bool m_sending = false;
};

// Opens the form over page's window and returns at once; null when page has no window.
AdaptiveSheet* showFeedbackDialog(QWidget* page, FeedbackDialog::Kind kind, const FeedbackService& service);

} // namespace quillmere
