/*
 * This test opens the mobile home's cookbook picker and checks which widget each row uses as its
 * cover. It stores one cookbook with a path to a missing file and one with a real JPEG, next to
 * the coverless one already there. The first two must fall back to the placeholder, while the
 * third must load its picture, which is then checked by position and by a rendered pixel.
 */
#include "mobile_home_fixture.h"

#include "support/image_bytes.h"
#include "ui/screens/home/mobile/cookbook_switcher_sheet.h"
#include "ui/screens/home/mobile/mobile_cookbook_shelf.h"
#include "ui/screens/home/mobile/mobile_home_header.h"
#include "ui/widgets/cookbook_placeholder_image.h"
#include "ui/widgets/network_image_view.h"
#include "ui/widgets/painted_button.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace cookbook_switcher_sheet_test {

class CookbookSwitcherRows : public MobileHomeTest {
protected:
    // Goes straight to the DAO and waits for the insert, so the cookbook is stored before the home
    // opens. An empty optional stands for a cookbook without a cover.
    void addCookbook(const QString& id, const QString& name, std::optional<QString> cover)
    {
        CookbooksCompanion cookbook = CookbooksCompanion::insert(id, name);
        cookbook.imagePath = std::move(cover);
        await(m_context->database().cookbookDao().insertCookbook(cookbook));
    }
};

TEST_F(CookbookSwitcherRows, ARowShowsItsCookbooksCoverAndThePlaceholderWithoutOne)
{
    const QColor blue(40, 110, 180);
    QImage cover(300, 400, QImage::Format_RGB32);
    cover.fill(blue);
    addCookbook(QStringLiteral("cb1"), QStringLiteral("Baking"), m_dir.filePath(QStringLiteral("gone.jpg")));
    addCookbook(QStringLiteral("cb2"), QStringLiteral("Weeknights"),
        m_dir.write(QStringLiteral("weeknights.jpg"), encodedImage(cover, "JPEG", 95)));
    addRecipe(QStringLiteral("a"));
    MobileHome* home = openMobile();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitContent(home));
    // Two added cookbooks and the existing one make three. The picker's covers are counted after a
    // single settle(), so the shelf has to be complete before the click.
    ASSERT_TRUE(waitUntil([&] { return home->shelf()->covers().size() == 3; }));

    QTest::mouseClick(home->header()->switcher(), Qt::LeftButton);
    settle();
    auto* picker = m_window->findChild<CookbookSwitcherSheet*>();
    ASSERT_NE(picker, nullptr);
    // Baking (its file is missing), My Recipes (no cover), Weeknights.
    ASSERT_EQ(picker->covers().size(), 3);
    EXPECT_NE(qobject_cast<CookbookPlaceholderImage*>(picker->covers()[0]), nullptr);
    EXPECT_NE(qobject_cast<CookbookPlaceholderImage*>(picker->covers()[1]), nullptr);
    auto* picture = qobject_cast<NetworkImageView*>(picker->covers()[2]);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(waitUntil([&] { return picture->state() == NetworkImageView::State::Loaded; }));
    settle();
    EXPECT_EQ(picture->geometry(), QRect(20, 6, 36, 48));
    // The centre of QRect(20, 6, 36, 48) is (37, 29), well inside the picture. The geometry is
    // relative to the picture's parent, so it fits the grabbed image only while the row is that
    // parent.
    const QColor shown = picker->rows()[2]->grab().toImage().pixelColor(picture->geometry().center());
    // JPEG is lossy, so the colour is compared with a tolerance: the three channel differences
    // together must stay below 24.
    EXPECT_LT(std::abs(shown.red() - blue.red()) + std::abs(shown.green() - blue.green())
            + std::abs(shown.blue() - blue.blue()),
        24);
}

} // namespace cookbook_switcher_sheet_test
