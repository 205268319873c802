#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

class QWidget;

namespace quillmere {

// The three choices before a publication is saved into the library, each an adaptive sheet
// that answers none when it is closed without a choice. GUI thread.

enum class CommunityDownloadDestination { newCookbook, existingCookbook };

// "Download Options" (everything) or "Save N Recipes" (a choice): a new cookbook named after
// the publication, or one of the user's.
QCoro::Task<std::optional<CommunityDownloadDestination>> askCommunityDownloadDestination(QWidget* context,
    QString publicationTitle, int count, bool chosen);
// One row per cookbook; with none, the sentence that a new cookbook will be made, and no row.
QCoro::Task<std::optional<QString>> askCommunityCookbook(QWidget* context, QList<Cookbook> cookbooks);
// With the pictures (true) or text only (false).
QCoro::Task<std::optional<bool>> askCommunityImageChoice(QWidget* context, QString sizeLabel, int imageCount);

} // namespace quillmere
