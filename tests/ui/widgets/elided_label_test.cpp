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

// Labels share the lines and widths they measured: each look of one text keeps lines of its own.
TEST(ElidedLabel, LabelsOfOneTextShareLinesOnlyForTheSameLook)
{
    const QString text = QStringLiteral("Slow braised short ribs with polenta and a sharp gremolata");
    struct Look {
        const char* name;
        TextLook look;
        int maxLines;
    };
    TextLook capitals(16, 700);
    capitals.capitals = true;
    const Look looks[] = {{"threeLines", TextLook(16, 700), 3}, {"twoLines", TextLook(16, 700), 2},
        {"oneLine", TextLook(16, 700), 1}, {"larger", TextLook(22, 700), 3}, {"capitals", capitals, 3}};
    QList<QStringList> seen;
    for (const Look& each : looks) {
        SCOPED_TRACE(each.name);
        ElidedLabel first(text, each.look, {}, each.maxLines);
        first.resize(130, 80);
        const QStringList lines = first.visibleLines();
        const QSize hint = first.sizeHint();
        ASSERT_LE(lines.size(), each.maxLines);
        EXPECT_FALSE(seen.contains(lines));
        seen.append(lines);
        ElidedLabel again(text, each.look, {}, each.maxLines);
        again.resize(130, 80);
        EXPECT_EQ(again.visibleLines(), lines);
        EXPECT_EQ(again.sizeHint(), hint);
        EXPECT_EQ(again.heightForWidth(130), first.heightForWidth(130));
    }
}

} // namespace elided_label_test
