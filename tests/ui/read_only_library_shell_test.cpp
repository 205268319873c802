// The running shell over a library it may not write: home shows the recipes, a notice above the
// page says changes cannot be saved, and a change the user tries fails in the catalogue's words.
#include <gtest/gtest.h>

#include "screens/home/home_fixture.h"
#include "support/param_name.h"
#include "support/root_file_override_off.h"
#include "support/write_protected.h"
#include "router/route_table.h"
#include "ui/screens/home/home_recipe_row.h"
#include "ui/screens/recipe/recipe_info_block.h"
#include "ui/screens/recipe/recipe_screen.h"
#include "ui/widgets/notice_box.h"
#include "ui/widgets/recipe_cards/recipe_card_grid.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <optional>

namespace quillmere::test {
namespace {

struct LockedShellCase {
    const char* name;
    bool folder; // the folder is locked rather than the file
    const char* notice;
    const char* refusal;
};

class ReadOnlyLibraryShell : public HomeTest, public testing::WithParamInterface<LockedShellCase> {
protected:
    void makeContext() override
    {
        const QString path = m_dir.filePath(QStringLiteral("quillmere.sqlite"));
        {
            TestDatabase made(path);
            RecipeDao recipes = made.db().recipeDao();
            await(recipes.insertRecipe(RecipesCompanion::insert(QStringLiteral("Bread"), QStringLiteral("starter"),
                QStringLiteral("Bread"))));
            await(recipes.toggleFavorite(QStringLiteral("Bread"), true));
        }
        HomeTest::makeContext();
        m_locked.emplace(GetParam().folder ? m_dir.path() : path);
    }

    // Before SetUp, so the database worker the shell starts writes as an ordinary user would.
    RootFileOverrideOff m_plainUser;
    std::optional<WriteProtected> m_locked;
};

TEST_P(ReadOnlyLibraryShell, ShowsTheRecipesAndANoticeAndRefusesAChangePlainly)
{
    DesktopHome* home = openDesktop();
    ASSERT_NE(home, nullptr);
    HomeRecipeRow* favorites = home->favoritesRow();
    ASSERT_TRUE(waitUntil([&] { return favorites->cardsShown() == 1; }));

    NoticeBox* notice = m_shell->readOnlyNotice();
    ASSERT_TRUE(waitUntil([&] { return notice->isVisible(); }));
    EXPECT_EQ(notice->textLabel()->text(), QString::fromUtf8(GetParam().notice));
    // Above the page, not over it.
    EXPECT_EQ(notice->parentWidget(), m_shell->contentPane());
    EXPECT_LE(notice->geometry().bottom(), m_shell->page()->geometry().top());
    EXPECT_GT(notice->height(), 0);

    emit favorites->grid()->favoriteToggled(QStringLiteral("Bread"));
    ASSERT_TRUE(waitUntil([] { return AppSnackbar::current() != nullptr; }));
    EXPECT_EQ(AppSnackbar::current()->message(), QString::fromUtf8(GetParam().refusal));
    settle();
    EXPECT_EQ(favorites->cardsShown(), 1);
}

// Opening marks a recipe viewed, which is left out; the favourite button is the user's change.
TEST_P(ReadOnlyLibraryShell, ARecipeOpensAndItsFavouriteButtonRefusesPlainly)
{
    go(routeLocation(Route::Recipe, {QStringLiteral("Bread")}));
    auto* screen = qobject_cast<RecipeScreen*>(m_routerView->currentPage());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->shown() == RecipeScreen::Shown::recipe; }));
    EXPECT_TRUE(screen->content()->recipe.isFavorite);

    QTest::mouseClick(screen->infoBlock()->favoriteButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return AppSnackbar::current() != nullptr; }));
    EXPECT_EQ(AppSnackbar::current()->message(), QString::fromUtf8(GetParam().refusal));
    EXPECT_TRUE(screen->content()->recipe.isFavorite);
}

INSTANTIATE_TEST_SUITE_P(Locked, ReadOnlyLibraryShell,
    testing::Values(
        LockedShellCase{"AWriteProtectedFile", false,
            "Your library is read-only: you can read your recipes, but changes can't be saved.",
            "Your library can't be changed because its file is read-only."},
        LockedShellCase{"AFolderThatTakesNoJournal", true,
            "Your library's folder is read-only: you can read your recipes, but changes can't be saved.",
            "Your library can't be changed because its folder is read-only."}),
    ParamName());

class WritableLibraryShell : public HomeTest {};

TEST_F(WritableLibraryShell, ShowsNoNotice)
{
    ASSERT_NE(openDesktop(), nullptr);
    settle();
    EXPECT_TRUE(m_shell->readOnlyNotice()->isHidden());
    EXPECT_EQ(m_shell->page()->geometry().top(), 0);
}

} // namespace
} // namespace quillmere::test
