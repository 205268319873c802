/*
 * Works in three steps: Content::of turns a list item into display texts, Geometry::of places them
 * for a width, and paint draws them into those boxes. Both later steps take their fonts from the
 * widget passed in, so they need the same widget and the same content to agree. The paint step
 * reads from the boxes which parts exist: an empty dot box means that the recipe count stands
 * alone.
 */
#include "ui/widgets/community/community_cookbook_card_painter.h"

#include "l10n/app_localizations.h"
#include "theme/app_colors.h"
#include "ui/widgets/community/community_feed_card_painter.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace quillmere {

namespace {

QColor cookbookHairline(const AppColors& colors)
{
    // The alpha replaces the border colour's own; it does not multiply it.
    QColor hairline = colors.border;
    hairline.setAlphaF(0.35f);
    return hairline;
}

} // namespace

std::optional<QString> CommunityCookbookCardPainter::firstTag(const std::optional<QString>& tags)
{
    if (!tags || tags->trimmed().isEmpty())
        return std::nullopt;
    // "Vegan, Soup" gives "Vegan", while ", Soup" has an empty first piece and gives no tag, not
    // "Soup".
    const QString first = tags->section(u',', 0, 0).trimmed();
    return first.isEmpty() ? std::nullopt : std::optional<QString>(first);
}

CommunityMedia::Look CommunityCookbookCardPainter::mediaLook()
{
    return {4.0 / 3.0, 16, true, true, kDecodeWidth};
}

CommunityCookbookCardPainter::Content CommunityCookbookCardPainter::Content::of(const CommunityListItem& item, const AppLocalizations& l10n)
{
    Content content;
    content.publicationId = item.id;
    content.imagePath = item.imagePath;
    content.title = item.title;
    // A missing name and an empty one both take the fallback, so the dereference is reached only
    // with a name present.
    content.publisher = item.publisher.name.value_or(QString()).isEmpty() ? QStringLiteral("Anonymous Chef") : *item.publisher.name;
    content.recipes = MetaLine::spans({MetaSeg{l10n.countRecipes(item.recipeCount), std::nullopt}});
    // The row has room for one fact beside the recipe count: saves win, and a tag is looked for
    // only when there are none.
    if (item.downloadCount > 0)
        content.saves = MetaLine::spans({MetaSeg{l10n.countSaves(item.downloadCount), QString::number(item.downloadCount)}});
    else
        content.tag = firstTag(item.tags);
    return content;
}

CommunityCookbookCardPainter::Geometry CommunityCookbookCardPainter::Geometry::of(const QWidget* w, const Content& content, double width)
{
    Geometry g;
    g.picture = QRectF(0, 0, width, std::round(width * 3.0 / 4.0));
    g.spine = QRectF(0, 0, 4, g.picture.height());
    // The text keeps 12 px free on either side; the floor at zero keeps a very narrow card from
    // getting boxes of negative width.
    const double inner = std::max(0.0, width - 24);
    double y = g.picture.bottom() + 10;
    // Two lines' room whatever the title, so the cards of a row line up.
    const QFont titleFont = controlFont(w, TextLook(15, 600));
    // 37.5 is two lines of 15 x 1.25 = 18.75, scaled with the font's real pixel size. At 15 px the
    // box is 38 high, and paint takes half of it, 19, as the line height.
    g.title = QRectF(12, y, inner, std::ceil(37.5 * titleFont.pixelSize() / 15.0));
    y = g.title.bottom() + 4;
    g.publisher = QRectF(12, y, inner, std::ceil(controlFont(w, TextLook(12, 400)).pixelSize() * 1.3));
    y = g.publisher.bottom() + 8;
    const double rowHeight = MetaLine::heightFor(w, content.recipes, inner, true, 1);
    const bool second = !content.saves.isEmpty() || content.tag;
    if (!second) {
        g.recipes = QRectF(12, y, inner, rowHeight);
    } else {
        const QFont dotFont = controlFont(w, TextLook(12, 400));
        const double dotWidth = std::ceil(QFontMetricsF(dotFont).horizontalAdvance(u'·'));
        double secondWidth = 0;
        double secondHeight = rowHeight;
        if (!content.saves.isEmpty()) {
            secondWidth = MetaLine::naturalWidth(w, content.saves, true);
        } else {
            const QFont pill = controlFont(w, TextLook(11, 600));
            // The 18 is 9 px of padding at each end, the same 9 that paint takes off before it
            // elides the tag.
            secondWidth = std::ceil(QFontMetricsF(pill).horizontalAdvance(*content.tag)) + 18;
            secondHeight = std::ceil(pill.pixelSize() * 1.5) + 6;
        }
        const double recipesWidth = MetaLine::naturalWidth(w, content.recipes, true);
        // The two facts share the row and shrink with an ellipsis.
        const double room = std::max(0.0, inner - 6 - dotWidth - 6);
        double a = recipesWidth;
        double b = secondWidth;
        if (a + b > room) {
            // The recipe count gives way first, but not below half the room unless it is shorter
            // than that. With 200 of room, widths 150 and 80 become 120 and 80, widths 60 and 180
            // become 60 and 140, and widths 150 and 150 become 100 each.
            a = std::min(a, std::max(room / 2, room - b));
            b = room - a;
        }
        const double row = std::max(rowHeight, secondHeight);
        // The lower of the two facts is centred in the row, as a tag pill can be higher than the
        // text beside it.
        g.recipes = QRectF(12, y + (row - rowHeight) / 2, a, rowHeight);
        g.dot = QRectF(g.recipes.right() + 6, y, dotWidth, row);
        g.second = QRectF(g.dot.right() + 6, y + (row - secondHeight) / 2, b, secondHeight);
        // The sum below adds rowHeight, so only the excess goes on here: a row of 23 with text of
        // 16 adds 7.
        y += row - rowHeight;
    }
    // Rounded up to whole pixels, because the widget reports this height as an int.
    g.height = std::ceil(y + rowHeight + 12);
    g.card = QRectF(0, 0, width, g.height);
    return g;
}

