/*
 * Paints one quick access entry as a small row, a medium card or a large row, with no child
 * widgets. The constructor fixes the item, its display title and the form; paintEvent then hands
 * over to the painter of that form, which measures the text and places the marks around it. The
 * three share the title lines kept in m_lines, and the medium and large ones also the picture and
 * the badge. Hover, a finished thumbnail and a click come in as events or signals, and the first
 * two just ask for a repaint.
 */
#include "ui/screens/library/quick_access_item_view.h"

#include "l10n/app_localizations.h"
#include "providers/app_settings.h"
#include "providers/observable.h"
#include "theme/theme_context.h"
#include "theme/theme_data.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/recipe_cards/recipe_card_look.h"
#include "ui/widgets/recipe_cards/recipe_card_text.h"
#include "ui/widgets/recipe_cards/recipe_picture_paint.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"
#include "utils/display_title.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace quillmere {

namespace {

constexpr double kRadius = 12;
constexpr double kGradientHeight = 90;
const QColor kAmber(0xFFFFC107);

// Falls back to the muted ink when the widget has no theme or the theme's outline colour is not
// set.
QColor outlineOf(const QWidget* widget)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    return theme && theme->colorScheme.outline.isValid() ? theme->colorScheme.outline : appColors(widget).inkMuted;
}

QColor primaryOf(const QWidget* widget)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    return theme && theme->colorScheme.primary.isValid() ? theme->colorScheme.primary : appColors(widget).accent;
}

// Works on its own copy of the font, so the widget's font stays as it is. A fraction of a pixel is
// cut off.
QFont sized(QFont font, double pixels, int weight)
{
    font.setPixelSize(int(pixels));
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Draws one or two lines that are already clamped to the width. The second sits exactly one line
// height under the first; the height of the box is not used, so callers work out the block's
// height themselves.
void drawLines(QPainter& painter, const QRectF& box, const ClampedTitle::Lines& lines, double lineHeight)
{
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter.drawText(QRectF(box.left(), box.top(), box.width(), lineHeight), flags, lines.first);
    if (!lines.second.isEmpty())
        painter.drawText(QRectF(box.left(), box.top() + lineHeight, box.width(), lineHeight), flags, lines.second);
}

} // namespace

// The summary and the display title are derived once from the item, so a changed recipe needs a
// new view. The tooltip keeps the title as stored, before normalizing.
QuickAccessItemView::QuickAccessItemView(const QuickAccessItem& item, QuickAccessViewSize form,
    RecipeThumbnailCache& thumbnails, const ValueSource<AppSettings>& settings,
    std::function<void(const QString&)> onOpen, QWidget* parent)
    : QWidget(parent), m_item(item), m_summary(RecipeSummary::fromRecipe(item.recipe)),
      m_title(normalizeTitle(item.recipe.title).title), m_form(form), m_thumbnails(thumbnails), m_settings(settings),
      m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("quickAccessItem"));
    setToolTip(item.recipe.title);
    setCursor(Qt::PointingHandCursor);
    // The medium form gets no fixed height, because its list sets a square whose side follows the
    // width.
    if (form == QuickAccessViewSize::small)
        setFixedHeight(kSmallHeight);
    else if (form == QuickAccessViewSize::large)
        setFixedHeight(kLargeHeight);
    // The cache is shared, so each entry picks out its own recipe by id. Having this view as the
    // context ends the connection when the view is destroyed, which matters because the list
    // remakes its entries.
    connect(&thumbnails, &RecipeThumbnailCache::pictureReady, this, [this](const QString& id) {
        if (id == m_item.recipe.id)
            update();
    });
}

QColor QuickAccessItemView::sourceColor(QuickAccessSource source, const QWidget* widget)
{
    switch (source) {
    case QuickAccessSource::mealPlan: return primaryOf(widget);
    case QuickAccessSource::pinned: return appColors(widget).accent;
    case QuickAccessSource::recent: return outlineOf(widget);
    }
    return outlineOf(widget);
}

QString QuickAccessItemView::subtitle() const
{
    const auto l10n = AppLocalizations::of(this);
    switch (m_item.source) {
    case QuickAccessSource::mealPlan: return l10n->quickAccessHelpMealPlan();
    case QuickAccessSource::pinned: return l10n->badgePinned();
    case QuickAccessSource::recent: return l10n->badgeRecentlyViewed();
    }
    return {};
}

