#pragma once

#include "services/links/invite_link_parser.h"

#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillmere {

class FamilyService;
class ProgressRing;

// The dialog in which the user types or pastes an invitation they received (a share, family or
// community link, or a bare code) and which turns it into the place it opens. A bare code is
// asked of the server unless the purpose says it is a family's. Built inside an AdaptiveSheet,
// which owns it; GUI thread.
class JoinLinkDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JoinLinkDialog)

public:
    // The clipboard texts longer than this are not looked at, so opening never stalls.
    static constexpr qsizetype kClipboardScanLimit = 2048;

    JoinLinkDialog(JoinLinkPurpose purpose, const std::optional<QString>& initialText, FamilyService& family,
        const InviteLinkParser& parser, QWidget* parent = nullptr);

    // The clipboard text the dialog opens with: the whole text trimmed, when it is short
    // enough and holds an invitation that is not a bare code; else none.
    static std::optional<QString> prefillFrom(const std::optional<QString>& clipboard, const InviteLinkParser& parser);

    QLineEdit* field() const { return m_field; }
    QAction* pasteAction() const { return m_paste; }
    QLabel* note() const { return m_note; }
    QLabel* error() const { return m_error; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* continueButton() const { return m_continue; }
    bool isBusy() const { return m_busy; }

    void paste();
    void submit();

private:
    void textEdited();
    void showError(const QString& text);
    void setBusy(bool busy);
    void close(const std::optional<InviteTarget>& target);
    static QCoro::Task<void> resolveBareCode(QPointer<JoinLinkDialog> self, FamilyService& family, QString code);

    JoinLinkPurpose m_purpose;
    FamilyService& m_family;
    const InviteLinkParser& m_parser;
    QLineEdit* m_field = nullptr;
    QAction* m_paste = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_continue = nullptr;
    ProgressRing* m_spinner = nullptr;
    bool m_fromClipboard = false;
    bool m_busy = false;
};

// Opens the dialog over the window of context and then the place the invitation opens: pushed
// on top of the current page, or in its place with `replace`. Returns when both are done, with
// the invitation opened, or none (cancelled, or context went away).
QCoro::Task<std::optional<InviteTarget>> showJoinWithLinkDialog(QWidget* context,
    JoinLinkPurpose purpose = JoinLinkPurpose::Any, bool replace = false);

} // namespace quillmere
