#pragma once

#include "database/schema_rows.h"

#include <QString>

#include <exception>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;

struct [[nodiscard]] CookbookWriteResult {
    enum class Status { written, missing, failed };
    Status status = Status::failed;
    QString cookbookId;
    // The reason of a failed write, for the log; empty for a missing row, whose reason the page
    // gives in the user's language.
    QString error;
    // The exception behind a failed write, for the page to tell in the user's words.
    std::exception_ptr failure;

    bool ok() const { return status == Status::written; }
};

// What the cookbook edit and book pages write: a new cookbook with an id from the database's
// stamps, or the edited fields of one. The stored form of the fields is decided here: the name
// trimmed, a blank description stored as none. Holds the database only, so a page copies it
// into the coroutine of a save. UI thread; statements run on the database worker.
class CookbookEditor {
public:
    explicit CookbookEditor(AppDatabase& database) : m_db(&database) {}

    // Only "new", spelt exactly so, opens the form for a new cookbook; "New" is an id to edit.
    static bool isCreateId(const QString& id) { return id == QLatin1String("new"); }
    static QString storedName(const QString& typed) { return typed.trimmed(); }
    static std::optional<QString> storedDescription(const QString& typed);

    // The row, none when no row has the id; a failed read throws.
    QCoro::Task<std::optional<Cookbook>> load(QString id) const;
    // A new cookbook ("cookbook_" + a stamp); it does not become the selected one.
    QCoro::Task<CookbookWriteResult> create(QString name, std::optional<QString> description,
        std::optional<QString> imagePath) const;
    // Writes name, description and picture (none clears them); a row deleted meanwhile is
    // `missing`, never reported as written.
    QCoro::Task<CookbookWriteResult> update(QString id, QString name, std::optional<QString> description,
        std::optional<QString> imagePath) const;

private:
    AppDatabase* m_db;
};

} // namespace quillmere