// Passes the large form just for large rows. A recipe with 20 minutes of preparation and 25 of
// cooking reads 45m on a medium card. The result is empty when the times add up to nothing, and
// paintMedium then leaves out the line.
QString QuickAccessItemView::timeLabel() const
{
    return quickAccessTimeLabel(m_item.recipe.prepTimeMinutes, m_item.recipe.cookTimeMinutes,
        m_form == QuickAccessViewSize::large ? QuickAccessTimeForm::large : QuickAccessTimeForm::medium,
        *AppLocalizations::of(this));
}

void QuickAccessItemView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (m_form) {
    case QuickAccessViewSize::small: paintSmall(painter); break;
    case QuickAccessViewSize::medium: paintMedium(painter); break;
    case QuickAccessViewSize::large: paintLarge(painter); break;
    }
}

void QuickAccessItemView::paintBadge(QPainter& painter, const QPointF& topLeft)
{
    // A 14 px icon with 6 px around it makes a badge of 26 by 26 px.
    const QRectF box(topLeft, QSizeF(14 + 2 * 6, 14 + 2 * 6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sourceColor(m_item.source, this));
    painter.drawRoundedRect(box, 6, 6);
    paintIcon(painter, this, box, quickAccessIcon(m_item.source), 14, Qt::white);
}

void QuickAccessItemView::paintSmall(QPainter& painter)
{
    const AppColors colors = appColors(this);
    // The list places small rows 4 px further out on each side, so this inset brings the hover
    // fill back to the common margin.
    const QRectF row = QRectF(rect()).adjusted(4, 2, -4, -2);
    if (m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ChromeTones::of(this).hoverFill);
        painter.drawRoundedRect(row, 10, 10);
    }
    const QColor source = sourceColor(m_item.source, this);
    const QRectF circle(row.left() + 12, row.center().y() - 20, 40, 40);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(source, 0.10));
    painter.drawEllipse(circle);
    paintIcon(painter, this, circle, quickAccessIcon(m_item.source), 20, source);

    // This edge moves left as each mark is placed, and the title gets what remains. In a widget
    // 400 px wide it starts at 384; the chevron takes it to 356 and a heart to 332.
    double right = row.right() - 12;
    const QRectF chevron(right - 20, row.center().y() - 10, 20, 20);
    paintIcon(painter, this, chevron, QStringLiteral(":/icons/chevron_right.svg"), 20, colors.inkMuted);
    right = chevron.left() - 8;
    if (m_item.recipe.isFavorite) {
        const QRectF heart(right - 16, row.center().y() - 8, 16, 16);
        paintIcon(painter, this, heart, QStringLiteral(":/icons/favorite.svg"), 16, colors.danger);
        right = heart.left() - 8;
    }
    const double left = circle.right() + 16;
    const QFont titleFont = sized(font(), 15, 500);
    const QFont subFont = sized(font(), 12, 400);
    const double lineHeight = QFontMetricsF(titleFont).height();
    // A very narrow row can leave less than nothing between the marks, so the width stops at 0.
    const ClampedTitle::Lines& lines = m_lines.lay(m_title, titleFont, int(std::max(0.0, right - left)));
    const double subHeight = QFontMetricsF(subFont).height();
    // The title lines, a gap of 2 px and the source line are centred as one block. With line
    // heights of 18 and 14 it is 34 px high for a short title and 52 for one of two lines.
    const double block = lineHeight * (lines.second.isEmpty() ? 1 : 2) + 2 + subHeight;
    const double top = row.center().y() - block / 2;
    painter.setFont(titleFont);
    painter.setPen(colors.ink);
    drawLines(painter, QRectF(left, top, right - left, lineHeight * 2), lines, lineHeight);
    painter.setFont(subFont);
    painter.setPen(outlineOf(this));
    painter.drawText(QRectF(left, top + block - subHeight, right - left, subHeight),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, subtitle());
}

