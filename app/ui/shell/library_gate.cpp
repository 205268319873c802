#include "ui/shell/library_gate.h"

#include "database/library_file_check.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "ui/widgets/plain_text.h"
#include "utils/diagnostics.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace quillmere {

bool LibraryGate::admit(const QString& filePath, qint64 nowMs, QWidget* parent, const Ask& ask, const Tell& tell)
{
    using State = LibraryFileCheck::State;
    const LibraryFileCheck check = LibraryFileCheck::of(filePath);
    if (check.state == State::Missing || check.state == State::Readable)
        return true;
    if (check.state == State::ReadOnly) {
        logLine(u"Init", QStringLiteral("The library file may not be written; it opens read-only: ") + filePath);
        return true;
    }

    std::shared_ptr<const AppLocalizations> l10n = AppLocalizations::of(parent);
    if (!l10n) // before any language is chosen, the question still has to be asked
        l10n = AppLocalizationsDelegate().load(AppLocale(QStringLiteral("en")));
    const QString shownPath = QDir::toNativeSeparators(filePath);
    if (check.state != State::Unreadable) {
        // Readable only after a write it may not make: nothing opens half-working and nothing
        // is moved; the user is told what would let it open.
        const bool outdated = check.state == State::OutdatedReadOnly;
        logLine(u"Init", QStringLiteral("The library file may not be written and cannot be read as it is (%1): %2")
            .arg(outdated ? QStringLiteral("an older schema") : check.reason, filePath));
        QMessageBox message(QMessageBox::Warning, l10n->libraryCannotOpenTitle(), QString(), QMessageBox::Ok, parent);
        setPlainText(message, outdated ? l10n->errorLibraryCannotUpgrade() : l10n->libraryUnfinishedReadOnly(),
            l10n->libraryMakeWritable(shownPath));
        tell ? tell(message) : void(message.exec());
        return false;
    }
    logLine(u"Init", QStringLiteral("The library file cannot be read (%1): %2").arg(check.reason, filePath));
    QMessageBox question(QMessageBox::Warning, l10n->libraryUnreadableTitle(), QString(),
        QMessageBox::NoButton, parent);
    setPlainText(question, l10n->libraryUnreadableTitle(), l10n->libraryUnreadableMessage(shownPath, check.reason));
    QPushButton* startNew = question.addButton(l10n->libraryStartNew(), QMessageBox::AcceptRole);
    QPushButton* quit = question.addButton(l10n->libraryQuit(), QMessageBox::RejectRole);
    // Nothing is renamed by a stray Enter: the safe answer is the default.
    question.setDefaultButton(quit);
    question.setEscapeButton(quit);
    const Choice choice = ask ? ask(question)
                              : (question.exec(), question.clickedButton() == startNew ? Choice::StartNew : Choice::Quit);
    if (choice == Choice::Quit)
        return false;

    const LibraryMoveAside moved = LibraryMoveAside::of(filePath, nowMs);
    if (!moved.moved) {
        logLine(u"Init", QStringLiteral("The unreadable library could not be moved aside: ") + moved.error);
        QMessageBox message(QMessageBox::Critical, l10n->libraryUnreadableTitle(), QString(), QMessageBox::Ok, parent);
        setPlainText(message, l10n->libraryMoveFailed(shownPath), moved.error);
        tell ? tell(message) : void(message.exec());
        return false;
    }
    logLine(u"Init", QStringLiteral("The unreadable library was kept as ") + moved.movedTo);
    return true;
}

} // namespace quillmere
