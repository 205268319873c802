// The licence page pushed from the About page: its heading, every component, a notice opened as
// selectable plain text and back to the list; its model under Qt's model tester.
#include "../../account_shell_fixture.h"

#include "router/route_table.h"
#include "ui/screens/settings/about_link_row.h"
#include "ui/screens/settings/about_screen.h"
#include "ui/screens/settings/licence_list_model.h"
#include "ui/screens/settings/licence_page.h"

#include <QAbstractItemModelTester>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace licence_page_test {

// Reaches the licence page as a user does, through the link on the About page, so the tests cover
// that link as well.
class LicencePageTest : public AccountShellTest {
protected:
    // Returns null when About does not open or no licence page is showing. Callers must assert the
    // result before using it.
    LicencePage* openLicences()
    {
        auto* about = open<AboutScreen>(routeLocation(Route::About), 700);
        if (!about)
            return nullptr;
        about->row(AboutScreen::Link::licences)->click();
        settle();
        // The search covers the whole window and can also find a page that is hidden, so only a
        // visible one counts.
        for (LicencePage* page : m_window->findChildren<LicencePage*>()) {
            if (page->isVisible())
                return page;
        }
        return nullptr;
    }
};

TEST_F(LicencePageTest, ListsEveryComponentAndOpensItsNoticeAsPlainText)
{
    LicencePage* page = openLicences();
    ASSERT_NE(page, nullptr);
    ASSERT_GE(page->model()->rowCount(), 20);
    // Rows and model entries go by the same index. The SQLite index found in the model below is
    // used to pick the row to click.
    ASSERT_EQ(int(page->rows().size()), page->model()->rowCount());
    EXPECT_NE(page->findChild<QLabel*>(QStringLiteral("licenceIcon")), nullptr);
    int sqlite = -1;
    for (int row = 0; row < page->model()->rowCount(); ++row) {
        if (page->model()->component(row).name == u"SQLite")
            sqlite = row;
    }
    ASSERT_GE(sqlite, 0);
    // The subtitle joins the version and the licence name, while the notice opens with the package
    // name and version.
    EXPECT_EQ(page->rows()[size_t(sqlite)]->subtitle(), QStringLiteral("3.40.1 · Public domain"));
    page->rows()[size_t(sqlite)]->click();
    settle();
    QPlainTextEdit* notice = page->shownNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isReadOnly());
    EXPECT_TRUE(notice->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(notice->toPlainText().startsWith(QStringLiteral("libsqlite3-0 3.40.1")));
    // Back shows the list again; a second back leaves the page for About.
    page->goBack();
    settle();
    EXPECT_EQ(page->shownNotice(), nullptr);
    page->goBack();
    settle();
    EXPECT_NE(m_window->findChild<AboutScreen*>(), nullptr);
}

TEST(LicenceListModelTest, PassesQtsModelTester)
{
    LicenceListModel model({{"zlib", "1.2.13", "Zlib", "text"}, {"SQLite", "3.40.1", "Public domain", "text"}});
    // In Fatal mode a broken model rule aborts the run at once. The tester is declared after the
    // model, so it is destroyed first.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(1).data().toString(), QStringLiteral("SQLite"));
    EXPECT_EQ(model.index(0).data(LicenceListModel::LicenceRole).toString(), QStringLiteral("Zlib"));
    // A list has no levels below its rows, so a valid parent must report no children.
    EXPECT_EQ(model.rowCount(model.index(0)), 0);
}

} // namespace licence_page_test