void QuickAccessItemView::paintMedium(QPainter& painter)
{
    // Taken anew at each paint, so a repaint follows the current settings and theme.
    const RecipeCardLook look = RecipeCardLook::of(this, m_settings.value());
    const QRectF card = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(card, kRadius, kRadius);
    const std::optional<ThemeData> theme = themeOf(this);
    // Laid down first, so that the card has a colour wherever the picture does not cover it.
    painter.fillPath(shape, theme ? theme->colorScheme.primaryContainer : look.colors.surfaceHigh);
    paintRecipePicture(painter, card, shape, m_summary, RecipeThumbnailCache::kCardHeight, m_thumbnails, this, look);

    painter.save();
    // The clip holds the gradient inside the rounded corners, and on a card lower than 90 px it
    // also cuts the part that would start above the card. It is dropped again before the badge and
    // the texts are drawn.
    painter.setClipPath(shape);
    const QRectF shade(card.left(), card.bottom() - kGradientHeight, card.width(), kGradientHeight);
    QLinearGradient gradient(shade.topLeft(), shade.bottomLeft());
    gradient.setColorAt(0, Qt::transparent);
    gradient.setColorAt(1, QColor(0, 0, 0, int(255 * 0.75)));
    painter.fillRect(shade, gradient);
    painter.restore();

    paintBadge(painter, card.topLeft() + QPointF(8, 8));
    if (m_item.recipe.isFavorite) {
        const QRectF patch(card.right() - 8 - 24, card.top() + 8, 24, 24);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 110));
        painter.drawRoundedRect(patch, 6, 6);
        paintIcon(painter, this, patch, QStringLiteral(":/icons/favorite.svg"), 12, look.colors.danger);
    }

    const QFont titleFont = sized(font(), 13, 700);
    const QFont timeFont = sized(font(), 11, 400);
    const double lineHeight = QFontMetricsF(titleFont).height();
    const QString time = timeLabel();
    // Includes the 2 px between title and time. Without a time it is 0, and the title moves down
    // to the bottom margin.
    const double timeHeight = time.isEmpty() ? 0 : QFontMetricsF(timeFont).height() + 2;
    const QRectF text = card.adjusted(10, 0, -10, -10);
    const ClampedTitle::Lines& lines = m_lines.lay(m_title, titleFont, int(text.width()));
    const double titleHeight = lineHeight * (lines.second.isEmpty() ? 1 : 2);
    // The texts are stacked up from the bottom, where the gradient is darkest. On a 200 px card
    // with a time block of 16 px and two title lines of 16 px, the title starts at 190 - 16 - 32 =
    // 142.
    const double top = text.bottom() - timeHeight - titleHeight;
    painter.setFont(titleFont);
    // A soft shadow under the white title keeps it readable on light pictures.
    painter.setPen(QColor(0, 0, 0, 140));
    // The shadow has to come first, as the white pass covers the same lines one pixel up and to
    // the left.
    drawLines(painter, QRectF(text.left() + 1, top + 1, text.width(), titleHeight), lines, lineHeight);
    painter.setPen(Qt::white);
    drawLines(painter, QRectF(text.left(), top, text.width(), titleHeight), lines, lineHeight);
    if (!time.isEmpty()) {
        painter.setFont(timeFont);
        painter.setPen(QColor(255, 255, 255, int(255 * 0.75)));
        painter.drawText(QRectF(text.left(), top + titleHeight + 2, text.width(), timeHeight - 2),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, time);
    }
}

