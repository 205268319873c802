/*
 * Works in three steps: Content::of turns a feed item into display texts, Geometry::of places them
 * for a width, and paint fills those boxes, skipping the empty ones. Measuring and painting must
 * use the same widget, content and fonts, since wrappedLines and paintWrapped break a title alike
 * only at equal font and width. The finished covers are the one thing kept between paints, in a
 * cache shared by all cards; everything else is worked out anew.
 */
#include "ui/widgets/community/community_feed_card_painter.h"

#include "l10n/app_localizations.h"
#include "theme/app_colors.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/recipe_cards/recipe_card_text.h"
#include "utils/duration_format.h"

#include <QCache>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextLayout>

#include <cmath>

namespace quillmere {

namespace {

constexpr double kFeedPictureAspect = 1.5;
constexpr QRgb kNewBlue = 0xFF7FA8C9;

QFont feedTitleFont(const QWidget* w, bool compact)
{
    return controlFont(w, TextLook(compact ? 15 : 17, 600));
}

double feedTitleLineHeight(const QFont& font)
{
    // At 17 px a line is 21.25, rounded up to 22; at 15 px it is 18.75, rounded up to 19. Whole
    // numbers keep the rows below on whole pixels.
    return std::ceil(font.pixelSize() * 1.25);
}

// The picture with its corners and shade, drawn once per picture and card size: drawing the
// large decode through the rounded clip on every paint is what cost the frame (the raster
// engine splits such fills over its worker threads). A hit is a plain blit.
QCache<QString, QImage>& feedCoverCopies()
{
    // The limit is the sum of the costs given to insert, so those must be in KiB too. A 300 x 200
    // cover takes 240000 bytes, or 234 KiB, so about 70 of them fit before the least recently used
    // ones go.
    static QCache<QString, QImage> copies(16 * 1024); // KiB
    return copies;
}

void paintFeedCover(QPainter& painter, const QWidget* w, const QRectF& box, const CommunityMedia::Look& look,
    const DecodedPicture& picture, const CommunityPicturePaint::Tones& tones)
{
    // A copy is used only where its pixels land one to one on the device: no scaling or rotation,
    // and whole numbers for the box and its place on the device. Otherwise it would be resampled
    // and blurred, so a high-DPI screen, for one, takes the direct way.
    const QTransform device = painter.deviceTransform();
    const QPointF at = device.map(box.topLeft());
    const bool blits = device.type() <= QTransform::TxTranslate && box.topLeft() == box.topLeft().toPoint()
        && box.size() == box.size().toSize() && at == at.toPoint();
    if (!blits) {
        CommunityMedia::paint(painter, w, box, look, CommunityPicturePaint::State::shown, &picture, tones);
        return;
    }
    // The image's cache key changes with its pixels, so a newly decoded picture does not meet an
    // old copy. The tone is included because the cover is painted with it. The look is not, so
    // every caller must pass the same one for a given size.
    const QString key = QStringLiteral("%1|%2x%3|%4").arg(picture.image.cacheKey()).arg(box.width()).arg(box.height()).arg(tones.highest.rgba());
    const QImage* copy = feedCoverCopies().object(key);
    if (!copy) {
        // Starts transparent because the rounded corners are left unpainted and the card behind
        // must show through them.
        auto* made = new QImage(box.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        made->fill(Qt::transparent);
        QPainter cover(made);
        cover.setRenderHint(QPainter::SmoothPixmapTransform);
        CommunityMedia::paint(cover, w, QRectF(QPointF(0, 0), box.size()), look, CommunityPicturePaint::State::shown, &picture, tones);
        // The painter must end before the insert: a refused image is deleted at once, and a paint
        // device has to outlive its painter.
        cover.end();
        // At least 1, so that even a tiny image counts towards the limit.
        const int cost = int(std::max<qint64>(1, made->sizeInBytes() / 1024));
        copy = made;
        // The cache owns the image from here on, whether it keeps it or not. The pointer is good
        // until a later insert may evict it, so it is used right away and not stored.
        if (!feedCoverCopies().insert(key, made, cost))
            copy = nullptr; // larger than the whole cache: drawn directly
    }
    if (copy)
        painter.drawImage(box.topLeft(), *copy);
    else
        CommunityMedia::paint(painter, w, box, look, CommunityPicturePaint::State::shown, &picture, tones);
}

} // namespace

int CommunityFeedCardPainter::servingsCount(const std::optional<QString>& servings)
{
    if (!servings)
        return 0;
    // Only a number at the start counts: "4-6 people" gives 4 and "serves 4" gives 0. A number too
    // large for an int also gives 0, as toInt does on failure.
    static const QRegularExpression leading(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch match = leading.match(*servings);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

CommunityFeedCardPainter::Content CommunityFeedCardPainter::Content::of(const CommunityRecipeFeedItem& item, bool saved,
    bool compact, const AppLocalizations& l10n, const QDateTime& now)
{
    Content content;
    content.publicationId = item.cookbook.id;
    content.imagePath = item.imagePath;
    content.title = normalizeTitle(item.title, true);
    // A publication of a single recipe has no cookbook title to show, so its byline is the author
    // alone.
    if (!item.cookbook.isSingleRecipe())
        content.bylineTitle = item.cookbook.title;
    content.bylineAuthor = l10n.bylineByAuthor(item.cookbook.publisherName);
    // A time that is not given stays absent and does not become zero minutes.
    const auto minutes = [](const std::optional<qint64>& value) {
        return value ? std::optional<int>(int(*value)) : std::nullopt;
    };
    content.time = formatTotalDuration(durationTextsOf(l10n), minutes(item.prepTimeMinutes), minutes(item.cookTimeMinutes));
    const std::optional<QString> saves = countOrNull(int(item.downloadCount), [&l10n](int n) { return l10n.countSaves(n); });
    content.meta = MetaLine::spans({
        MetaSeg::maybe(countOrNull(int(item.ingredients.size()), [&l10n](int n) { return l10n.countIngredients(n); })),
        MetaSeg::maybe(countOrNull(servingsCount(item.servings), [&l10n](int n) { return l10n.countServings(n); })),
        MetaSeg::maybe(saves, QString::number(item.downloadCount)),
    });
    // The badge is settled here for the given moment; paint does not look at the clock.
    content.isNew = item.isNewThisWeek(now);
    content.badge = l10n.badgeNewThisWeek();
    content.saved = saved;
    content.compact = compact;
    return content;
}

int CommunityFeedCardPainter::wrappedLines(const QString& text, const QFont& font, double width, int maxLines)
{
    // Empty text has no lines here; Geometry::of raises that to one, so a card without a title
    // still keeps a line's height.
    if (text.isEmpty())
        return 0;
    QTextLayout layout(text, font);
    layout.beginLayout();
    int lines = 0;
    while (lines < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width decides how much text this line takes, so it has to be set before the next
        // line is created.
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

void CommunityFeedCardPainter::paintWrapped(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
    const QColor& color, int maxLines, double lineHeight)
{
    if (text.isEmpty() || box.isEmpty())
        return;
    QTextLayout layout(text, font);
    layout.beginLayout();
    // The ranges are gathered first and drawn afterwards, because only then is it known which line
    // is the last and whether text is left over.
    QList<QPair<int, int>> ranges;
    while (ranges.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(box.width());
        ranges.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetricsF metrics(font);
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        QString piece = text.mid(ranges[i].first, ranges[i].second);
        // If text remains, the last line is drawn from its own start with all the rest and cut
        // with an ellipsis. For "Slow roasted tomato soup with basil" broken before "tomato" at
        // two lines, the second becomes something like "tomato soup wi…". simplified() turns line
        // breaks into spaces, so that the rest is one line.
        if (i == ranges.size() - 1 && ranges[i].first + ranges[i].second < text.size())
            piece = metrics.elidedText(text.mid(ranges[i].first).simplified(), Qt::ElideRight, box.width());
        // Centres the font's height in the line and goes down to the baseline: with a line of 22,
        // a font height of 20 and an ascent of 16, the first baseline is 1 + 16 = 17 below the top
        // and the second 39.
        const double baseline = box.top() + i * lineHeight + (lineHeight - metrics.height()) / 2 + metrics.ascent();
        // A wrapped line keeps the space it was broken at, which trimmed() takes off.
        painter.drawText(QPointF(box.left(), baseline), piece.trimmed());
    }
    painter.restore();
}

CommunityMedia::Look CommunityFeedCardPainter::mediaLook()
{
    return {kFeedPictureAspect, 16, false, true, kDecodeWidth};
}

CommunityFeedCardPainter::Geometry CommunityFeedCardPainter::Geometry::of(const QWidget* w, const Content& content, double width)
{
    Geometry g;
    // A card 300 wide gets a picture 200 high; rounding keeps the box on whole pixels, which the
    // kept covers need.
    g.picture = QRectF(0, 0, width, std::round(width / kFeedPictureAspect));
    if (content.time) {
        const QFont chipFont = controlFont(w, TextLook(12, 600));
        const QFontMetricsF metrics(chipFont);
        const double chipHeight = std::ceil(std::max(13.0, metrics.height())) + 10;
        // Padding, the icon, a gap, the text and padding again: a text 40 wide makes a chip of 79.
        // paint lays out the inside with the same numbers.
        const double chipWidth = 10 + 13 + 6 + std::ceil(metrics.horizontalAdvance(*content.time)) + 10;
        // The cap keeps the chip off the save button. At a width of 300 it is at most 226 wide and
        // ends at 238, while the button starts at 246.
        g.timeChip = QRectF(12, g.picture.bottom() - 12 - chipHeight, std::min(chipWidth, width - 12 - 10 - 44 - 8), chipHeight);
    }
    g.saveButton = QRectF(width - 10 - 44, g.picture.bottom() - 10 - 44, 44, 44);
    const double inner = std::max(0.0, width - 4);
    double y = g.picture.bottom() + 10;
    const QFont titleFont = feedTitleFont(w, content.compact);
    // Counted with the font, width and limit of two that paint uses, so the box is as high as the
    // lines drawn in it.
    const int titleLines = std::max(1, wrappedLines(content.title.title, titleFont, inner, 2));
    g.title = QRectF(2, y, inner, titleLines * feedTitleLineHeight(titleFont));
    y = g.title.bottom();
    if (content.title.qualifier) {
        g.qualifier = QRectF(2, y + 3, inner, std::ceil(controlFont(w, TextLook(12, 400)).pixelSize() * 1.3));
        y = g.qualifier.bottom();
    }
    // A compact card leaves the byline box empty, and that alone keeps it from being painted and
    // from taking taps.
    if (!content.compact) {
        g.byline = QRectF(2, y + 9, inner, 22);
        y = g.byline.bottom();
    }
    const double metaHeight = MetaLine::heightFor(w, content.meta, inner, false, std::nullopt);
    // The natural width, not the full one, so that the badge can follow directly after the text.
    const double metaWidth = std::min(inner, MetaLine::naturalWidth(w, content.meta, false));
    QSizeF badge;
    if (content.isNew) {
        const QFont badgeFont = controlFont(w, TextLook(11, 600));
        badge = QSizeF(std::ceil(QFontMetricsF(badgeFont).horizontalAdvance(content.badge)) + 18, std::ceil(badgeFont.pixelSize() * 1.5) + 6);
    }
    // With neither facts nor a badge the gap is left out too, and the card ends at the text above.
    if (metaHeight > 0 || content.isNew) {
        y += 7;
        // Both share a row only if they fit unshortened with 6 px between them. A card 300 wide
        // has 296 inside: with a badge of 110, facts of 180 fit, while facts of 181 push the badge
        // to its own row.
        if (metaHeight > 0 && content.isNew && metaWidth + 6 + badge.width() <= inner) {
            const double row = std::max(metaHeight, badge.height());
            g.meta = QRectF(2, y + (row - metaHeight) / 2, metaWidth, metaHeight);
            g.badge = QRectF(2 + metaWidth + 6, y + (row - badge.height()) / 2, badge.width(), badge.height());
            y += row;
        } else {
            if (metaHeight > 0) {
                // On a row of its own the text gets the full width, the one its height was
                // measured for.
                g.meta = QRectF(2, y, inner, metaHeight);
                y += metaHeight;
            }
            if (content.isNew) {
                // The gap of 4 separates the badge from the facts; without them the 7 above is
                // enough.
                y += metaHeight > 0 ? 4 : 0;
                g.badge = QRectF(2, y, badge.width(), badge.height());
                y += badge.height();
            }
        }
    }
    g.height = std::ceil(y);
    return g;
}

void CommunityFeedCardPainter::paintBookmark(QPainter& painter, const QRectF& box, bool filled, const QColor& color)
{
    // The ribbon: 14 wide, 18 high at icon size 20, notched at the bottom.
    const double s = box.width() / 20.0;
    // All measures go through s, so the ribbon shrinks with its box: a box of 18, as in a full
    // press, gives s = 0.9.
    const QRectF r(box.center().x() - 7 * s, box.center().y() - 9 * s, 14 * s, 18 * s);
    QPainterPath ribbon;
    ribbon.moveTo(r.left() + 2 * s, r.top());
    ribbon.lineTo(r.right() - 2 * s, r.top());
    ribbon.quadTo(r.right(), r.top(), r.right(), r.top() + 2 * s);
    ribbon.lineTo(r.right(), r.bottom());
    // The notch rises 4.5 units from the bottom at the middle.
    ribbon.lineTo(r.center().x(), r.bottom() - 4.5 * s);
    ribbon.lineTo(r.left(), r.bottom());
    ribbon.lineTo(r.left(), r.top() + 2 * s);
    // The path ends where it began, so the stroked outline has no gap.
    ribbon.quadTo(r.left(), r.top(), r.left() + 2 * s, r.top());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (filled) {
        painter.fillPath(ribbon, color);
    } else {
        painter.setPen(QPen(color, 1.8 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(ribbon);
    }
    painter.restore();
}

void CommunityFeedCardPainter::paint(QPainter& painter, const QWidget* w, const Content& content, const Geometry& g,
    CommunityPicturePaint::State state, const DecodedPicture* picture, const AppColors& colors,
    const CommunityPicturePaint::Tones& tones, double saveScale, int spinAngle)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Only a loaded picture goes through the kept covers. The other states are drawn directly, as
    // they take the spin angle, which is not part of a cover's key.
    if (state == CommunityPicturePaint::State::shown && picture && !picture->image.isNull())
        paintFeedCover(painter, w, g.picture, mediaLook(), *picture, tones);
    else
        CommunityMedia::paint(painter, w, g.picture, mediaLook(), state, picture, tones, spinAngle);
    // The glass is given the picture only when that is what lies beneath it; in the other states
    // it gets null.
    const DecodedPicture* glass = state == CommunityPicturePaint::State::shown ? picture : nullptr;

    if (!g.timeChip.isEmpty() && content.time) {
        QPainterPath pill;
        pill.addRoundedRect(g.timeChip, g.timeChip.height() / 2, g.timeChip.height() / 2);
        CommunityPicturePaint::paintGlass(painter, pill, glass, g.picture);
        const QRectF icon(g.timeChip.left() + 10, g.timeChip.center().y() - 6.5, 13, 13);
        paintIcon(painter, w, icon, QStringLiteral(":/icons/schedule.svg"), 13, Qt::white);
        const QFont chipFont = controlFont(w, TextLook(12, 600));
        painter.setFont(chipFont);
        painter.setPen(Qt::white);
        // What is left inside the chip after the icon and padding; it is narrower than the text
        // only when the chip's width was capped, and then the text is elided.
        const QRectF text(icon.right() + 6, g.timeChip.top(), g.timeChip.right() - 10 - icon.right() - 6, g.timeChip.height());
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
            QFontMetricsF(chipFont).elidedText(*content.time, Qt::ElideRight, text.width()));
    }

    // Scaled about the button's centre: at 0.9 the circle is 39.6 wide and stays in place. The box
    // in the geometry keeps its 44 px, so the tap area does not shrink during a press.
    const QRectF save = QRectF(g.saveButton.center() - QPointF(22 * saveScale, 22 * saveScale), QSizeF(44 * saveScale, 44 * saveScale));
    QPainterPath circle;
    circle.addEllipse(save);
    CommunityPicturePaint::paintGlass(painter, circle, glass, g.picture);
    paintBookmark(painter, QRectF(save.center() - QPointF(10 * saveScale, 10 * saveScale), QSizeF(20 * saveScale, 20 * saveScale)),
        content.saved, content.saved ? colors.accent : QColor(Qt::white));

    const QFont titleFont = feedTitleFont(w, content.compact);
    // At most two lines, at the line height that gave the box its size.
    paintWrapped(painter, g.title, content.title.title, titleFont, colors.ink, 2, feedTitleLineHeight(titleFont));
    if (!g.qualifier.isEmpty() && content.title.qualifier)
        paintWrapped(painter, g.qualifier, *content.title.qualifier, controlFont(w, TextLook(12, 400)), colors.inkMuted, 1, g.qualifier.height());

    if (!g.byline.isEmpty()) {
        const QRectF square(g.byline.left(), g.byline.top(), 22, 22);
        QLinearGradient gradient(square.topLeft(), square.bottomRight());
        gradient.setColorAt(0, QColor::fromRgba(0xFFE8C88E));
        gradient.setColorAt(1, QColor::fromRgba(0xFFB87A3C));
        QPainterPath rounded;
        rounded.addRoundedRect(square, 6, 6);
        painter.fillPath(rounded, gradient);
        const QRectF line(square.right() + 8, g.byline.top(), g.byline.right() - square.right() - 8, 22);
        const QFont plain = controlFont(w, TextLook(13, 400));
        const QFont strong = controlFont(w, TextLook(13, 600));
        double x = line.left();
        if (content.bylineTitle && !content.bylineTitle->isEmpty()) {
            // The space joins the title to the author and is measured with it, so the author
            // starts at the right distance. The title may take the whole line.
            const QString title = QFontMetricsF(strong).elidedText(*content.bylineTitle + u' ', Qt::ElideRight, line.width());
            painter.setFont(strong);
            painter.setPen(colors.ink);
            painter.drawText(QRectF(x, line.top(), line.width(), line.height()), Qt::AlignVCenter | Qt::AlignLeft, title);
            x += QFontMetricsF(strong).horizontalAdvance(title);
        }
        // The author gets only what the title leaves: with a line of 240 and a title of 150 it is
        // elided to 90. When nothing is left it is not drawn.
        const double left = line.right() - x;
        if (left > 0) {
            painter.setFont(plain);
            painter.setPen(colors.inkSecondary);
            painter.drawText(QRectF(x, line.top(), left, line.height()), Qt::AlignVCenter | Qt::AlignLeft,
                QFontMetricsF(plain).elidedText(content.bylineAuthor, Qt::ElideRight, left));
        }
    }

    if (!g.meta.isEmpty())
        MetaLine::paint(painter, w, g.meta, content.meta, false, std::nullopt, colors);
    if (!g.badge.isEmpty()) {
        QColor fill = QColor::fromRgba(kNewBlue);
        fill.setAlphaF(0.14f);
        QColor border = QColor::fromRgba(kNewBlue);
        border.setAlphaF(0.32f);
        // Half a pixel inwards, so that the 1 px border lies on whole pixels within the badge's
        // box.
        const QRectF pill = g.badge.adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        painter.setFont(controlFont(w, TextLook(11, 600)));
        painter.setPen(QColor::fromRgba(kNewBlue));
        // Centred in the box that was measured for this text with 18 px to spare, so it needs no
        // eliding.
        painter.drawText(g.badge, Qt::AlignCenter, content.badge);
    }
}

} // namespace quillmere
