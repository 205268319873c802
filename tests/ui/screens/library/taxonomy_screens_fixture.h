/*
 * Gives the tests of the taxonomy screens a whole shell over a database file with two cookbooks,
 * the kitchen being the selected one. A test first writes recipes and custom entries with the add
 * helpers or fillValues, then calls open to resize the window, navigate and get the page as its
 * own type. The helpers wait for each insert, so the rows are stored before the next step.
 * Everything goes through the one context made in makeContext.
 */
#pragma once

// The course and category browser and the triage list in the whole shell over a real library
// file: two cookbooks, recipes with the stored course and category values the screens read
// in different ways, and custom entries of the kitchen in two letter cases.
#include "../../shell_fixture.h"

#include "database/cookbook_dao.h"
#include "database/custom_taxonomy_dao.h"
#include "database/recipe_dao.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "support/await_task.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/app_snackbar.h"

#include <optional>

namespace quillmere::test {

class TaxonomyScreensTest : public ShellTest {
protected:
    void makeContext() override
    {
        m_context = makeTestContext(m_dir, kNowMs);
        registerScreens(m_pages, *m_context);
        // The cookbooks are stored before one is selected and before any recipe names them as its
        // owner.
        for (const char* id : {"kitchen", "bakery"})
            await(db().cookbookDao().insertCookbook(
                CookbooksCompanion::insert(QString::fromLatin1(id), QStringLiteral("Cookbook ") + id)));
        m_context->cookbooks().selectedCookbookId().set(QStringLiteral("kitchen"));
    }

    void TearDown() override
    {
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    DatabaseProviders& db() { return m_context->database(); }

    // An absent course or category is nullopt, while QString() stores a present but empty value.
    // The screens have to cope with both, so the two are kept apart here.
    void add(const QString& id, std::optional<QString> course, std::optional<QString> category,
        const QString& cookbook = QStringLiteral("kitchen"))
    {
        auto row = RecipesCompanion::insert(id, cookbook, QStringLiteral("Recipe ") + id);
        row.courseId = std::move(course);
        row.categoryId = std::move(category);
        await(db().recipeDao().insertRecipe(row));
    }

    void addCustomCourse(const QString& id, const QString& name, const QString& cookbook = QStringLiteral("kitchen"))
    {
        auto row = CustomCoursesCompanion::insert(id, cookbook, name);
        row.emoji = QStringLiteral("🥄");
        await(db().customTaxonomyDao().insertEntry<TaxonomyKind::Course>(row));
    }

    void addCustomCategory(const QString& id, const QString& name, const QString& cookbook = QStringLiteral("kitchen"))
    {
        auto row = CustomCategoriesCompanion::insert(id, cookbook, name);
        row.emoji = QStringLiteral("✨");
        await(db().customTaxonomyDao().insertEntry<TaxonomyKind::Category>(row));
    }

    // The stored values of the tables: what each rule makes of them is in the tests.
    void fillValues()
    {
        addCustomCourse(QStringLiteral("course_Brunch2"), QStringLiteral("Late Brunch"));
        addCustomCategory(QStringLiteral("cat_Zest"), QStringLiteral("Zesty"));
        add(QStringLiteral("a_two"), QStringLiteral("main"), QStringLiteral("soup,pasta"));
        // An empty part between two commas, to see that a gap does not spoil the known parts
        // around it.
        add(QStringLiteral("b_gap"), QStringLiteral("dessert"), QStringLiteral("soup,,pasta"));
        add(QStringLiteral("c_space"), std::nullopt, QStringLiteral(" pasta"));
        // A display name in place of an id. The next row has the same name in lower case.
        add(QStringLiteral("d_name"), QStringLiteral("Main Dish"), std::nullopt);
        add(QStringLiteral("e_lower"), QStringLiteral("main dish"), QStringLiteral("dessert,,xyz"));
        add(QStringLiteral("f_commas"), QString(), QStringLiteral(",,"));
        add(QStringLiteral("g_empty"), std::nullopt, QString());
        add(QStringLiteral("h_custom"), QStringLiteral("course_Brunch2"), QStringLiteral("cat_Zest"));
        // Differs from the custom id course_Brunch2 only in the case of one letter. l_catcase does
        // the same for the category.
        add(QStringLiteral("i_case"), QStringLiteral("course_brunch2"), QStringLiteral("pasta"));
        add(QStringLiteral("j_unknown"), QStringLiteral("lunch"), std::nullopt);
        add(QStringLiteral("l_catcase"), std::nullopt, QStringLiteral("cat_zest"));
        // Has neither value but belongs to the bakery, so it must stay out of every kitchen list.
        add(QStringLiteral("k_bakery"), std::nullopt, std::nullopt, QStringLiteral("bakery"));
    }

    template <typename Screen>
    Screen* open(const QString& location, int width = 1280, bool push = false)
    {
        m_window->resize(width, 860);
        settle();
        if (push)
            m_router.push(location);
        else
            m_router.go(location);
        settle();
        auto* screen = qobject_cast<Screen*>(m_routerView->currentPage());
        // A page of another type is reported with its location and returned as null, so callers
        // check before use.
        EXPECT_NE(screen, nullptr) << location.toStdString();
        return screen;
    }
};

} // namespace quillmere::test