void QuickAccessItemView::paintLarge(QPainter& painter)
{
    const RecipeCardLook look = RecipeCardLook::of(this, m_settings.value());
    const AppColors& colors = look.colors;
    // Half a pixel in from the edge, the 1 px outline falls on whole pixels and is not cut off by
    // the widget's border.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(look.tones.hairline, 1));
    painter.setBrush(m_hovered ? look.tones.hoverFill : colors.surface);
    painter.drawRoundedRect(card, kRadius, kRadius);

    // The picture is a square as high as the card, so a 120 px row gives it 119 px after the
    // inset.
    const QRectF picture(card.left(), card.top(), card.height(), card.height());
    QPainterPath shape;
    shape.addRoundedRect(picture, kRadius, kRadius);
    const std::optional<ThemeData> theme = themeOf(this);
    painter.fillPath(shape, theme ? theme->colorScheme.primaryContainer : colors.surfaceHigh);
    paintRecipePicture(painter, picture, shape, m_summary, RecipeThumbnailCache::kRowHeight, m_thumbnails, this, look);
    paintBadge(painter, picture.topLeft() + QPointF(6, 6));

    const QRectF text = card.adjusted(picture.width() + 14, 12, -14, -10);
    const QFont titleFont = sized(font(), 15, 700);
    const QFont smallFont = sized(font(), 12, 400);
    const double lineHeight = QFontMetricsF(titleFont).height();
    double titleWidth = text.width();
    // Sets aside 18 px for the heart and 6 px before it, so that it still fits behind a title line
    // of full width.
    if (m_item.recipe.isFavorite)
        titleWidth -= 18 + 6;
    const ClampedTitle::Lines& lines = m_lines.lay(m_title, titleFont, int(std::max(0.0, titleWidth)));
    painter.setFont(titleFont);
    painter.setPen(colors.ink);
    drawLines(painter, QRectF(text.left(), text.top(), titleWidth, lineHeight * 2), lines, lineHeight);
    if (m_item.recipe.isFavorite) {
        const QFontMetricsF metrics(titleFont);
        // The heart follows the last title line that is drawn: one 90 px wide puts it 96 px from
        // the left of the text. The cap at the title's width keeps it inside the room set aside
        // above.
        const double lastWidth = metrics.horizontalAdvance(lines.second.isEmpty() ? lines.first : lines.second);
        const double lineTop = text.top() + (lines.second.isEmpty() ? 0 : lineHeight);
        const QRectF heart(text.left() + std::min(lastWidth, titleWidth) + 6, lineTop + (lineHeight - 18) / 2, 18, 18);
        paintIcon(painter, this, heart, QStringLiteral(":/icons/favorite.svg"), 18, colors.danger);
    }
    double y = text.top() + lineHeight * (lines.second.isEmpty() ? 1 : 2) + 2;
    const QFontMetricsF smallMetrics(smallFont);
    // A description of nothing but white space counts as none. simplified() turns line breaks and
    // runs of spaces into single spaces, so the text is laid out as one paragraph.
    if (m_item.recipe.description && !m_item.recipe.description->trimmed().isEmpty()) {
        ClampedTitle description;
        const ClampedTitle::Lines& about = description.lay(m_item.recipe.description->simplified(), smallFont,
            int(text.width()));
        painter.setFont(smallFont);
        painter.setPen(outlineOf(this));
        // The height left between the title and a point 4 px above the line of facts. With a 22 px
        // title line, 18 px small lines and a title of two lines, y is 58.5 and 29 px remain; that
        // is under the 36 needed, so just the first line is drawn.
        const double available = text.bottom() - smallMetrics.height() - 4 - y;
        const ClampedTitle::Lines shown = available >= 2 * smallMetrics.height() ? about
                                                                                  : ClampedTitle::Lines{about.first, {}};
        drawLines(painter, QRectF(text.left(), y, text.width(), smallMetrics.height() * 2), shown,
            smallMetrics.height());
    }

    // The line of facts at the bottom.
    const double lineY = text.bottom() - smallMetrics.height();
    double x = text.left();
    painter.setFont(smallFont);
    // Draws an icon with its label and moves x on for the next fact, so the order of the calls is
    // the order on screen and a missing fact leaves no hole. A label 40 px wide moves x by 14 + 4
    // + 40 + 14 = 72. The extra pixel in the label's box leaves room for rounding.
    const auto fact = [&](const QString& icon, const QString& label) {
        paintIcon(painter, this, QRectF(x, lineY, 14, smallMetrics.height()), icon, 14, colors.inkSecondary);
        x += 14 + 4;
        painter.setPen(colors.inkSecondary);
        const double width = smallMetrics.horizontalAdvance(label);
        painter.drawText(QRectF(x, lineY, width + 1, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
        x += width + 14;
    };
    if (m_item.recipe.prepTimeMinutes || m_item.recipe.cookTimeMinutes)
        fact(QStringLiteral(":/icons/timer.svg"), timeLabel());
    if (m_item.recipe.servings)
        fact(QStringLiteral(":/icons/restaurant.svg"),
            servingsLabel(*AppLocalizations::of(this), m_item.recipe.servings).value_or(QString()));
    // The rating is measured from the right edge and does not touch x. For a number 8 px wide the
    // star starts 28 px from that edge: 8 for the number, 4 between and 16 for itself. A rating of
    // 0 is treated like a missing one.
    if (m_item.recipe.rating && *m_item.recipe.rating > 0) {
        const QFont bold = sized(font(), 12, 700);
        const QString number = QString::number(*m_item.recipe.rating);
        const double width = QFontMetricsF(bold).horizontalAdvance(number);
        const double right = text.right();
        painter.setFont(bold);
        painter.setPen(colors.ink);
        painter.drawText(QRectF(right - width - 1, lineY, width + 1, smallMetrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, number);
        paintIcon(painter, this, QRectF(right - width - 4 - 16, lineY, 16, smallMetrics.height()),
            QStringLiteral(":/icons/star.svg"), 16, kAmber);
    }
}

void QuickAccessItemView::mouseReleaseEvent(QMouseEvent* event)
{
    // Opening waits for the release, so moving off the entry before letting go cancels the click.
    // The last test is needed because calling an empty std::function throws.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onOpen)
        m_onOpen(m_item.recipe.id);
}

// Small and large rows read this flag for their fill. The medium card looks the same either way.
void QuickAccessItemView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    update();
}

void QuickAccessItemView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    update();
}

} // namespace quillmere

#include "moc_quick_access_item_view.cpp"
