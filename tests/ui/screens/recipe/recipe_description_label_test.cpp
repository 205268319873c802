// The recipe's description label answers the heights a plain selectable label would, also after
// its font or margins change.
#include <gtest/gtest.h>

#include "ui/screens/recipe/recipe_description_label.h"
#include "ui/widgets/kept_size_label.h"

#include <QLabel>

#include <functional>

using namespace quillmere;

namespace recipe_description_label_test {

// Long enough to wrap at the narrow widths, so its height really depends on width.
const QString kText = QStringLiteral("Slow braised ribs on soft polenta, with a sharp salsa verde and a glass of something red.");

void expectSameHeights(const QLabel& plain, const RecipeDescriptionLabel& label)
{
    // The widths go up and come back, so 240 and 80 are asked again after other widths; a label
    // that kept only its latest height without checking the width would fail.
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

    // Heights were already asked for with the old font, so an answer kept from then shows up as a
    // mismatch.
    QFont large = label.font();
    large.setPixelSize(30);
    plain.setFont(large);
    label.setFont(large);
    // Two heights of zero or less would also compare equal, so this makes sure that there is
    // something to compare.
    ASSERT_GT(plain.heightForWidth(240), 0);
    expectSameHeights(plain, label);

    // The side margins take 80 pixels: width 240 leaves 160 for text, and width 80 leaves none.
    plain.setContentsMargins(40, 10, 40, 10);
    label.setContentsMargins(40, 10, 40, 10);
    expectSameHeights(plain, label);
}

struct LabelCase {
    const char* name;
    QString text;
    // Applied to the plain and the kept label alike, so the two differ only in class.
    std::function<void(QLabel&)> look;
};

void expectSameSizes(const QLabel& plain, const KeptSizeLabel& kept)
{
    EXPECT_EQ(kept.sizeHint(), plain.sizeHint());
    EXPECT_EQ(kept.minimumSizeHint(), plain.minimumSizeHint());
    for (int width : {60, 200, 600})
        EXPECT_EQ(kept.heightForWidth(width), plain.heightForWidth(width)) << "at width " << width;
}

// Labels made again with the same text and look answer from the kept sizes; any change of text,
// wrapping or style sheet gets sizes of its own.
TEST(KeptSizeLabel, AnswersAsAPlainLabelForEachTextAndLook)
{
    const LabelCase cases[] = {
        {"wrapped", kText, [](QLabel& label) { label.setWordWrap(true); }},
        {"oneLine", QStringLiteral("No nutrition data"), [](QLabel&) {}},
        {"styleSheet", QStringLiteral("Tap to calculate nutrition"),
            [](QLabel& label) { label.setStyleSheet(QStringLiteral("font-size: 21px; font-weight: 600; padding: 3px;")); }},
        {"selectable", kText,
            [](QLabel& label) {
                label.setWordWrap(true);
                label.setTextInteractionFlags(Qt::TextSelectableByMouse);
            }},
    };
    for (const LabelCase& each : cases) {
        SCOPED_TRACE(each.name);
        // The first round's labels are destroyed before the second starts, so "again" checks sizes
        // that outlive the label that measured them.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "first" : "again");
            QLabel plain(each.text);
            each.look(plain);
            KeptSizeLabel kept(each.text);
            each.look(kept);
            expectSameSizes(plain, kept);
        }
        QLabel plain(each.text);
        each.look(plain);
        KeptSizeLabel kept(each.text);
        each.look(kept);
        // Asks for a size first, so that one is kept before the text changes; the value itself is
        // not needed.
        static_cast<void>(kept.sizeHint());
        plain.setText(each.text + QStringLiteral(" and a few more words to wrap"));
        kept.setText(each.text + QStringLiteral(" and a few more words to wrap"));
        expectSameSizes(plain, kept);
        // Flips whatever the case set, so wrapping is switched off in some cases and on in others.
        plain.setWordWrap(!plain.wordWrap());
        kept.setWordWrap(!kept.wordWrap());
        expectSameSizes(plain, kept);
    }
}

} // namespace recipe_description_label_test
