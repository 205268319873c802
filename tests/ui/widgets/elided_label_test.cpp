// An elided label keeps the lines of the last width it was asked; a new text or width breaks
// the text again.
#include <gtest/gtest.h>

#include "ui/widgets/elided_label.h"

using namespace quillmere;

namespace elided_label_test {

TEST(ElidedLabel, LinesFollowANewTextOrWidthAfterAHeightWasAsked)
{
    ElidedLabel label(QStringLiteral("Slow braised short ribs with polenta and a sharp gremolata"), TextLook(16, 700),
        {}, 3);
    label.resize(120, 80);
    const int tall = label.heightForWidth(120);
    ASSERT_GT(label.visibleLines().size(), 1);
    EXPECT_EQ(label.heightForWidth(120), tall);

    label.setText(QStringLiteral("Ribs"));
    EXPECT_EQ(label.visibleLines(), QStringList {QStringLiteral("Ribs")});
    EXPECT_LT(label.heightForWidth(120), tall);

    label.setText(QStringLiteral("Slow braised short ribs with polenta and a sharp gremolata"));
    EXPECT_EQ(label.heightForWidth(120), tall);
    label.resize(2000, 80);
    EXPECT_EQ(label.visibleLines().size(), 1);
    EXPECT_LT(label.heightForWidth(2000), tall);
}

} // namespace elided_label_test
