/*
 * Turns the constant rows into a hash from tag to AdditiveInfo and answers queries from it.
 * getAdditives() calls lookupAdditive() for each tag, which lowers the tag and searches the hash
 * that additiveTable() fills on the first call. Results are copies, so callers never hold
 * references into the shared table.
 */
#include "data/additives.h"

#include <QHash>

namespace quillmere {
namespace {

// Returns a reference to a function-local static, so the hash is shared by all callers and is not
// copied per lookup. It is const after construction, which lets readers use it without a lock.
const QHash<QString, AdditiveInfo>& additiveTable()
{
    // The lambda runs inside the initialiser, so the hash is filled before any caller can see it
    // and can still be declared const.
    static const QHash<QString, AdditiveInfo> table = [] {
        QHash<QString, AdditiveInfo> built;
        for (const auto& row : additiveRows()) {
            // The key is the tag exactly as the row spells it. The braces follow the member order
            // of AdditiveInfo (name, description, level), which differs from that of AdditiveRow,
            // where the level comes before the description.
            built.insert(QString::fromUtf16(row.tag),
                {QString::fromUtf16(row.name), QString::fromUtf16(row.description), row.level});
        }
        return built;
    }();
    return table;
}

} // namespace

std::optional<AdditiveInfo> lookupAdditive(const QString& tag)
{
    const auto& table = additiveTable();
    // Only a lowered copy is searched and the caller's string stays as it was. Nothing is trimmed,
    // so " en:e330" with a leading space misses; an empty tag misses too, as no row has one.
    const auto found = table.constFind(tag.toLower());
    if (found == table.cend())
        return std::nullopt;
    // Copies the entry out of the hash. The QStrings are implicitly shared, so the copy is cheap
    // and does not duplicate the text.
    return *found;
}

// Makes one hash lookup per tag, so the cost grows with the number of tags and not with the size
// of the table. An empty list, or one without a known tag, gives an empty result.
QList<std::pair<QString, AdditiveInfo>> getAdditives(const QStringList& tags)
{
    QList<std::pair<QString, AdditiveInfo>> found;
    for (const QString& tag : tags) {
        // The optional owns its own copy of the entry, so moving out of it leaves the table
        // untouched. The pair keeps the tag as the caller wrote it: "EN:E330" is returned as
        // "EN:E330" beside the Citric Acid entry, not in the lowered form used for the search.
        if (auto info = lookupAdditive(tag))
            found.append({tag, std::move(*info)});
    }
    return found;
}

} // namespace quillmere
