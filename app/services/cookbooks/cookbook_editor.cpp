/*
 * Reads, creates and updates a cookbook row through the DAO. A write ends in a result value:
 * written, missing when an update touched no row, or failed with the exception kept and logged.
 * The text helpers are separate from the writes, so callers normalise the typed fields before
 * passing them in. The coroutines use the database pointer, so the database must outlive them.
 */
#include "services/cookbooks/cookbook_editor.h"

#include "database/app_database.h"
#include "database/cookbook_dao.h"
#include "database/database_error.h"
#include "utils/diagnostics.h"
#include "utils/id_stamps.h"

namespace quillmere {

namespace {

QString cookbookEditorErrorText(const std::exception& error)
{
    if (const auto* database = dynamic_cast<const DatabaseError*>(&error))
        return database->message();
    return QString::fromUtf8(error.what());
}

} // namespace

std::optional<QString> CookbookEditor::storedDescription(const QString& typed)
{
    // " Soups " becomes "Soups", while a text of spaces alone becomes none, so the column never
    // gets an empty string from here.
    const QString trimmed = typed.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

// Nothing is caught, so the caller can tell a failed read, which throws, from an absent row.
QCoro::Task<std::optional<Cookbook>> CookbookEditor::load(QString id) const
{
    const CookbookDao cookbooks(*m_db);
    auto reading = cookbooks.getCookbookById(std::move(id));
    co_return co_await std::move(reading);
}

QCoro::Task<CookbookWriteResult> CookbookEditor::create(QString name, std::optional<QString> description,
    std::optional<QString> imagePath) const
{
    const CookbookDao cookbooks(*m_db);
    CookbookWriteResult result;
    // The id is set before the insert and stays in the result if that fails, so it names a stored
    // row only when ok() is true.
    result.cookbookId = m_db->idStamps().nextId(QStringLiteral("cookbook_"));
    // Name and description are written exactly as passed; storedName and storedDescription are not
    // applied here.
    CookbooksCompanion row = CookbooksCompanion::insert(result.cookbookId, std::move(name));
    row.description = std::move(description);
    row.imagePath = std::move(imagePath);
    try {
        auto inserting = cookbooks.insertCookbook(std::move(row));
        static_cast<void>(co_await std::move(inserting));
        result.status = CookbookWriteResult::Status::written;
    } catch (const std::exception& error) {
        result.status = CookbookWriteResult::Status::failed;
        result.error = cookbookEditorErrorText(error);
        result.failure = std::current_exception();
        logLine(u"Cookbooks", QStringLiteral("create failed: ") + result.error);
    }
    co_return result;
}

QCoro::Task<CookbookWriteResult> CookbookEditor::update(QString id, QString name, std::optional<QString> description,
    std::optional<QString> imagePath) const
{
    const CookbookDao cookbooks(*m_db);
    CookbookWriteResult result;
    // Copied first, because the id is moved into the update call below.
    result.cookbookId = id;
    try {
        auto updating = cookbooks.updateCookbook(std::move(id), std::move(name), std::move(description),
            std::move(imagePath));
        const qint64 changed = co_await std::move(updating);
        // A count of 0 means no row took the change. That is no exception, so error and failure
        // stay empty and nothing is logged.
        result.status = changed > 0 ? CookbookWriteResult::Status::written : CookbookWriteResult::Status::missing;
    } catch (const std::exception& error) {
        result.status = CookbookWriteResult::Status::failed;
        result.error = cookbookEditorErrorText(error);
        result.failure = std::current_exception();
        logLine(u"Cookbooks", QStringLiteral("update failed: ") + result.error);
    }
    co_return result;
}

} // namespace quillmere
