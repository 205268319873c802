// The recipe's description label answers the heights a plain selectable label would, also after
// its font or margins change.
#include <gtest/gtest.h>

#include "ui/screens/recipe/recipe_description_label.h"

#include <QLabel>

using namespace quillmere;

namespace recipe_description_label_test {

const QString kText = QStringLiteral("Slow braised ribs on soft polenta, with a sharp salsa verde and a glass of something red.");

void expectSameHeights(const QLabel& plain, const RecipeDescriptionLabel& label)
{
    for (int width : {80, 240, 600, 240, 80})
        EXPECT_EQ(label.heightForWidth(width), plain.heightForWidth(width)) << "at width " << width;
}

TEST(RecipeDescriptionLabel, HeightsFollowFontAndMargins)
{
    QLabel plain(kText);
    plain.setWordWrap(true);
    plain.setTextInteractionFlags(Qt::TextSelectableByMouse);
    RecipeDescriptionLabel label(kText);
    EXPECT_EQ(label.objectName(), QStringLiteral("recipeDescription"));
    EXPECT_TRUE(label.wordWrap());
    EXPECT_EQ(label.textInteractionFlags(), Qt::TextSelectableByMouse);
    expectSameHeights(plain, label);

    QFont large = label.font();
    large.setPixelSize(30);
    plain.setFont(large);
    label.setFont(large);
    ASSERT_GT(plain.heightForWidth(240), 0);
    expectSameHeights(plain, label);

    plain.setContentsMargins(40, 10, 40, 10);
    label.setContentsMargins(40, 10, 40, 10);
    expectSameHeights(plain, label);
}

} // namespace recipe_description_label_test