void CommunityCookbookCardPainter::paint(QPainter& painter, const QWidget* w, const Content& content, const Geometry& g,
    CommunityPicturePaint::State state, const DecodedPicture* picture, const AppColors& colors,
    const CommunityPicturePaint::Tones& tones, int spinAngle)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Half a pixel inwards puts the 1 px border on whole pixels inside the card; on the edge
    // itself its outer half would be lost.
    const QRectF card = g.card.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(card, 16, 16);
    painter.fillPath(outline, colors.surface);
    // The clip cuts the picture and the spine strip to the card's round corners. It has to go
    // before the border is drawn, or it would cut away the outer half of the line.
    painter.save();
    painter.setClipPath(outline);
    CommunityMedia::paint(painter, w, g.picture, mediaLook(), state, picture, tones, spinAngle);
    painter.fillRect(g.spine, QColor::fromRgba(0x730B0B0C));
    painter.restore();
    painter.setPen(QPen(cookbookHairline(colors), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);

    // The font must be the one Geometry::of measured with, or the two lines no longer fit their
    // box.
    CommunityFeedCardPainter::paintWrapped(painter, g.title, content.title, controlFont(w, TextLook(15, 600)), colors.ink, 2,
        g.title.height() / 2);
    CommunityFeedCardPainter::paintWrapped(painter, g.publisher, content.publisher, controlFont(w, TextLook(12, 400)), colors.inkMuted, 1,
        g.publisher.height());
    MetaLine::paint(painter, w, g.recipes, content.recipes, true, 1, colors);
    // The dot and the second box are set together, so past this point there are saves or a tag.
    // The tag is dereferenced below on that ground, which holds only if the geometry was made from
    // this content.
    if (g.dot.isEmpty())
        return;
    painter.setFont(controlFont(w, TextLook(12, 400)));
    painter.setPen(colors.inkMuted);
    painter.drawText(g.dot, Qt::AlignCenter, QStringLiteral("·"));
    if (!content.saves.isEmpty()) {
        MetaLine::paint(painter, w, g.second, content.saves, true, 1, colors);
        return;
    }
    const QRectF pill = g.second.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(cookbookHairline(colors), 1));
    painter.setBrush(colors.surfaceHigh);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const QFont font = controlFont(w, TextLook(11, 600));
    painter.setFont(font);
    painter.setPen(colors.inkSecondary);
    // When the row was too narrow the pill is smaller than its text, so the tag is elided to what
    // the padding leaves.
    const QRectF text = g.second.adjusted(9, 0, -9, 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QFontMetricsF(font).elidedText(*content.tag, Qt::ElideRight, text.width()));
}

} // namespace quillmere
