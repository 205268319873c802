#include "ui/shell/library_gate.h"

#include "database/app_database.h"
#include "database/library_file_check.h"
#include "database/library_pages_check.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/plain_text.h"
#include "utils/diagnostics.h"

#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace quillmere {

namespace {

std::shared_ptr<const AppLocalizations> gateLocalizations(QWidget* parent)
{
    std::shared_ptr<const AppLocalizations> l10n = AppLocalizations::of(parent);
    if (!l10n) // before any language is chosen, the question still has to be asked
        l10n = AppLocalizationsDelegate().load(AppLocale(QStringLiteral("en")));
    return l10n;
}

// The question for a file SQLite cannot read: a new library beside it, or quit.
LibraryGate::Choice askAboutUnreadable(const QString& filePath, const QString& reason, QWidget* parent,
    const LibraryGate::Ask& ask)
{
    const auto l10n = gateLocalizations(parent);
    const QString shownPath = QDir::toNativeSeparators(filePath);
    logLine(u"Init", QStringLiteral("The library file cannot be read (%1): %2").arg(reason, filePath));
    QMessageBox question(QMessageBox::Warning, l10n->libraryUnreadableTitle(), QString(),
        QMessageBox::NoButton, parent);
    setPlainText(question, l10n->libraryUnreadableTitle(), l10n->libraryUnreadableMessage(shownPath, reason));
    QPushButton* startNew = question.addButton(l10n->libraryStartNew(), QMessageBox::AcceptRole);
    QPushButton* quit = question.addButton(l10n->libraryQuit(), QMessageBox::RejectRole);
    // Nothing is renamed by a stray Enter: the safe answer is the default.
    question.setDefaultButton(quit);
    question.setEscapeButton(quit);
    return ask ? ask(question)
               : (question.exec(), question.clickedButton() == startNew ? LibraryGate::Choice::StartNew
                                                                        : LibraryGate::Choice::Quit);
}

// What a move aside that failed tells; the app does not start over the file.
void tellMoveFailed(const QString& filePath, const QString& error, QWidget* parent, const LibraryGate::Tell& tell)
{
    const auto l10n = gateLocalizations(parent);
    logLine(u"Init", QStringLiteral("The unreadable library could not be moved aside: ") + error);
    QMessageBox message(QMessageBox::Critical, l10n->libraryUnreadableTitle(), QString(), QMessageBox::Ok, parent);
    setPlainText(message, l10n->libraryMoveFailed(QDir::toNativeSeparators(filePath)), error);
    tell ? tell(message) : void(message.exec());
}

} // namespace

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

    const auto l10n = gateLocalizations(parent);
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
    if (askAboutUnreadable(filePath, check.reason, parent, ask) == Choice::Quit)
        return false;

    const LibraryMoveAside moved = LibraryMoveAside::of(filePath, nowMs);
    if (!moved.moved) {
        tellMoveFailed(filePath, moved.error, parent, tell);
        return false;
    }
    logLine(u"Init", QStringLiteral("The unreadable library was kept as ") + moved.movedTo);
    return true;
}

QCoro::Task<void> LibraryGate::checkPages(AppDatabase* database, QWidget* parent, Ask ask, Tell tell,
    std::function<void()> quit)
{
    QPointer<QWidget> shownOver(parent);
    const QString filePath = database->filePath();
    auto question = [shownOver, ask, filePath](const LibraryFileCheck& finding) {
        return askAboutUnreadable(filePath, finding.reason, shownOver, ask) == Choice::StartNew
            ? LibraryPagesCheck::Answer::StartNew
            : LibraryPagesCheck::Answer::Quit;
    };
    LibraryPagesCheck::Outcome outcome;
    try {
        auto checking = LibraryPagesCheck::run(database, std::move(question));
        outcome = co_await checking;
    } catch (...) {
        // A library that did not open says so at every statement; one that did not open anew
        // leaves nothing to go on with.
        error_report::log(u"Init", u"The look at the library's pages failed", std::current_exception());
        co_return;
    }
    if (outcome.check.state == LibraryFileCheck::State::Readable)
        co_return;
    if (!outcome.startedNew) {
        quit();
        co_return;
    }
    if (!outcome.moved.moved) {
        tellMoveFailed(filePath, outcome.moved.error, shownOver, tell);
        quit();
        co_return;
    }
    logLine(u"Init", QStringLiteral("The unreadable library was kept as ") + outcome.moved.movedTo);
}

} // namespace quillmere
