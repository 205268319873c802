/*
 * Drives the tag picker as a user would, by clicking chips, typing in its field and pressing
 * Return or the add button, and checks the selection, the visible chips, the counter and the
 * tagsChanged signal against each other. Curated tags have chips whether selected or not, while a
 * custom tag's chip goes when the tag is removed. One test plays the owner that feeds the signal
 * back through setTags, where a generation number decides whether the list handed in replaces the
 * selection. The last suite saves screenshots in both brightnesses.
 */
#include "data/community_tag_data.h"
#include "support/screenshot.h"
#include "support/themed_window.h"
#include "theme/app_colors.h"
#include "theme/theme_context.h"
#include "ui/widgets/community/community_tag_chip.h"
#include "ui/widgets/community/community_tag_picker.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quillmere {

namespace {

// Hidden chips are skipped, so a chip that has been taken away but not yet deleted doesn't match.
// The result is null when no visible chip has the tag.
CommunityTagChip* chip(QWidget* root, const QString& tag)
{
    for (CommunityTagChip* c : root->findChildren<CommunityTagChip*>()) {
        if (c->tag() == tag && c->isVisible())
            return c;
    }
    return nullptr;
}

// The tags come in the order findChildren meets the chips, and the tests compare that with the
// order of selection, so chips created or re-parented out of order would fail them.
QStringList customChips(QWidget* root)
{
    QStringList tags;
    for (CommunityTagChip* c : root->findChildren<CommunityTagChip*>()) {
        if (c->isCustom() && c->isVisible())
            tags.append(c->tag());
    }
    return tags;
}

} // namespace

TEST(CommunityTagPicker, ShowsCuratedChipsThenCustomOnesAndTheCounter)
{
    std::unique_ptr<QWidget> window = test::themedWindow({420, 600});
    auto* picker = new CommunityTagPicker({QStringLiteral("weeknight"), QStringLiteral("vegan")}, window.get());
    (new QVBoxLayout(window.get()))->addWidget(picker);
    // Shown explicitly because the helpers above count visible chips only, and a widget added to a
    // window already on screen isn't visible at once.
    picker->show();
    ASSERT_TRUE(chip(window.get(), QStringLiteral("vegan")));
    EXPECT_TRUE(chip(window.get(), QStringLiteral("vegan"))->isSelected());
    EXPECT_FALSE(chip(window.get(), QStringLiteral("keto"))->isSelected());
    // "vegan" is selected too but is a curated key, so it must not turn up a second time as a
    // custom chip.
    EXPECT_EQ(customChips(window.get()), QStringList{QStringLiteral("weeknight")});
    auto* counter = window->findChild<QLabel*>(QStringLiteral("communityTagCounter"));
    EXPECT_EQ(counter->text(), QStringLiteral("2/5 tags selected"));
    EXPECT_TRUE(counter->isVisible());
}

TEST(CommunityTagPicker, ReportsEveryTapAlsoWhenTheLimitRefusesIt)
{
    std::unique_ptr<QWidget> window = test::themedWindow({420, 600});
    // Five tags fill the limit, and none of them is curated, so all five show as custom chips.
    auto* picker = new CommunityTagPicker({"a", "b", "c", "d", "e"}, window.get());
    (new QVBoxLayout(window.get()))->addWidget(picker);
    picker->show();
    QSignalSpy changes(picker, &CommunityTagPicker::tagsChanged);
    QTest::mouseClick(chip(window.get(), QStringLiteral("keto")), Qt::LeftButton);
    // The refused tap still emits, carrying the unchanged five tags; an owner can't take a signal
    // to mean that the selection differs.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).toStringList(), (QStringList{"a", "b", "c", "d", "e"}));
    EXPECT_FALSE(chip(window.get(), QStringLiteral("keto"))->isSelected());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("communityTagCounter"))->text(), QStringLiteral("5/5 tags selected"));

    // The add button does nothing at the limit, and the field keeps its text.
    picker->field()->setText(QStringLiteral("more"));
    // Unlike a chip tap, a refused add emits nothing, so the count stays at 1.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("communityTagAdd")), Qt::LeftButton);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(picker->field()->text(), QStringLiteral("more"));

    // Removing a custom tag by its chip takes the chip away at once.
    QTest::mouseClick(chip(window.get(), QStringLiteral("c")), Qt::LeftButton);
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.at(1).at(0).toStringList(), (QStringList{"a", "b", "d", "e"}));
    // Read straight after the click, so the chip for "c" must already be hidden or gone.
    EXPECT_EQ(customChips(window.get()), (QStringList{"a", "b", "d", "e"}));
}

