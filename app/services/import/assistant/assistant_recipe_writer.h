#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "services/import/assistant/assistant_answer.h"

namespace quillmere {

class SqliteConnection;

// Writes a decoded assistant answer into the library: per recipe a row with its ingredient and
// step rows ("ai_" and a UUID; children named by the recipe id and their position), then the
// links of every linked set, resolved by exact title. Runs on the database worker inside the
// caller's transaction; a value of the wrong kind throws AssistantKindError, a refused write
// DatabaseError, and either rolls the whole answer back. Stateless.
class AssistantRecipeWriter {
public:
    // The new recipe ids in answer order.
    static QStringList writeOn(SqliteConnection& c, const AssistantAnswer& answer, const QString& cookbookId,
        const QDateTime& now);
};

} // namespace quillmere
