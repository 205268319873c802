#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

#include <qcoro/qcorotask.h>

class QWidget;

namespace quillmere {

// The three choices before a publication is saved into the library, each an adaptive sheet
// that answers none when it is closed without a choice. GUI thread.

enum class CommunityDownloadDestination { newCookbook, existingCookbook };

// One row of a community choice sheet and what choosing it answers.
struct CommunitySheetRow {
    QString icon;
    QString title;
    QString subtitle;
    QVariant answer;
    QString objectName;
};

// A sheet of a bold title, an optional muted note, its rows and, without rows, the `empty`
// sentence; answers the chosen row's value, or an empty value when closed otherwise. The
// report sheet of the publication page is one too.
QCoro::Task<QVariant> askCommunitySheetRows(QWidget* context, QString objectName, QString title, QString note,
    QList<CommunitySheetRow> rows, QString empty = {});

// "Download Options" (everything) or "Save N Recipes" (a choice): a new cookbook named after
// the publication, or one of the user's.
QCoro::Task<std::optional<CommunityDownloadDestination>> askCommunityDownloadDestination(QWidget* context,
    QString publicationTitle, int count, bool chosen);
// One row per cookbook; with none, the sentence that a new cookbook will be made, and no row.
QCoro::Task<std::optional<QString>> askCommunityCookbook(QWidget* context, QList<Cookbook> cookbooks);
// With the pictures (true) or text only (false).
QCoro::Task<std::optional<bool>> askCommunityImageChoice(QWidget* context, QString sizeLabel, int imageCount);

} // namespace quillmere
