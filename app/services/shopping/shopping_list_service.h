#pragma once

#include "database/schema_rows.h"
#include "platform/share_sheet_client.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>

namespace quillmere {

class AppDatabase;
class AppLocalizations;

// What an import of the shopping-list JSON gave: on success the new list's id and name.
struct [[nodiscard]] ImportListResult {
    bool success = false;
    QString message; // for the user, in the caller's language
    QString listId;
    QString listName;
    // A write that failed: the screen tells it in the user's words (error_report).
    std::exception_ptr failure;
};

// One shopping list turned into a file that leaves the app, and the app's own shopping-list JSON
// read back into a new list. The JSON ("type": "shopping_list", version 1) is the one format read
// back; plain text and Markdown are for people. The reading is bounded (kMaxImportBytes,
// kMaxImportItems) and the new list with all its items is written in one transaction, so a bad
// file writes nothing. Holds the database and the caller's texts; made for each use, UI thread.
class ShoppingListService {
public:
    static constexpr qint64 kMaxImportBytes = 5 * 1024 * 1024;
    static constexpr qsizetype kMaxImportItems = 10'000;

    ShoppingListService(AppDatabase& database, const AppLocalizations& texts);

    // Each reads the list (a missing one throws DatabaseError NotFound) and its items; writes nothing.
    QCoro::Task<QString> exportAsText(QString listId) const;
    QCoro::Task<QString> exportAsMarkdown(QString listId) const;
    QCoro::Task<Json> exportAsJson(QString listId) const;

    // "md", "txt", anything else JSON: written as "shopping_list.<ext>" into a folder of its own
    // that only this user can read, handed to the share sheet and removed once the sheet returns.
    // Throws when the list cannot be read or the file cannot be written.
    QCoro::Task<ShareOutcome> shareAsFile(QString listId, QString format, const ShareSheetClient& shareSheet) const;

    // Never throws: a bad file comes back as a failed result and writes nothing.
    QCoro::Task<ImportListResult> importFromJson(Json object) const;
    // Reads the picked file within kMaxImportBytes, decodes it and imports it.
    QCoro::Task<ImportListResult> importFromFile(QString path) const;

    // The forms themselves, over rows already read.
    static QString textOf(const ShoppingList& list, QList<ShoppingListItem> items);
    static QString markdownOf(const ShoppingList& list, QList<ShoppingListItem> items);
    static Json jsonOf(const ShoppingList& list, QList<ShoppingListItem> items, const QDateTime& exportedAt);
    // The Markdown heading of a category key: its first letter upper-cased; "Other" for none.
    static QString markdownHeading(const QString& key);
    static QString fileNameFor(const QString& format);

private:
    struct ListWithItems {
        ShoppingList list;
        QList<ShoppingListItem> items;
    };
    QCoro::Task<ListWithItems> read(QString listId) const;
    ImportListResult failed(const QString& reason) const;

    AppDatabase& m_db;
    const AppLocalizations& m_texts;
};

} // namespace quillmere
