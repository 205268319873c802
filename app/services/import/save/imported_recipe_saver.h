#pragma once

#include "l10n/app_localizations.h"
#include "models/imported_recipe.h"
#include "services/import/save/imported_picture_store.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;

// Where a save stands, as the preview's overlay shows it: a share from 0 to 1 and a status text,
// empty until the first step ends (the overlay then shows the percentage).
struct ImportSaveProgress {
    double progress = 0;
    QString status;

    bool operator==(const ImportSaveProgress&) const = default;
};

// A recipe that was not saved.
struct ImportSaveFailure {
    QString title;
    // The error's text cut by sanitizeError, for the log and tests; it may hold SQL.
    QString error;
    // The exception behind it, for the screen to tell in the user's words.
    std::exception_ptr cause;
};

// How a save ended.
struct ImportSaveOutcome {
    int savedCount = 0;
    std::optional<QString> lastSavedId;
    // One per recipe that was not saved, in order.
    QList<ImportSaveFailure> failures;
    // The titles of the recipes saved without their picture.
    QStringList pictureFailures;

    // " (2 images failed to download)" in the catalogue's language, or empty.
    QString pictureNote(const AppLocalizations& l10n) const;
};

// Turns the records the user chose in the import preview into recipes of one cookbook: first every
// picture as a local file, five records at a time, then each recipe with its ingredient and step
// rows in one transaction of its own, so a failing recipe leaves nothing behind and the others are
// saved. A course or category id that names neither a built-in entry nor a custom row is stored as
// none; a course "soup", "salad" or "bread" becomes that category when there is none. Section
// headings are written as header rows. Every failure keeps its exception and has one text form
// for the log ("SqliteException(code): ...", "FormatException: ...", "Exception: ...") that
// sanitizeError cuts. Reports progress as
// values through a callback, its status texts from the catalogue it holds. A plain value over the
// context's database, HTTP client and file cache; it must outlive each `save`. UI thread (the
// ingredient lines are read and the rows written on the database worker).
class ImportedRecipeSaver final {
public:
    using ProgressSink = std::function<void(const ImportSaveProgress&)>;
    static constexpr int kPictureBatch = 5;
    static constexpr qsizetype kErrorLimit = 120;

    ImportedRecipeSaver(AppDatabase& database, ImportedPictureStore pictures,
        std::shared_ptr<const AppLocalizations> l10n);

    // Saves `selected` in order; `progress` (may be empty) hears after each picture batch and
    // each recipe. Nothing throws.
    QCoro::Task<ImportSaveOutcome> save(QList<ImportedRecipe> selected, QString cookbookId,
        ProgressSink progress) const;

    // The error cut to start at its first known marker and to at most 120 characters.
    static QString sanitizeError(const QString& error);

private:
    QCoro::Task<std::optional<QString>> storePicture(ImportedRecipe record) const;

    AppDatabase& m_database;
    ImportedPictureStore m_pictures;
    std::shared_ptr<const AppLocalizations> m_l10n;
};

} // namespace quillmere
