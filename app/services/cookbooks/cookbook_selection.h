#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

// The cookbook to select once `removedId` is gone: the first other cookbook of the list (which
// is in name order), or none when no other is left. Shared by every screen that deletes a
// cookbook, so none falls back to a "starter" that may not exist. Pure; any thread.
std::optional<QString> cookbookAfterRemoving(const QList<Cookbook>& byName, const QString& removedId);

} // namespace quillmere
