/*
 * Sets up a database, a fake-backed account and the image and family services for one test, then
 * fills the library through small helpers. Each helper waits for its database work to finish, so
 * rows can be read as soon as it returns. Signing in is a separate step that a test takes when it
 * needs a session.
 */
#include "support/share_harness.h"

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "support/await_task.h"
#include "support/image_bytes.h"

#include <QImage>

#include <stdexcept>

namespace quillmere::test {

// The image service is given members declared before it, so their order in the class matters. The
// lambda reads the token whenever it is called, so a later sign-in is picked up; it also holds
// this, which ties it to the harness's address.
ShareHarness::ShareHarness()
    : images(account.http, account.fake.baseUrl(), [this] { return account.auth->token(); }, documents.path(), files)
    , family(*account.auth, account.http)
{
    db.open();
}

void ShareHarness::signIn(const QString& userId)
{
    const AuthState state = await(account.auth->restoreFromTransfer(Secret(account.fake.mintToken(userId))));
    if (!state.isSignedIn())
        throw std::runtime_error("sign-in failed");
}

Recipe ShareHarness::addRecipe(const QString& id, const QString& title, const std::function<void(RecipesCompanion&)>& more)
{
    RecipesCompanion row = RecipesCompanion::insert(id, QStringLiteral("starter"), title);
    // Runs after the required fields are set, so it can override them; the id must stay, as the
    // row is read back by it below.
    if (more)
        more(row);
    static_cast<void>(await(db.db().insert(row)));
    // Read back rather than built from the companion, so the caller gets the row as the database
    // stored it.
    return *await(db.db().recipeDao().getRecipeById(id));
}

void ShareHarness::addIngredient(const QString& recipeId, const QString& id, qint64 sortOrder, const QString& name,
    const std::function<void(IngredientsCompanion&)>& more)
{
    IngredientsCompanion row = IngredientsCompanion::insert(id, recipeId, sortOrder, name);
    if (more)
        more(row);
    static_cast<void>(await(db.db().insert(row)));
}

void ShareHarness::addStep(const QString& recipeId, const QString& id, qint64 sortOrder, const QString& instruction,
    const std::function<void(StepsCompanion&)>& more)
{
    StepsCompanion row = StepsCompanion::insert(id, recipeId, sortOrder, instruction);
    if (more)
        more(row);
    static_cast<void>(await(db.db().insert(row)));
}

void ShareHarness::link(const QString& sourceId, const QString& ingredientId, const QString& linkedId)
{
    await(db.db().recipeDao().addIngredientRecipeLink(sourceId, ingredientId, linkedId));
}

QString ShareHarness::photo(const QString& name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    return documents.write(name, encodedImage(image, "JPEG", 90));
}

} // namespace quillmere::test
