/*
 * Gives each cooking test a fixture that writes recipes straight into a temporary library, opens a
 * screen over it and drives time by hand. addRecipe fills the tables first, then open builds a
 * themed window, makes the screen as its child from services(), and returns once loading has
 * ended. The screen works on the fixture's own members, so a test can move database.clock(), fire
 * ticker or read haptics and watch the result. A countdown needs both halves: advance the clock,
 * then tick. Members are built in dependency order, and the window goes before what its screen
 * uses.
 */
#pragma once

// What the cooking mode tests share: a real library file with the recipe to cook, the font
// scale on a real preference file, recorded haptics, a hand-driven ticker on the database's
// manual clock, and the screen made inside a themed window.
#include "../../theme_fixture.h"
#include "database/recipe_dao.h"
#include "platform/haptics_recorder.h"
#include "platform/plugin_registry.h"
#include "platform/preference_store.h"
#include "providers/recipe_font_scale_notifier.h"
#include "support/await_task.h"
#include "support/manual_ticker.h"
#include "support/screenshot.h"
#include "support/test_database.h"
#include "support/themed_window.h"
#include "ui/screens/cooking/cooking_mode_screen.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace quillmere::test {

class CookingFixture : public ThemedTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, then a fixed light theme is applied, so a test does not
        // inherit the colours an earlier one chose.
        ThemedTest::SetUp();
        apply(AppColorTheme::quillmere, ThemeMode::light);
    }

    void TearDown() override
    {
        // Deletes the screen along with its parent window while the theme, the database and the
        // ticker still exist; the base tear-down must come after it.
        window.reset();
        ThemedTest::TearDown();
    }

    // A recipe: names with a leading '#' are headings (ingredients "i0".., steps "s0"..).
    void addRecipe(const QString& id, const QString& title, const std::vector<const char*>& ingredients,
        const std::vector<const char*>& steps, const std::optional<QString>& nutritionJson = std::nullopt)
    {
        // The recipe row goes through the DAO and is awaited, so it exists before the raw inserts
        // below refer to its id.
        await(recipes.insertRecipe(RecipesCompanion::insert(id, QStringLiteral("starter"), title)));
        RawSqlite sql = database.raw();
        // Makes an SQL string literal by doubling single quotes: cook's becomes 'cook''s'. The
        // text is taken by value because replace() edits it in place.
        const auto quoted = [](QString text) { return QLatin1Char('\'') + text.replace(u'\'', QStringLiteral("''")) + u'\''; };
        // Row ids come from the position in the vector, headings included: for "r1" they are
        // r1_i0, r1_i1 and so on, with sort_order equal to the same index.
        for (size_t i = 0; i < ingredients.size(); ++i) {
            QString line = QString::fromUtf8(ingredients[i]);
            const bool heading = line.startsWith(u'#');
            if (heading)
                line.remove(0, 1);
            // "2|cup|flour" gives amount, unit and name.
            const QStringList parts = line.split(u'|');
            // The name is the last part, so fewer parts also work: "flour" has neither amount nor
            // unit, and "2||large eggs" has amount 2 and a NULL unit because its middle part is
            // empty.
            const QString name = parts.last();
            const QString amount = parts.size() > 1 ? quoted(parts[0]) : QStringLiteral("NULL");
            const QString unit = parts.size() > 2 && !parts[1].isEmpty() ? quoted(parts[1]) : QStringLiteral("NULL");
            // The seven values go to one arg() call, which substitutes in a single pass; chained
            // calls would treat a "%1" inside a name as another placeholder.
            sql.exec(QStringLiteral("INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name, notes) "
                                    "VALUES (%1, %2, %3, %4, %5, %6, %7)")
                         .arg(quoted(id + QStringLiteral("_i%1").arg(i)), quoted(id), QString::number(i), amount, unit,
                             quoted(name), heading ? QStringLiteral("'__header__'") : QStringLiteral("NULL")));
        }
        // Headings use up an index here too, so with a heading first the first real step is stored
        // as _s1, not _s0.
        for (size_t i = 0; i < steps.size(); ++i) {
            QString text = QString::fromUtf8(steps[i]);
            const bool heading = text.startsWith(u'#');
            if (heading)
                text.remove(0, 1);
            sql.exec(QStringLiteral("INSERT INTO steps (id, recipe_id, sort_order, instruction, notes) "
                                    "VALUES (%1, %2, %3, %4, %5)")
                         .arg(quoted(id + QStringLiteral("_s%1").arg(i)), quoted(id), QString::number(i), quoted(text),
                             heading ? QStringLiteral("'__header__'") : QStringLiteral("NULL")));
        }
        // Stored as plain text without parsing, which lets a test plant malformed JSON.
        if (nutritionJson)
            sql.exec(QStringLiteral("UPDATE recipes SET nutrition_json = %1 WHERE id = %2").arg(quoted(*nutritionJson), quoted(id)));
    }

    CookingModeServices services()
    {
        // Each call to the factory wraps the fixture's one ticker, so the test keeps its handle on
        // the ticks whichever screen asked for them. The plugins pointer is read when services()
        // is called, so a test must set it beforehand.
        return {recipes, haptics, database.clock(), fontScale, plugins,
            [this] { return std::make_unique<BorrowedTicker>(ticker); }, notificationsService};
    }

    // Opens cooking mode in a window of that size and waits until its rows are read.
    CookingModeScreen* open(const QString& id, double scale = 1.0, QSize size = {1000, 760},
        Brightness brightness = Brightness::light, UnitConversion conversion = UnitConversion::none)
    {
        // Assigning the new window deletes the previous one with any screen still in it, so
        // pointers from an earlier open() are dead after this.
        window = themedWindow(size, brightness);
        auto* screen = new CookingModeScreen(services(), id, scale, conversion, window.get());
        screen->setGeometry(window->rect());
        // The spy is attached before show() and the body is checked before waiting: if the read
        // has already ended, no second signal would come and wait() would run into its five-second
        // limit.
        QSignalSpy loaded(screen, &CookingModeScreen::loadFinished);
        screen->show();
        if (screen->body() == CookingModeScreen::Body::loading)
            EXPECT_TRUE(loaded.wait(5000));
        QCoreApplication::processEvents();
        return screen;
    }

    // Lays out what changed before the window is drawn to a file.
    void shoot(const QString& name)
    {
        // Handling events can post new layout requests, so those are delivered explicitly and the
        // resulting events handled before the picture is taken.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        saveScreenshot(window.get(), name);
    }

    void tick(int times)
    {
        // The manual clock stays where it is; a test that wants time to pass advances it
        // separately.
        for (int i = 0; i < times; ++i)
            ticker.tick();
    }

    // Declaration order matters from here on: the DAO and the preference file are built from the
    // database helper, and the font scale from the preferences. Destruction runs the other way
    // round.
    TestDatabase database;
    RecipeDao recipes{database.db()};
    PreferenceStore preferences{database.dir().filePath(QStringLiteral("preferences.ini"))};
    RecipeFontScaleNotifier fontScale{preferences};
    HapticsRecorder haptics;
    ManualTicker ticker;
    // Null unless a test supplies a registry. One that points it at a local registry has to reset
    // it before that local goes out of scope.
    const PluginRegistry* plugins = nullptr;
    QString notificationsService = QStringLiteral("org.quillmere.test.NoNotifications");
    std::unique_ptr<QWidget> window;
};

} // namespace quillmere::test
