#pragma once

#include "database/schema_rows.h"
#include "services/share/share_envelope.h"
#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <exception>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;
class ImageService;

// Where a shared recipe goes: the one cookbook there is, the seeded "starter" when there is
// none, or the user's choice when there are more.
struct SharedCookbookChoice {
    enum class Kind { ask, cookbook };
    Kind kind = Kind::cookbook;
    QString cookbookId;
};

struct [[nodiscard]] SharedRecipeSave {
    std::optional<QString> recipeId; // the main recipe's new id when saved
    QStringList savedIds;            // the main recipe, then each sub-recipe
    QString title;                   // the main recipe's title as the toasts show it ("" when absent)
    int missingPictures = 0;         // pictures that could not be fetched and were left out
    QString error;                   // empty when saved; for the log
    // The failed write's exception, for the screen to tell in the user's words; none when the
    // snapshot itself could not be read.
    std::exception_ptr failure;

    bool ok() const { return error.isEmpty(); }
};

struct [[nodiscard]] SharedListCopy {
    std::optional<QString> listId;
    QString error; // as SharedRecipeSave's
    std::exception_ptr failure;

    bool ok() const { return error.isEmpty(); }
};

// Copies shared content into the local library under new ids: a shared recipe with the
// sub-recipes of its snapshot (their pictures fetched first, one at a time, then every recipe,
// row and link in one transaction, so a failure leaves nothing and a retry makes no copy
// twice), and a one-time copy of a shopping list in one transaction. Nothing throws: a snapshot
// field of the wrong kind or a failing write comes back as the error text (and a failing
// write's exception). A plain value over
// the context's database and image service, which must outlive each call. UI thread (the rows
// are written on the database worker).
class SharedContentSaver {
public:
    static inline const QString kStarterCookbookId = QStringLiteral("starter");
    static inline const QString kStarterCookbookName = QStringLiteral("My Recipes");

    // `apiBaseUrl` is where the share's pictures are fetched from; `untitled` names a recipe
    // that came without a title.
    SharedContentSaver(AppDatabase& database, ImageService& images, QUrl apiBaseUrl, QString untitled);

    // By the cookbooks as the library lists them (name order).
    static SharedCookbookChoice chooseCookbook(const QList<Cookbook>& cookbooks);

    // Saves a recipe snapshot of the share `code` and its "linkedRecipes" into the cookbook,
    // then re-makes its links by ingredient name. Saving into "starter" makes that cookbook
    // again when it is gone.
    QCoro::Task<SharedRecipeSave> saveRecipe(Json recipe, QString cookbookId, QString code) const;
    // The envelope's list and its top-level items as a new list.
    QCoro::Task<SharedListCopy> copyList(ShareEnvelope envelope) const;

private:
    AppDatabase& m_database;
    ImageService& m_images;
    QUrl m_apiBaseUrl;
    QString m_untitled;
};

} // namespace quillmere
