/*
 * Places the quick access entries by hand, without a layout, on a plain content widget that
 * scrolls vertically. A new list or view size goes through setItems, which remakes the entry
 * widgets, and ends in relayout, which derives each place from the viewport width and the stored
 * form. A resize runs relayout alone, so the same widgets just move. The content's height is
 * worked out there too, and it sets how far the area scrolls.
 */
#include "ui/screens/library/quick_access_desktop_list.h"

#include "ui/screens/library/quick_access_item_view.h"

#include <QScrollBar>

#include <cmath>

namespace quillmere {

namespace {

constexpr int kSide = 24;
constexpr int kTop = 4;
constexpr int kBottom = 32;

} // namespace

QuickAccessDesktopList::QuickAccessDesktopList(RecipeThumbnailCache& thumbnails,
    const ValueSource<AppSettings>& settings, std::function<void(const QString&)> onOpen, QWidget* parent)
    : QScrollArea(parent), m_thumbnails(thumbnails), m_settings(settings), m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("quickAccessDesktopList"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area leaves the content's size alone, so relayout has to set it.
    setWidgetResizable(false);
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    setWidget(m_content);
    viewport()->setAutoFillBackground(false);
}

int QuickAccessDesktopList::mediumColumns(double width)
{
    if (width >= 1200)
        return 5;
    if (width >= 900)
        return 4;
    if (width >= 600)
        return 3;
    return 2;
}

void QuickAccessDesktopList::setItems(const QList<QuickAccessItem>& items, QuickAccessViewSize form)
{
    // An unchanged list in the same form keeps its widgets. An empty list does not stop here,
    // since it has no entries, but remaking nothing costs little.
    if (items == m_items && form == m_form && !m_entries.isEmpty())
        return;
    m_items = items;
    m_form = form;
    qDeleteAll(m_entries);
    m_entries.clear();
    for (const QuickAccessItem& item : items) {
        auto* entry = new QuickAccessItemView(item, form, m_thumbnails, m_settings, m_onOpen, m_content);
        // A child made after its parent is on screen stays hidden until it is shown.
        entry->show();
        m_entries.append(entry);
    }
    relayout();
}

void QuickAccessDesktopList::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    relayout();
}

void QuickAccessDesktopList::relayout()
{
    const int width = viewport()->width();
    int height = kTop;
    switch (m_form) {
    case QuickAccessViewSize::small:
        for (QuickAccessItemView* entry : m_entries) {
            // Rows start at 20, not 24, because paintSmall insets what it paints by 4 px on each
            // side.
            entry->setGeometry(kSide - 4, height, width - 2 * (kSide - 4), QuickAccessItemView::kSmallHeight);
            height += QuickAccessItemView::kSmallHeight;
        }
        break;
    case QuickAccessViewSize::medium: {
        const double inner = std::max(0, width - 2 * kSide);
        // The columns follow the full width, the tiles the inner one: 1200 px gives 5 columns of
        // (1152 - 16) / 5 = 227.2 px.
        const int columns = mediumColumns(width);
        const double tile = (inner - kMediumGap * (columns - 1)) / columns;
        for (int i = 0; i < m_entries.size(); ++i) {
            const int row = i / columns;
            const int column = i % columns;
            const double left = kSide + column * (tile + kMediumGap);
            const double top = kTop + row * (tile + kMediumGap);
            m_entries[i]->setGeometry(QRectF(left, top, tile, tile).toRect());
        }
        // Rounds up: 11 entries in 5 columns make 15 / 5 = 3 rows, and none make 0.
        const int rows = int((m_entries.size() + columns - 1) / columns);
        height = kTop + int(std::ceil(rows * tile + std::max(0, rows - 1) * kMediumGap));
        break;
    }
    case QuickAccessViewSize::large:
        height = kLargeGap;
        for (QuickAccessItemView* entry : m_entries) {
            entry->setGeometry(kSide, height, width - 2 * kSide, QuickAccessItemView::kLargeHeight);
            height += QuickAccessItemView::kLargeHeight + kLargeGap;
        }
        break;
    }
    m_content->resize(width, height + kBottom);
}

} // namespace quillmere

#include "moc_quick_access_desktop_list.cpp"
