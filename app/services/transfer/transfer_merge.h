#pragma once

#include <QString>
#include <QStringList>

namespace quillmere {

class SqliteConnection;
struct TransferMergePlan;

// What a merge wrote: the rows of the counted kinds (cookbooks, taxonomy, tags, shopping
// categories, recipes, meal plans, lists and items; children are not counted) and the cover
// files it saved.
struct [[nodiscard]] TransferMergeOutcome {
    int written = 0;
    QStringList pictureFiles;
};

// Writes a claimed library into this one, in one transaction: a half-written library with a
// used-up code could not be claimed again. It only adds. A recipe whose id is here already
// (trash included) is left as it is, with its children; a new recipe's ingredient or step whose
// id is taken gets the recipe id, "_" and its own id, and its links follow. Every other row goes
// in only when its id is new here, because every installation seeds the same built-in ids
// ("starter", "list_default", the built-in tags) and the user's own rows must win. Covers are
// saved under images/transferred, named by the recipe id when that makes a safe file name, else
// by a UUID; they are removed again when the transaction fails. A plain class; runs on the
// database worker.
class TransferMerge {
public:
    explicit TransferMerge(QString documentsFolder);

    // The folder covers are saved in.
    QString picturesFolder() const;

    TransferMergeOutcome apply(SqliteConnection& connection, const TransferMergePlan& plan) const;

private:
    QString m_documentsFolder;
};

} // namespace quillmere
