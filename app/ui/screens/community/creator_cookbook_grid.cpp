/*
 * Paints a creator's publications as a grid of cover cards inside one widget, with no child widget
 * per card. The widget's width and the column count give the cell sizes, which feed both the
 * height reported to the layout and the rectangles used for painting, partial updates and hit
 * testing. Painting a card that has a picture path creates its loader on first need, and the
 * loader's signal then repaints just that card. The item list stays fixed after construction, so
 * an index names the same card and loader slot throughout.
 */
#include "ui/screens/community/creator_cookbook_grid.h"

#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/community/community_picture_loader.h"
#include "ui/widgets/community/community_picture_paint.h"
#include "ui/widgets/control_paint.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kCreatorCardRadius = 10;
constexpr int kCreatorCardInset = 8;
// Covers are requested at this one width rather than the cell's, so a loader made once still
// serves after a resize or a column change.
constexpr int kCreatorDecodeWidth = 400;

// At most two lines of `text` in `box`, the last cut with an ellipsis.
void paintTwoLines(QPainter& painter, const QFont& font, const QString& text, const QRectF& box)
{
    const QFontMetricsF metrics(font);
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    for (int n = 0; n < 2; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(box.width());
        lines.append(text.mid(line.textStart(), line.textLength()));
    }
    // Only a probe: if a third line can be created, text was left over. That line is never drawn.
    const bool more = layout.createLine().isValid();
    layout.endLayout();
    if (lines.isEmpty())
        return;
    // With text left over, the ellipsis is added before eliding, so it shows even where the second
    // line itself fits. Otherwise the line is cut only when it is wider than the box, as a long
    // unbroken word can be.
    if (more || metrics.horizontalAdvance(lines.last().trimmed()) > box.width())
        lines.last() = metrics.elidedText(lines.last().trimmed() + (more ? QStringLiteral("…") : QString()), Qt::ElideRight, box.width());
    painter.setFont(font);
    const double lineHeight = metrics.height();
    // Lines are stacked up from the bottom, so a one-line title sits at the foot of the box and a
    // second line grows upwards.
    double y = box.bottom() - lineHeight * double(lines.size());
    for (const QString& line : lines) {
        painter.drawText(QRectF(box.left(), y, box.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            line.trimmed());
        y += lineHeight;
    }
}

} // namespace

