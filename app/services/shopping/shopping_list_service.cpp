/*
 * Turns a stored shopping list into text, Markdown or JSON, hands it to the share sheet as a file,
 * and reads the JSON form back in as a new list. An export reads the list and its items, then
 * builds the whole output in memory from sorted copies. An import narrows down in stages: file
 * size, parsing, overall shape, each item, and only then one write. The two sides report trouble
 * differently: exporting a list that is gone throws, while an import that is refused returns a
 * result with a text for the user.
 */
#include "services/shopping/shopping_list_service.h"

#include "database/app_database.h"
#include "database/database_error.h"
#include "database/shopping_dao.h"
#include "l10n/app_localizations.h"
#include "services/import/files/picked_file.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"
#include "utils/exception_message.h"
#include "utils/id_stamps.h"
#include "utils/json_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <stdexcept>

namespace quillmere {

namespace {

const QString kRule30 = QString(30, QChar(0x2500));

// Code-unit order, as the file has always been sorted; stable, so equal names keep the sort order.
void sortByName(QList<ShoppingListItem>& items)
{
    std::stable_sort(items.begin(), items.end(),
        [](const ShoppingListItem& a, const ShoppingListItem& b) { return a.name < b.name; });
}

QString amountAndName(const ShoppingListItem& item)
{
    // The unit and the note are not part of the text and Markdown forms; only jsonOf writes them.
    return item.quantity ? *item.quantity + u' ' + item.name : item.name;
}

Json textOrNull(const std::optional<QString>& value)
{
    // A missing value is written as an explicit null, so each exported row has the same seven
    // members.
    return value ? toJson(*value) : Json(nullptr);
}

// "2026-12-19T10:21:23.123": the local wall-clock time, without a zone.
QString localStamp(const QDateTime& when)
{
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// One element of "items" read whole, or the name of the member that was wrong.
struct ReadItem {
    // Complete only while wrongMember is empty; otherwise importFromJson drops it.
    ShoppingListItemsCompanion row;
    QString wrongMember;
};

// Sets wrong only for a value of the wrong kind and never clears it, so readItem can pass one
// string through all its calls. With two bad members the later is reported: a bad quantity and a
// bad note give "note".
std::optional<QString> optionalText(const Json& object, std::string_view key, QString& wrong)
{
    const JsonField<QString> field = readJsonText(object, key);
    if (field.isWrongKind())
        wrong = QString::fromUtf8(key.data(), qsizetype(key.size()));
    return field.isPresent() ? std::optional<QString>(field.value) : std::nullopt;
}

ReadItem readItem(const Json& element, const QString& id, const QString& listId)
{
    ReadItem read{ShoppingListItemsCompanion::insert(id, listId, {}), {}};
    if (!element.is_object()) {
        read.wrongMember = QStringLiteral("items");
        return read;
    }
    const JsonField<QString> name = readJsonText(element, "name");
    // The name is the one member an item cannot do without, so reading stops here. The others may
    // be absent.
    if (!name.isPresent()) {
        read.wrongMember = QStringLiteral("name");
        return read;
    }
    read.row.name = name.value;
    QString wrong;
    read.row.quantity = optionalText(element, "quantity", wrong);
    read.row.unit = optionalText(element, "unit", wrong);
    read.row.note = optionalText(element, "note", wrong);
    read.row.shoppingCategoryId = optionalText(element, "shoppingCategoryId", wrong);
    // Read back too, so a file exported and imported again is the same list; a recipe this
    // library lacks only loses its title in the list.
    read.row.recipeId = optionalText(element, "recipeId", wrong);
    const JsonField<bool> checked = readJsonBool(element, "isChecked");
    if (checked.isWrongKind())
        wrong = QStringLiteral("isChecked");
    // An item that does not say whether it is ticked comes in as open.
    read.row.isChecked = checked.isPresent() && checked.value;
    read.wrongMember = wrong;
    return read;
}

} // namespace

ShoppingListService::ShoppingListService(AppDatabase& database, const AppLocalizations& texts)
    : m_db(database), m_texts(texts)
{
}

// The id is taken by value because the coroutine uses it again after a suspension, when a string
// the caller passed by reference might be gone.
QCoro::Task<ShoppingListService::ListWithItems> ShoppingListService::read(QString listId) const
{
    ShoppingDao dao(m_db);
    auto finding = dao.getListById(listId);
    const std::optional<ShoppingList> list = co_await std::move(finding);
    // Without this a deleted list could not be told from an empty one. The exception passes
    // through the export methods to their caller.
    if (!list)
        throw DatabaseError(DatabaseError::Kind::NotFound, QStringLiteral("The shopping list no longer exists"));
    auto reading = dao.getItemsForList(listId);
    QList<ShoppingListItem> items = co_await std::move(reading);
    co_return ListWithItems{*list, std::move(items)};
}

QString ShoppingListService::textOf(const ShoppingList& list, QList<ShoppingListItem> items)
{
    sortByName(items);
    QString out = QStringLiteral("📝 ") + list.name + u'\n' + kRule30 + QStringLiteral("\n\n");
    bool anyChecked = false;
    // This pass writes the open items and only notes that ticked ones exist, so the "Completed"
    // heading appears once, and not at all when nothing is ticked. An open item "milk" with
    // quantity "2" gives "☐ 2 milk".
    for (const ShoppingListItem& item : std::as_const(items)) {
        if (item.isChecked)
            anyChecked = true;
        else
            out += QStringLiteral("☐ ") + amountAndName(item) + u'\n';
    }
    if (anyChecked) {
        out += QStringLiteral("\n✅ Completed\n");
        for (const ShoppingListItem& item : std::as_const(items)) {
            if (item.isChecked)
                out += QStringLiteral("☑ ") + amountAndName(item) + u'\n';
        }
    }
    out += QStringLiteral("\nCreated with Quillmere\n");
    return out;
}

QString ShoppingListService::markdownHeading(const QString& key)
{
    // The heading is the stored id with its first letter raised, not a translated name:
    // "cannedGoods" becomes "CannedGoods".
    if (key.isEmpty())
        return QStringLiteral("Other");
    // The first UTF-16 unit only, as the heading has always been made.
    return key.left(1).toUpper() + key.mid(1);
}

QString ShoppingListService::markdownOf(const ShoppingList& list, QList<ShoppingListItem> items)
{
    std::stable_sort(items.begin(), items.end(), [](const ShoppingListItem& a, const ShoppingListItem& b) {
        // value_or returns a temporary, and binding it to a const reference keeps it alive to the
        // end of the lambda.
        const QString& ka = a.shoppingCategoryId.value_or(QString());
        const QString& kb = b.shoppingCategoryId.value_or(QString());
        // Compared before the ids, because a missing category and an empty one both read as an
        // empty string here. Items without a category come first.
        if (a.shoppingCategoryId.has_value() != b.shoppingCategoryId.has_value())
            return !a.shoppingCategoryId.has_value();
        if (ka != kb)
            return ka < kb;
        return a.name < b.name;
    });
    QString out = QStringLiteral("# ") + list.name + QStringLiteral("\n\n");
    // QHash keeps no order, so this list remembers the keys in the order they first appear, which
    // is the sorted order of the items.
    QStringList order;
    QHash<QString, QList<const ShoppingListItem*>> groups;
    bool anyChecked = false;
    for (const ShoppingListItem& item : std::as_const(items)) {
        if (item.isChecked) {
            anyChecked = true;
            continue;
        }
        // Items without a category share a group with those stored under "other". As they sort
        // first, open items with no category, "bakery" and "other" give the headings Other, then
        // Bakery.
        const QString key = item.shoppingCategoryId.value_or(QStringLiteral("other"));
        if (!groups.contains(key))
            order.append(key);
        // The groups point into items, which must not be changed or sorted again until the groups
        // have been written.
        groups[key].append(&item);
    }
    for (const QString& key : std::as_const(order)) {
        out += QStringLiteral("## ") + markdownHeading(key) + u'\n';
        for (const ShoppingListItem* item : std::as_const(groups[key]))
            out += QStringLiteral("- [ ] ") + amountAndName(*item) + u'\n';
        out += u'\n';
    }
    if (anyChecked) {
        // Ticked items form one list without category headings, though still in category order.
        out += QStringLiteral("## ✅ Completed\n");
        for (const ShoppingListItem& item : std::as_const(items)) {
            if (item.isChecked)
                out += QStringLiteral("- [x] ") + amountAndName(item) + u'\n';
        }
    }
    return out;
}

Json ShoppingListService::jsonOf(const ShoppingList& list, QList<ShoppingListItem> items, const QDateTime& exportedAt)
{
    sortByName(items);
    Json rows = Json::array();
    for (const ShoppingListItem& item : std::as_const(items)) {
        Json row = Json::object();
        row["name"] = toJson(item.name);
        row["quantity"] = textOrNull(item.quantity);
        row["unit"] = textOrNull(item.unit);
        row["isChecked"] = item.isChecked;
        row["note"] = textOrNull(item.note);
        row["shoppingCategoryId"] = textOrNull(item.shoppingCategoryId);
        row["recipeId"] = textOrNull(item.recipeId);
        rows.push_back(std::move(row));
    }
    Json body = Json::object();
    body["name"] = toJson(list.name);
    body["items"] = std::move(rows);
    Json out = Json::object();
    // Of these outer members an import checks only "type"; the version, app and export time are
    // not read back.
    out["version"] = 1;
    out["type"] = "shopping_list";
    out["app"] = "quillmere";
    out["exportedAt"] = toJson(localStamp(exportedAt));
    out["list"] = std::move(body);
    return out;
}

QString ShoppingListService::fileNameFor(const QString& format)
{
    if (format == u"md")
        return QStringLiteral("shopping_list.md");
    if (format == u"txt")
        return QStringLiteral("shopping_list.txt");
    // Any format but "md" and "txt" ends here, matching the last branch of shareAsFile. The two
    // must agree, or the file's ending would not fit its content.
    return QStringLiteral("shopping_list.json");
}

QCoro::Task<QString> ShoppingListService::exportAsText(QString listId) const
{
    // Called before the local variable named read is declared, since that name hides the method
    // from there on.
    auto reading = read(listId);
    const ListWithItems read = co_await std::move(reading);
    co_return textOf(read.list, read.items);
}

QCoro::Task<QString> ShoppingListService::exportAsMarkdown(QString listId) const
{
    auto reading = read(listId);
    const ListWithItems read = co_await std::move(reading);
    co_return markdownOf(read.list, read.items);
}

QCoro::Task<Json> ShoppingListService::exportAsJson(QString listId) const
{
    auto reading = read(listId);
    const ListWithItems read = co_await std::move(reading);
    co_return jsonOf(read.list, read.items, m_db.clock().nowLocal());
}

// shareSheet is a reference used after suspensions, so the caller has to keep it alive until the
// task is done.
QCoro::Task<ShareOutcome> ShoppingListService::shareAsFile(QString listId, QString format,
    const ShareSheetClient& shareSheet) const
{
    // The content is built before the folder is made, so a list that no longer exists throws
    // before anything reaches the disk.
    QByteArray bytes;
    if (format == u"md") {
        auto building = exportAsMarkdown(listId);
        bytes = (co_await std::move(building)).toUtf8();
    } else if (format == u"txt") {
        auto building = exportAsText(listId);
        bytes = (co_await std::move(building)).toUtf8();
    } else {
        auto building = exportAsJson(listId);
        bytes = writeJson(co_await std::move(building), JsonStyle::Indented);
    }
    // A folder of our own (0700), not fixed names in the shared temporary folder, where another
    // user could have put a link under that name first. Removed when this returns.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/quillmere-share-XXXXXX"));
    if (!folder.isValid())
        throw std::runtime_error("The export folder could not be made");
    const QString path = folder.filePath(fileNameFor(format));
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it under its final name in commit, so the path
    // can be shared only after that. A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(file.errorString().toStdString());
    // Awaited here rather than returned as a task, because the folder and the file in it are
    // deleted when this coroutine ends.
    auto sharing = shareSheet.shareFile(path, QStringLiteral("Shopping List"));
    const ShareOutcome outcome = co_await std::move(sharing);
    co_return outcome;
}

// Serves imports turned down before any write. The last field stays empty, whereas a failed write
// fills it with the exception.
ImportListResult ShoppingListService::failed(const QString& reason) const
{
    logLine(u"ShoppingImport", QStringLiteral("Refused: ") + reason);
    return ImportListResult{false, reason, {}, {}, {}};
}

QCoro::Task<ImportListResult> ShoppingListService::importFromJson(Json object) const
{
    if (!object.is_object() || jsonString(object, "type") != u"shopping_list")
        co_return failed(m_texts.shoppingImportWrongType());
    const Json* list = jsonMember(object, "list");
    if (!list || !list->is_object())
        co_return failed(m_texts.importFailed(m_texts.shoppingImportBadValue(QStringLiteral("list"))));
    const Json* items = jsonMember(*list, "items");
    if (!items || !items->is_array())
        co_return failed(m_texts.importFailed(m_texts.shoppingImportBadValue(QStringLiteral("items"))));
    // Tested before any row is built, so an oversized list is turned down without reading its
    // items.
    if (qsizetype(items->size()) > kMaxImportItems)
        co_return failed(m_texts.importFailed(m_texts.shoppingImportTooManyItems()));

    // Unlike an item, a list without a usable name is not refused but gets the catalogue's title.
    // "Weekend" comes in as "Weekend (imported)".
    const JsonField<QString> givenName = readJsonText(*list, "name");
    const QString name = givenName.isPresent() ? givenName.value + QStringLiteral(" (imported)")
                                               : m_texts.shoppingImportedList();
    // The file carries no ids, so importing it twice is meant to give two lists. Item ids add the
    // position to this one: the third item's ends in "_item_2".
    const QString listId = m_db.idStamps().nextId(QStringLiteral("imported_"));
    // Every element is read before anything is written: one bad member writes nothing.
    QList<ShoppingListItemsCompanion> rows;
    rows.reserve(qsizetype(items->size()));
    for (qsizetype i = 0; i < qsizetype(items->size()); ++i) {
        ReadItem read = readItem((*items)[size_t(i)], listId + QStringLiteral("_item_") + QString::number(i), listId);
        if (!read.wrongMember.isEmpty())
            co_return failed(m_texts.importFailed(m_texts.shoppingImportBadValue(read.wrongMember)));
        rows.append(std::move(read.row));
    }

    // Keeps the exception beyond the handler, because its message goes to the log and the
    // exception itself into the result. The user's text gives only the general error.
    std::exception_ptr failure;
    try {
        // The lambda holds its own copies and so does not depend on this coroutine's frame. They
        // are not moved in, as the name and the row count are needed for the result.
        auto writing = m_db.run([listId, name, rows](SqliteConnection& c) {
            // The list and its rows share one transaction, so an item that fails does not leave a
            // half-filled list. The list goes in first because the rows carry its id.
            c.runInTransaction([&] {
                ShoppingDao::insertListOn(c, ShoppingListsCompanion::insert(listId, name));
                for (const ShoppingListItemsCompanion& row : rows)
                    ShoppingDao::insertItemOn(c, row);
            });
        });
        co_await std::move(writing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const QString text = exceptionMessage(failure);
        logLine(u"ShoppingImport", QStringLiteral("Writing failed: ") + text);
        co_return ImportListResult{false, m_texts.importFailed(m_texts.errorGeneric()), {}, {}, failure};
    }
    co_return ImportListResult{true, m_texts.shoppingImportedCount(qint64(rows.size())), listId, name, {}};
}

QCoro::Task<ImportListResult> ShoppingListService::importFromFile(QString path) const
{
    // Turns down a large file before reading it. QFileInfo reports size 0 for a file that does not
    // exist, so that case passes here and is left to the read below, which gets the same limit.
    if (QFileInfo(path).size() > kMaxImportBytes)
        co_return failed(m_texts.importFailed(m_texts.shoppingImportTooLarge()));
    auto reading = runOnWorker([path] { return PickedFile::read(path, kMaxImportBytes); });
    const PickedFileBytes file = co_await std::move(reading);
    if (!file.ok())
        co_return failed(m_texts.importFailed(file.error));
    // The lambda owns a QByteArray sharing the same data, which keeps the view valid while the
    // worker parses and costs no deep copy.
    auto parsing = runOnWorker([bytes = file.bytes] { return parseJson(QByteArrayView(bytes)); });
    JsonParseResult parsed = co_await std::move(parsing);
    if (!parsed.ok())
        co_return failed(m_texts.importFailed(m_texts.shoppingImportNotJson()));
    if (!parsed.value.is_object())
        co_return failed(m_texts.importFailed(m_texts.shoppingImportWrongType()));
    auto importing = importFromJson(std::move(parsed.value));
    co_return co_await std::move(importing);
}

} // namespace quillmere
