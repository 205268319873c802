/*
 * Extends the account shell fixture with what share tests look at: the clipboard, the toast, the
 * recorded share calls and rows in the database. SetUp puts a handler on the share sheet's channel
 * that records a call first, then hands files to m_files and the rest to the desktop handler. The
 * row helpers wait for their database task to end, so a test can read a row right after writing
 * it.
 */
#pragma once

#include "../../account_shell_fixture.h"

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "platform/plugin_registry.h"
#include "providers/auth_notifier.h"
#include "providers/database_providers.h"
#include "support/await_task.h"
#include "ui/platform_plugins/share_sheet_plugin.h"
#include "ui/widgets/app_snackbar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace quillmere::test {

// The shell over the fake service with the share sheet's channel recorded: texts go to the
// clipboard as on this desktop, files to the path the test's "user" picks in the save dialog.
// Rows are written straight through the typed layer.
class ShareUiTest : public AccountShellTest {
protected:
    struct ShareCall {
        QString method;
        QVariantMap arguments;
    };

    void SetUp() override
    {
        AccountShellTest::SetUp();
        // A known text tells a copy from no copy: if it is still "before", nothing reached the
        // clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        m_account.plugins.ensureChannel(QString::fromLatin1(ShareSheetPlugin::kChannel))
            .setHandler([this](const QString& method, const QVariant& arguments) {
                m_shareCalls.append({method, arguments.toMap()});
                // Files go to the fixture's own plugin, so its picker answers in place of a real
                // dialog.
                if (method == QLatin1String("shareFile"))
                    return m_files.shareFile(arguments);
                return handleShareSheet(method, arguments);
            });
    }

    QString toast() const { return AppSnackbar::current() ? AppSnackbar::current()->message() : QString(); }
    QString clipboard() const { return QGuiApplication::clipboard()->text(); }

    // The ASSERT returns from this helper alone; the calling test goes on with the failure
    // recorded.
    void signIn(const QString& userId = QStringLiteral("u1"))
    {
        const bool signedIn = await(m_context->auth().restoreFromTransfer(Secret(m_account.fake.mintToken(userId))));
        ASSERT_TRUE(signedIn);
    }

    AppDatabase& database() { return m_context->database().database(); }

    // The callback runs between filling the required columns and the insert, so it can still
    // change the row. The result is read back from the database, and dereferencing it relies on
    // the insert having worked.
    Recipe addRecipe(const QString& id, const QString& title, const std::function<void(RecipesCompanion&)>& more = {},
        const QString& cookbookId = QStringLiteral("starter"))
    {
        RecipesCompanion row = RecipesCompanion::insert(id, cookbookId, title);
        if (more)
            more(row);
        static_cast<void>(await(database().insert(row)));
        return *await(m_context->database().recipeDao().getRecipeById(id));
    }
    void addIngredient(const QString& recipeId, const QString& id, qint64 sortOrder, const QString& name,
        const std::function<void(IngredientsCompanion&)>& more = {})
    {
        IngredientsCompanion row = IngredientsCompanion::insert(id, recipeId, sortOrder, name);
        if (more)
            more(row);
        static_cast<void>(await(database().insert(row)));
    }
    void addStep(const QString& recipeId, const QString& id, qint64 sortOrder, const QString& instruction)
    {
        static_cast<void>(await(database().insert(StepsCompanion::insert(id, recipeId, sortOrder, instruction))));
    }
    void link(const QString& sourceId, const QString& ingredientId, const QString& linkedId)
    {
        await(m_context->database().recipeDao().addIngredientRecipeLink(sourceId, ingredientId, linkedId));
    }

    // What the save dialog answers; none is the user closing it.
    std::optional<QString> m_saveAnswer;
    // Filled before the answer is returned, so a cancelled save leaves its suggested name here
    // too.
    QStringList m_suggestedNames;
    ShareSheetPlugin m_files{[this](const QString& suggested, QWidget*) -> std::optional<QString> {
        m_suggestedNames.append(suggested);
        return m_saveAnswer;
    }};
    QList<ShareCall> m_shareCalls;
};

} // namespace quillmere::test
