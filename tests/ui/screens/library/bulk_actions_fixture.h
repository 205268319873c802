#pragma once

// The bulk actions over the recipe list's library file, in the whole shell: a host that records
// every question and toast and answers as the test scripts it (for the members of screens whose
// bars are wired elsewhere), and helpers to read rows back in plain SQL.
#include "recipe_list_fixture.h"

#include "../../shell_fixture.h"

#include "database/cookbook_dao.h"
#include "l10n/app_localizations.h"
#include "services/collab/collab_service.h"
#include "ui/screens/library/bulk_recipe_actions.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/app_snackbar.h"

#include <QStringList>

#include <sqlite3.h>

#include <functional>
#include <optional>

namespace quillmere::test {

// How the recording host answers.
struct BulkScript {
    std::optional<QString> cookbook = QStringLiteral("bakery");
    std::optional<QString> taxonomy = QStringLiteral("pasta");
    bool confirm = true;
    // The sub-recipe sheet: by default it answers what it is given, as shown.
    std::function<std::optional<BulkSubRecipeAnswer>(const QStringList&)> subRecipes = [](const QStringList& ids) {
        return std::optional(BulkSubRecipeAnswer{ids, true});
    };
    // The cookbooks the screen knows; none: the context's, read from the file.
    std::optional<QList<Cookbook>> cookbooks;
    // The screen goes once the first question was answered, or as soon as a loading toast shows.
    bool goneAfterQuestion = false;
    bool goneAtLoading = false;
};

// What the recording host saw, each question as one line ("cookbook <title>", "taxonomy <title>
// draggable|plain", "delete <title> danger|red", "sheet <action>"), each toast as "<kind> <text>"
// ("undo <text>" for one that offers Undo).
struct BulkRecord {
    QStringList questions;
    QStringList toasts;
    QList<BulkCookbookQuestion> cookbookQuestions;
    QList<BulkTaxonomyQuestion> taxonomyQuestions;
    int exits = 0;
    int invalidations = 0;
    int dismissals = 0;
    // The Undo of the last toast that offered one.
    std::function<void()> undo;
};

inline QString toastKindName(BulkToastKind kind)
{
    switch (kind) {
    case BulkToastKind::info: return QStringLiteral("info");
    case BulkToastKind::success: return QStringLiteral("success");
    case BulkToastKind::loading: return QStringLiteral("loading");
    }
    return {};
}

class BulkActionsTest : public ShellTest {
protected:
    void makeContext() override
    {
        m_context = makeTestContext(m_dir, kNowMs);
        registerScreens(m_pages, *m_context);
        fillLibrary(m_context->database());
    }

    void TearDown() override
    {
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    BulkActionHost recordingHost()
    {
        BulkActionHost host;
        host.l10n = AppLocalizations::of(m_window.get());
        host.isShown = [this] { return m_shown; };
        host.selection = [this] { return m_selection; };
        host.shownResults = [this] { return m_results; };
        host.cookbooks = [this]() -> std::optional<QList<Cookbook>> {
            if (m_script.cookbooks)
                return m_script.cookbooks;
            return await(m_context->database().cookbookDao().getAllCookbooks());
        };
        host.askCookbook = [this](BulkCookbookQuestion question) -> QCoro::Task<std::optional<QString>> {
            m_record.questions << QStringLiteral("cookbook ") + question.title;
            m_record.cookbookQuestions << question;
            answered();
            co_return m_script.cookbook;
        };
        host.askTaxonomy = [this](BulkTaxonomyQuestion question) -> QCoro::Task<std::optional<QString>> {
            m_record.questions << QStringLiteral("taxonomy ") + question.title
                    + (question.draggable ? QStringLiteral(" draggable") : QStringLiteral(" plain"));
            m_record.taxonomyQuestions << question;
            answered();
            co_return m_script.taxonomy;
        };
        host.confirmDelete = [this](BulkDeleteQuestion question) -> QCoro::Task<bool> {
            m_record.questions << QStringLiteral("delete ") + question.title
                    + (question.themeDanger ? QStringLiteral(" danger") : QStringLiteral(" red"));
            answered();
            co_return m_script.confirm;
        };
        host.askSubRecipes = [this](SubRecipeAction action, QStringList ids)
            -> QCoro::Task<std::optional<BulkSubRecipeAnswer>> {
            m_record.questions << QStringLiteral("sheet %1").arg(int(action));
            answered();
            co_return m_script.subRecipes(ids);
        };
        host.toast = [this](BulkToastKind kind, QString message) {
            m_record.toasts << toastKindName(kind) + u' ' + message;
            if (kind == BulkToastKind::loading && m_script.goneAtLoading)
                m_shown = false;
        };
        host.undoableToast = [this](QString message, std::function<void()> undo) {
            m_record.toasts << QStringLiteral("undo ") + message;
            m_record.undo = std::move(undo);
        };
        host.dismissLoading = [this] { ++m_record.dismissals; };
        host.exitSelection = [this] { ++m_record.exits; };
        host.invalidateSearch = [this] { ++m_record.invalidations; };
        return host;
    }

    BulkActionOutcome runAction(BulkScreen screen, BulkAction action)
    {
        const BulkRecipeActions actions(screen, recordingHost(), m_context->database().database(),
            m_context->collab());
        return await(actions.run(action));
    }

    // A plain handle that waits out the app's worker rather than failing on its lock.
    RawSqlite& raw() const
    {
        if (!m_raw) {
            m_raw = std::make_unique<RawSqlite>(m_context->database().database().filePath());
            sqlite3_busy_timeout(m_raw->handle(), 5000);
        }
        return *m_raw;
    }
    QList<QVariantList> recipeRows() const
    {
        return raw().rows(QStringLiteral("SELECT * FROM recipes ORDER BY id"));
    }
    QString field(const QString& id, const QString& column) const
    {
        return raw().scalar(QStringLiteral("SELECT %1 FROM recipes WHERE id = '%2'").arg(column, id)).toString();
    }

    QStringList m_selection = {QStringLiteral("k_soup"), QStringLiteral("k_pie")};
    QList<BulkShownRecipe> m_results;
    bool m_shown = true;
    BulkScript m_script;
    BulkRecord m_record;
    mutable std::unique_ptr<RawSqlite> m_raw;

private:
    void answered()
    {
        if (m_script.goneAfterQuestion)
            m_shown = false;
    }
};

} // namespace quillmere::test
