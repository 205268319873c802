/*
 * Carries a planner test from an empty library to an open planner page. The zone is fixed first,
 * then the shell comes up on the context and pages that makeContext supplies. Tests store meals,
 * recipes or a view mode through that same context, and openPlanner then routes to the page that
 * reads them.
 */
#pragma once

#include "../../shell_fixture.h"

#include "database/meal_plan_dao.h"
#include "platform/preference_store.h"
#include "providers/database_providers.h"
#include "providers/planner_state.h"
#include "support/await_task.h"
#include "support/scoped_local_zone.h"
#include "support/wizard_library.h"
#include "ui/screens/planner/planner_screen.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/app_snackbar.h"

#include <QPushButton>

#include <optional>

namespace quillmere::test {

// The shell with the app's screens over a fresh library, in Berlin unless a test picks another
// zone, opened on the planner at a given window width. The clock stands at Monday 15 December
// 2025, 13:00 in Berlin.
class PlannerTest : public ShellTest {
protected:
    void SetUp() override
    {
        // Must come before the shell, so that whatever set-up works out in local time already uses
        // this zone. A subclass's zone() applies here because SetUp runs after construction.
        m_zone = std::make_unique<ScopedLocalZone>(zone());
        ShellTest::SetUp();
    }

    void TearDown() override
    {
        // The toast goes while the shell still stands, and the zone is restored last, so that the
        // shell's own teardown still runs in the test's zone.
        AppSnackbar::dismiss();
        settle();
        ShellTest::TearDown();
        m_zone.reset();
    }

    virtual const char* zone() const { return "Europe/Berlin"; }

    void makeContext() override
    {
        m_context = makeTestContext(m_dir, kNowMs);
        registerScreens(m_pages, *m_context);
    }

    // The first valid instant of the day in the current local zone, so not 00:00 where the clock
    // skips midnight.
    static QDateTime day(int y, int m, int d) { return QDate(y, m, d).startOfDay(); }

    PlannerState& state() { return m_context->planner(); }
    MealPlanDao& dao() { return m_context->database().mealPlanDao(); }

    PlannerScreen* openPlanner(int windowWidth = 1280, int windowHeight = 800)
    {
        m_window->resize(windowWidth, windowHeight);
        settle();
        // Going by way of another page makes the next step a real change of location even when the
        // planner is already shown, which tests that call this repeatedly rely on.
        m_router.go(QStringLiteral("/more"));
        settle();
        m_router.go(QStringLiteral("/planner"));
        settle();
        PlannerScreen* screen = planner();
        // An ASSERT cannot be used in a function that returns a value, so callers check the
        // pointer themselves.
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    PlannerScreen* planner() const { return qobject_cast<PlannerScreen*>(m_routerView->currentPage()); }

    void storeMode(const QString& name)
    {
        ASSERT_TRUE(m_context->preferences().write(PreferenceChange::set(QStringLiteral("plannerViewMode"), name)).ok);
    }

    std::optional<QString> storedMode() const
    {
        return m_context->preferences().readString(QStringLiteral("plannerViewMode")).value;
    }

    void addRecipe(const QString& id, const QString& title)
    {
        // Made on first use and then shared by the later recipes of the test.
        if (!m_library)
            m_library = std::make_unique<WizardLibrary>(m_context->database().database());
        m_library->addRecipe(id, title, {{"1", "cup", "flour"}});
    }

    void plan(const QString& id, const QDateTime& date, std::optional<QString> recipeId = {},
        const QString& type = QStringLiteral("Dinner"), std::optional<QDateTime> time = {},
        std::optional<QString> customMeal = {}, std::optional<QString> name = {})
    {
        MealPlansCompanion meal = MealPlansCompanion::insert(id, date);
        meal.recipeId = recipeId;
        meal.mealType = type;
        meal.time = time;
        meal.customMeal = customMeal;
        meal.name = name;
        await(dao().insertMealPlan(meal));
    }

    qint64 mealCount() const
    {
        return await(m_context->database().database().customSelect(QStringLiteral("SELECT id FROM meal_plans"))).size();
    }

    // Answers the open yes-or-no dialog.
    bool answer(bool yes)
    {
        const QString name = yes ? QStringLiteral("choiceDialogConfirm") : QStringLiteral("choiceDialogDecline");
        if (!waitUntil([&] { return m_window->findChild<QPushButton*>(name) != nullptr; }))
            return false;
        QPushButton* button = m_window->findChild<QPushButton*>(name);
        button->click();
        settle();
        return true;
    }

    QString toastText() const
    {
        SnackbarToast* toast = AppSnackbar::current();
        return toast ? toast->message() : QString();
    }

    std::unique_ptr<ScopedLocalZone> m_zone;
    std::unique_ptr<WizardLibrary> m_library;
};

} // namespace quillmere::test
