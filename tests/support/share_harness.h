#pragma once

#include "database/schema_rows.h"
#include "services/family/family_service.h"
#include "services/images/file_exists_cache.h"
#include "services/images/image_service.h"
#include "support/account_harness.h"
#include "support/temp_dir.h"
#include "support/test_database.h"

#include <QString>

#include <functional>
#include <optional>

namespace quillmere::test {

// A library and the share side of the app over a FakeServiceServer: the database, the REST
// client, the image service on the fake's address with the session's token, and the family
// client. Rows are written straight through the typed layer. One test owns it; UI thread.
class ShareHarness {
public:
    ShareHarness();

    void signIn(const QString& userId = QStringLiteral("u1"));

    // A recipe in "starter" with just a title unless the row says more.
    Recipe addRecipe(const QString& id, const QString& title, const std::function<void(RecipesCompanion&)>& more = {});
    void addIngredient(const QString& recipeId, const QString& id, qint64 sortOrder, const QString& name,
        const std::function<void(IngredientsCompanion&)>& more = {});
    void addStep(const QString& recipeId, const QString& id, qint64 sortOrder, const QString& instruction,
        const std::function<void(StepsCompanion&)>& more = {});
    void link(const QString& sourceId, const QString& ingredientId, const QString& linkedId);
    // A JPEG file under the documents folder; gives its path.
    QString photo(const QString& name, int width = 40, int height = 30);

    TestDatabase db;
    AccountHarness account;
    TempDir documents;
    FileExistsCache files;
    ImageService images;
    FamilyService family;
};

} // namespace quillmere::test
