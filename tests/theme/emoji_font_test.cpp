// The emoji fonts: emoji come from the colour set whatever the pen, and words keep their own
// letters, spaces and digits.
#include <gtest/gtest.h>

#include "data/allergen.h"
#include "data/category_data.h"
#include "data/course_data.h"
#include "data/ingredient_images.h"
#include "theme/emoji_font.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

using namespace quillmere;

namespace {

QImage drawnIn(const QString& text, const QFont& font, const QColor& pen)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(pen);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

QStringList everyDataEmoji()
{
    QStringList all;
    const auto add = [&all](const QString& emoji) {
        if (!emoji.isEmpty() && !all.contains(emoji))
            all.append(emoji);
    };
    for (const Allergen allergen : allAllergens())
        add(allergenEmoji(allergen));
    for (const IngredientImages::Entry& entry : IngredientImages::entries())
        add(entry.visual.emoji);
    add(IngredientImages::getEmoji(QStringLiteral("zqx")));
    for (const Course& course : CourseData::courses())
        add(course.emoji);
    for (const CategoryData::Category& category : CategoryData::categories())
        add(category.emoji);
    return all;
}

} // namespace

// A glyph that comes out the same in a red and a blue pen is the colour set's own picture; one
// that follows the pen is a monochrome glyph (the fish, left to the symbol fonts, was black).
TEST(EmojiFont, EveryEmojiOfTheTablesComesFromTheColourSet)
{
    QFont base;
    base.setPixelSize(22);
    const QFont font = emojiFont(base);
    QStringList followPen;
    for (const QString& emoji : everyDataEmoji()) {
        if (drawnIn(emoji, font, Qt::red) != drawnIn(emoji, font, Qt::blue))
            followPen.append(emoji);
    }
    EXPECT_TRUE(followPen.isEmpty()) << followPen.join(u' ').toStdString();
    // The plain font leaves some of them to a monochrome symbol font.
    EXPECT_NE(drawnIn(QStringLiteral("🐟"), base, Qt::red), drawnIn(QStringLiteral("🐟"), base, Qt::blue));
}

TEST(EmojiFont, WordsAfterAnEmojiKeepTheirOwnFont)
{
    struct Case {
        const char* name;
        QStringList families;
    };
    for (const Case& c : {Case{"default", {}}, Case{"alias", {QStringLiteral("Sans Serif")}},
             Case{"named", {QStringLiteral("Noto Sans")}}}) {
        SCOPED_TRACE(c.name);
        QFont base;
        if (!c.families.isEmpty())
            base.setFamilies(c.families);
        base.setPixelSize(12);
        const QString words = QStringLiteral("Tree Nuts 12");
        EXPECT_DOUBLE_EQ(QFontMetricsF(withColorEmoji(base)).horizontalAdvance(words),
            QFontMetricsF(base).horizontalAdvance(words));
        // The emoji among the words still comes from the colour set.
        EXPECT_EQ(drawnIn(QStringLiteral("🐟"), withColorEmoji(base), Qt::red),
            drawnIn(QStringLiteral("🐟"), withColorEmoji(base), Qt::blue));
    }
}