TEST(CommunityTagPicker, AddsTypedTagsOnReturnAndKeepsTheTextWhenRefused)
{
    std::unique_ptr<QWidget> window = test::themedWindow({420, 600});
    auto* picker = new CommunityTagPicker({}, window.get());
    (new QVBoxLayout(window.get()))->addWidget(picker);
    picker->show();
    QSignalSpy changes(picker, &CommunityTagPicker::tagsChanged);
    // With nothing selected the counter is hidden rather than reading "0/5".
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("communityTagCounter"))->isVisible());

    picker->field()->setText(QStringLiteral("Spicy Thai"));
    QTest::keyClick(picker->field(), Qt::Key_Return);
    // Typed text is turned into a key: lower case, with a hyphen for the space. An accepted tag
    // also empties the field.
    EXPECT_EQ(picker->selectedTags(), QStringList{QStringLiteral("spicy-thai")});
    EXPECT_TRUE(picker->field()->text().isEmpty());
    EXPECT_EQ(changes.size(), 1);

    // A curated key typed in shows as the curated chip, not as a custom one.
    picker->field()->setText(QStringLiteral("Vegan"));
    QTest::keyClick(picker->field(), Qt::Key_Return);
    EXPECT_TRUE(chip(window.get(), QStringLiteral("vegan"))->isSelected());
    EXPECT_EQ(customChips(window.get()), QStringList{QStringLiteral("spicy-thai")});

    // This becomes "spicy-thai", which is already selected, so it is refused and the text stays
    // for the user to edit.
    picker->field()->setText(QStringLiteral("spicy thai"));
    QTest::keyClick(picker->field(), Qt::Key_Return);
    EXPECT_EQ(picker->field()->text(), QStringLiteral("spicy thai"));
    picker->field()->setText(QStringLiteral("   "));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("communityTagAdd")), Qt::LeftButton);
    // Two signals in all, for "Spicy Thai" and "Vegan"; the duplicate and the blank text emitted
    // none.
    EXPECT_EQ(changes.size(), 2);
}

TEST(CommunityTagPicker, KeepsItsSelectionUntilTheOwnerHandsANewGeneration)
{
    std::unique_ptr<QWidget> window = test::themedWindow({420, 600});
    QStringList ownerTags{QStringLiteral("vegan")};
    auto* picker = new CommunityTagPicker(ownerTags, window.get());
    (new QVBoxLayout(window.get()))->addWidget(picker);
    picker->show();
    // An owner that stores what it is told and redraws with it under the same generation.
    QObject::connect(picker, &CommunityTagPicker::tagsChanged, picker, [&](const QStringList& tags) {
        ownerTags = tags;
        // Calls back into the picker while it is still emitting, so setTags has to cope with being
        // entered from its own signal.
        picker->setTags(ownerTags, 0);
    });
    picker->toggle(QStringLiteral("keto"));
    // A stale list under generation 0, the one already in use, is ignored: "keto" survives
    // although this list lacks it.
    picker->setTags(QStringList{QStringLiteral("vegan")}, 0);
    EXPECT_EQ(picker->selectedTags(), (QStringList{"vegan", "keto"}));
    // A new generation replaces the whole selection, with no merging: "vegan" and "keto" both go.
    picker->setTags(QStringList{QStringLiteral("soups")}, 1);
    EXPECT_EQ(picker->selectedTags(), QStringList{QStringLiteral("soups")});
    EXPECT_TRUE(chip(window.get(), QStringLiteral("soups"))->isSelected());
    EXPECT_FALSE(chip(window.get(), QStringLiteral("vegan"))->isSelected());
}

class CommunityTagPickerShots : public testing::TestWithParam<Brightness> {};

TEST_P(CommunityTagPickerShots, CuratedCustomAndLimit)
{
    std::unique_ptr<QWidget> window = test::themedWindow({390, 420}, GetParam());
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(16, 16, 16, 16);
    // Three curated-style keys and two odd ones make five, so the picture shows the picker at its
    // limit.
    auto* picker = new CommunityTagPicker({"vegan", "spicy-thai", "quick-meals", "bbq-", "soups"}, window.get());
    column->addWidget(picker);
    column->addStretch();
    picker->show();
    // Lets the event loop run for 20 ms, so pending layout and painting are done before the
    // picture is taken.
    QTest::qWait(20);
    const QString name = GetParam() == Brightness::dark ? QStringLiteral("dark") : QStringLiteral("light");
    // The brightness is part of the name, so the two runs don't overwrite each other; an empty
    // result counts as a failed save.
    EXPECT_FALSE(test::saveScreenshot(window.get(), QStringLiteral("community_tag_picker_") + name).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(CommunityTagPicker, CommunityTagPickerShots, testing::Values(Brightness::light, Brightness::dark));

} // namespace quillmere