// m_loaders takes its size from m_items, because the parameter has been moved from by then. This
// relies on m_items being declared before m_loaders. Each slot starts null and is filled by
// loaderFor().
CreatorCookbookGrid::CreatorCookbookGrid(NetworkImageCache& cache, QString apiBaseUrl, QList<CommunityListItem> items,
    std::function<void(const QString& publicationId)> onOpen, QWidget* parent)
    : QWidget(parent), m_cache(cache), m_apiBaseUrl(std::move(apiBaseUrl)), m_items(std::move(items)), m_onOpen(std::move(onOpen)),
      m_loaders(size_t(m_items.size()), nullptr)
{
    setObjectName(QStringLiteral("creatorCookbookGrid"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Without tracking, move events arrive only while a button is held, and the hand cursor would
    // not appear on hover.
    setMouseTracking(true);
}

CreatorCookbookGrid::~CreatorCookbookGrid() = default;

void CreatorCookbookGrid::setColumns(int columns)
{
    // The cell and row arithmetic divides by the column count, so it must stay at least 1.
    columns = std::max(1, columns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    // The same width now needs another height, so the parent layout has to ask again.
    updateGeometry();
    update();
}

// Shares out what the gaps leave: width 300 in 2 columns gives (300 - 6) / 2 = 147. Pixels lost to
// integer division stay empty at the right.
int CreatorCookbookGrid::cellWidth(int width) const
{
    return std::max(1, (width - kSpacing * (m_columns - 1)) / m_columns);
}

int CreatorCookbookGrid::cellHeight(int width) const
{
    // Truncated to whole pixels: a cell 147 wide is int(114.66) = 114 high.
    return std::max(1, int(cellWidth(width) * kHeightShare));
}

int CreatorCookbookGrid::heightForWidth(int width) const
{
    // Rounds up to whole rows: 5 items in 2 columns make 3 rows, which at width 300 is 3 * 114 + 2
    // * 6 = 354 high. An empty grid takes no height.
    const int rows = (count() + m_columns - 1) / m_columns;
    return rows == 0 ? 0 : rows * cellHeight(width) + (rows - 1) * kSpacing;
}

QSize CreatorCookbookGrid::sizeHint() const
{
    const int width = std::max(this->width(), 300);
    return {width, heightForWidth(width)};
}

QRect CreatorCookbookGrid::cellRect(int index) const
{
    const int w = cellWidth(width());
    const int h = cellHeight(width());
    const int row = index / m_columns;
    const int column = index % m_columns;
    return {column * (w + kSpacing), row * (h + kSpacing), w, h};
}

int CreatorCookbookGrid::indexAt(const QPoint& point) const
{
    const int w = cellWidth(width());
    const int h = cellHeight(width());
    // Integer division rounds towards zero, so a slightly negative coordinate would otherwise land
    // in row or column 0.
    if (point.x() < 0 || point.y() < 0)
        return -1;
    // Each cell is counted with the gap after it, and the cellRect() test below then rejects the
    // gap. At width 300, x = 150 gives column 150 / 153 = 0, but that cell ends at 146, so the
    // result is -1.
    const int column = point.x() / (w + kSpacing);
    const int row = point.y() / (h + kSpacing);
    const int index = row * m_columns + column;
    if (column >= m_columns || index >= count() || !cellRect(index).contains(point))
        return -1;
    return index;
}

const CommunityPictureLoader* CreatorCookbookGrid::loaderAt(int index) const
{
    return index >= 0 && size_t(index) < m_loaders.size() ? m_loaders[size_t(index)] : nullptr;
}

CommunityPictureLoader* CreatorCookbookGrid::loaderFor(int index)
{
    // A reference into the vector, so the assignment below fills the slot itself.
    CommunityPictureLoader*& loader = m_loaders[size_t(index)];
    if (!loader) {
        const CommunityListItem& item = m_items.at(index);
        loader = new CommunityPictureLoader(m_cache, QUrl(m_apiBaseUrl), this);
        // Connected before load(), so a change signalled during that call is not missed. The
        // rectangle is worked out when the signal comes and so fits the current columns and width.
        connect(loader, &CommunityPictureLoader::changed, this, [this, index] { update(cellRect(index)); });
        loader->load(item.id, item.imagePath, QSize(kCreatorDecodeWidth, 0));
    }
    return loader;
}

void CreatorCookbookGrid::paintCard(QPainter& painter, int index, const QRect& box)
{
    const CommunityListItem& item = m_items.at(index);
    const CommunityPicturePaint::Tones tones = CommunityPicturePaint::Tones::of(this);
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(QRectF(box), kCreatorCardRadius, kCreatorCardRadius);
    // Rounds the corners of cover and band alike; save() and restore() keep the clip from reaching
    // the next card.
    painter.setClipPath(clip);
    if (item.imagePath && !item.imagePath->isEmpty()) {
        CommunityPictureLoader* loader = loaderFor(index);
        const std::optional<DecodedPicture>& picture = loader->picture();
        CommunityPicturePaint::paint(painter, this, QRectF(box), loader->state(), picture ? &*picture : nullptr, false,
            std::nullopt, tones);
    } else {
        painter.fillRect(box, tones.primaryContainer);
        QColor faded = tones.primary;
        faded.setAlphaF(0.35);
        const double icon = std::min(48.0, box.height() * 0.4);
        paintIcon(painter, this, QRectF(box.left(), box.top(), box.width(), box.height() - std::min(kBandHeight, box.height() / 2)),
            QStringLiteral(":/icons/menu_book.svg"), icon, faded);
    }
    // QRect::bottom() is the last row inside the card, so 1 is added to reach its edge. A card
    // lower than the band is covered by it entirely.
    const QRectF band(box.left(), box.bottom() + 1 - std::min(kBandHeight, box.height()), box.width(), std::min(kBandHeight, box.height()));
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 204));
    painter.fillRect(band, shade);

    const QRectF text = band.adjusted(kCreatorCardInset, 0, -kCreatorCardInset, -kCreatorCardInset);
    QFont countFont = font();
    countFont.setPixelSize(10);
    const double countHeight = QFontMetricsF(countFont).height();
    painter.setPen(QColor(255, 255, 255, 179));
    painter.setFont(countFont);
    painter.drawText(QRectF(text.left(), text.bottom() - countHeight, text.width(), countHeight),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetricsF(countFont).elidedText(contextCatalogue(this)->creatorRecipesCount(int(item.recipeCount)), Qt::ElideRight,
            text.width()));
    QFont titleFont = font();
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    painter.setPen(Qt::white);
    paintTwoLines(painter, titleFont, item.title, QRectF(text.left(), text.top(), text.width(), text.height() - countHeight - 2));
    painter.restore();
}

void CreatorCookbookGrid::paintEvent(QPaintEvent* event)
{
    if (count() == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect dirty = event->rect();
    const int h = cellHeight(width());
    // Visiting only the rows under the dirty rectangle is what holds back the loaders of unseen
    // cards. With cells 114 high, a dirty area from y 130 to 250 covers rows 130 / 120 = 1 to 250
    // / 120 = 2.
    const int firstRow = std::max(0, dirty.top() / (h + kSpacing));
    const int lastRow = dirty.bottom() / (h + kSpacing);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const int index = row * m_columns + column;
            // Indexes only grow in this walk, so the first one past the end finishes the painting.
            if (index >= count())
                return;
            const QRect box = cellRect(index);
            if (box.intersects(dirty))
                paintCard(painter, index, box);
        }
    }
}

void CreatorCookbookGrid::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(indexAt(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void CreatorCookbookGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // Other buttons and the gaps between cards both become -1 and open nothing.
    const int index = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : -1;
    if (index >= 0 && m_onOpen)
        m_onOpen(m_items.at(index).id);
    QWidget::mouseReleaseEvent(event);
}

void CreatorCookbookGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    update();
}

} // namespace quillmere

#include "moc_creator_cookbook_grid.cpp"
