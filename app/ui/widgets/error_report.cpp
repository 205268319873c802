/*
 * Turns a caught exception into two texts: a translated one for the user and a technical one for
 * the log. userText and detail both rethrow the exception_ptr to find its type, and the other
 * functions combine them, with the log written before any text is shown. The catalogue text
 * carries nothing of the error's own message.
 */
#include "ui/widgets/error_report.h"

#include "database/database_error.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/widgets/app_snackbar.h"
#include "utils/diagnostics.h"
#include "utils/json.h"

#include <filesystem>
#include <new>

namespace quillmere::error_report {

namespace {

QString databaseText(const AppLocalizations& l10n, const DatabaseError& error)
{
    using Cause = DatabaseError::Cause;
    switch (error.cause()) {
    case Cause::ReadOnly: return l10n.errorLibraryReadOnly();
    case Cause::FolderReadOnly: return l10n.errorLibraryFolderReadOnly();
    case Cause::CannotOpen: return l10n.errorLibraryCannotOpen();
    case Cause::CannotUpgrade: return l10n.errorLibraryCannotUpgrade();
    case Cause::DiskFull: return l10n.errorDiskFull();
    case Cause::Busy: return l10n.errorLibraryBusy();
    case Cause::Damaged: return l10n.errorLibraryDamaged();
    case Cause::Refused: return l10n.errorChangeRefused();
    case Cause::Closed: return l10n.errorLibraryClosed();
    case Cause::NotFound: return l10n.errorNoLongerExists();
    // Other leaves the switch for the general library text, and so does a value outside the listed
    // causes. With no default label, a compiler can warn when a new cause has no text.
    case Cause::Other: break;
    }
    return l10n.errorLibraryAccess();
}

QString databaseDetail(const DatabaseError& error)
{
    // The names are indexed by the number of error.kind(), so their order must match that enum,
    // and a new kind needs its name here.
    static const char* const kinds[] = {"sqlite", "invalid data", "closed", "broken row", "not found", "cannot upgrade"};
    QString kind = QString::fromLatin1(kinds[int(error.kind())]);
    // Kind 0 with code 5 gives "database error (sqlite 5): " and then the message; a code of 0 is
    // left out.
    if (error.sqliteCode() != 0)
        kind += QStringLiteral(" %1").arg(error.sqliteCode());
    return QStringLiteral("database error (%1): %2").arg(kind, error.message());
}

} // namespace

QString userText(const AppLocalizations& l10n, const std::exception_ptr& error)
{
    if (!error)
        return l10n.errorGeneric();
    try {
        // An exception_ptr does not reveal its type; throwing it again lets the catch clauses sort
        // it. Nothing escapes, as the last clause takes whatever the others do not.
        std::rethrow_exception(error);
    } catch (const DatabaseError& database) {
        return databaseText(l10n, database);
    } catch (const std::filesystem::filesystem_error&) {
        return l10n.errorFileAccess();
    } catch (const Json::exception&) {
        return l10n.errorDataUnreadable();
    } catch (const std::bad_alloc&) {
        return l10n.errorOutOfMemory();
    } catch (...) {
    }
    return l10n.errorGeneric();
}

QString detail(const std::exception_ptr& error)
{
    if (!error)
        return QStringLiteral("no error recorded");
    try {
        // The clauses are tried in order, so std::exception has to stay behind the types derived
        // from it, or their own wording would never be reached.
        std::rethrow_exception(error);
    } catch (const DatabaseError& database) {
        return databaseDetail(database);
    } catch (const std::filesystem::filesystem_error& file) {
        return QStringLiteral("file error: ") + QString::fromUtf8(file.what());
    } catch (const Json::exception& json) {
        return QStringLiteral("JSON error %1: %2").arg(json.id).arg(QString::fromUtf8(json.what()));
    } catch (const std::bad_alloc& memory) {
        return QStringLiteral("out of memory: ") + QString::fromUtf8(memory.what());
    } catch (const std::exception& other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
    }
    return QStringLiteral("an error that is no std::exception");
}

void log(QStringView tag, QStringView step, const std::exception_ptr& error)
{
    // A null error still writes a line here, ending in "no error recorded"; logOnce leaves it out.
    logLine(tag, step.toString() + QStringLiteral(": ") + detail(error));
}

void logOnce(QStringView tag, QStringView step, const std::exception_ptr& error, std::exception_ptr& lastLogged)
{
    // The comparison is by exception object, not by text: a second failure with the same message
    // is logged again. A null error leaves lastLogged as it was, so the same object stays silent
    // if it returns later.
    if (!error || error == lastLogged)
        return;
    lastLogged = error;
    log(tag, step, error);
}

QString logged(const QObject* context, QStringView tag, QStringView step, const std::exception_ptr& error)
{
    log(tag, step, error);
    return userText(*contextCatalogue(context), error);
}

void toast(QWidget* from, QStringView tag, QStringView step, const std::exception_ptr& error)
{
    // The log comes first and does not depend on the screen, so an error is recorded even when
    // there is no widget left to show it on.
    log(tag, step, error);
    if (from)
        AppSnackbar::error(from, userText(*contextCatalogue(from), error));
}

} // namespace quillmere::error_report
