#pragma once

#include "database/schema_rows.h"

#include <QList>

namespace quillmere {

struct JumpBackInEntry {
    bool pinned = false;
    Recipe recipe;
};

// The "Jump back in" list of a cookbook: its pinned recipes first, then the recently opened
// ones, each recipe once (as pinned when it is both). Either half is left out when its switch
// is off. Pure; any thread.
QList<JumpBackInEntry> mergeJumpBackIn(const QList<Recipe>& pinned, const QList<Recipe>& recent, bool showPinned,
    bool showHistory);

} // namespace quillmere
