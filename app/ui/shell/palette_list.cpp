/*
 * Lays out and paints the palette's rows and section headers, and turns mouse positions back into
 * row indexes. Setting rows or resizing runs relayout, which turns the rows into one top-to-bottom
 * list of placed rectangles; painting, hit testing, headers and rowRect all read that list, so it
 * must be rebuilt whenever the rows or the width change. The mouse handlers only emit signals: the
 * highlight moves when the owner answers with setSelected or setRows.
 */
#include "ui/shell/palette_list.h"

#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/keycap.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillmere {

namespace {

constexpr int kPaletteIcon = 18;
constexpr int kSidePad = 8;

} // namespace

PaletteList::PaletteList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("palette-list"));
    // Without tracking, Qt sends move events only while a button is held, and rowHovered would not
    // fire on a plain hover.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

// The selected index is stored as given; one that matches no row simply highlights nothing.
void PaletteList::setRows(QList<PaletteItem> rows, int selected)
{
    m_rows = std::move(rows);
    m_selected = selected;
    relayout();
}

void PaletteList::setSelected(int index)
{
    if (index == m_selected)
        return;
    m_selected = index;
    update();
}

// The text comes back in upper case, because relayout stores it that way.
QStringList PaletteList::headers() const
{
    QStringList headers;
    for (const Placed& placed : m_placed) {
        if (placed.row < 0)
            headers << placed.header;
    }
    return headers;
}

QRect PaletteList::rowRect(int index) const
{
    for (const Placed& placed : m_placed) {
        if (placed.row == index)
            return placed.rect;
    }
    return {};
}

// Stacks everything from y = 4. One section with a plain row and a row with a subtitle gives a
// header at 4, rows at 32 and 70, an end at 116 and a total height of 120.
void PaletteList::relayout()
{
    m_placed.clear();
    int y = 4;
    std::optional<PaletteSection> previous;
    for (int i = 0; i < m_rows.size(); ++i) {
        const PaletteItem& row = m_rows[i];
        // previous starts empty, so the first row also differs from it and gets its header. Rows
        // must arrive grouped by section: a section that comes back later gets a second header.
        if (row.section != previous && row.section != PaletteSection::Search) {
            m_placed.append({-1, paletteSectionLabel(this, row.section).toUpper(), QRect(0, y, width(), kHeaderHeight)});
            y += kHeaderHeight;
        }
        previous = row.section;
        const bool twoLines = !row.subtitle.isEmpty() || !row.unavailableReason.isEmpty();
        const int height = twoLines ? kRowWithSubtitleHeight : kRowHeight;
        m_placed.append({i, {}, QRect(0, y, width(), height)});
        y += height;
    }
    m_height = y + 4;
    // The minimum height stops a layout from squeezing the list below its rows. The call can
    // resize the widget and so run relayout again through resizeEvent; m_placed and m_height are
    // complete by then, and the second pass finds the same height because it does not depend on
    // the width.
    setMinimumHeight(m_height);
    updateGeometry();
    update();
}

QSize PaletteList::sizeHint() const
{
    return {480, m_height};
}

// Only y is compared, so the side padding counts as part of the row. QRect::bottom() is the last
// pixel inside, so a row at 32 that is 38 high covers 32 to 69 and the next starts at 70 without
// overlap. Headers and the outer margins give -1.
int PaletteList::rowAt(const QPoint& point) const
{
    for (const Placed& placed : m_placed) {
        if (placed.row >= 0 && point.y() >= placed.rect.top() && point.y() <= placed.rect.bottom())
            return placed.row;
    }
    return -1;
}

void PaletteList::mouseMoveEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint());
    if (row >= 0 && row != m_selected)
        emit rowHovered(row);
}

void PaletteList::mousePressEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && row >= 0)
        emit rowClicked(row);
}

void PaletteList::resizeEvent(QResizeEvent*)
{
    // The placed rectangles hold the old width.
    relayout();
}

void PaletteList::paintEvent(QPaintEvent* event)
{
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont headerFont = font();
    headerFont.setPointSizeF(8);
    headerFont.setBold(true);
    headerFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    const QFont subtitleFont = scaledFont(font(), 0.85);
    for (const Placed& placed : m_placed) {
        if (!placed.rect.intersects(event->rect()))
            continue;
        const QRect r = placed.rect.adjusted(kSidePad, 0, -kSidePad, 0);
        if (placed.row < 0) {
            p.setFont(headerFont);
            p.setPen(colors.inkMuted);
            p.drawText(r.adjusted(10, 8, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, placed.header);
            continue;
        }
        // The index is valid because relayout follows each change of m_rows.
        const PaletteItem& row = m_rows[placed.row];
        const bool selected = placed.row == m_selected;
        const bool available = bool(row.action);
        if (selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(tones.selectedFill);
            p.drawRoundedRect(QRectF(r).adjusted(0, 1, 0, -1), 8, 8);
        }
        QColor iconColor = selected && available ? colors.accent : colors.inkMuted;
        QColor titleColor = available ? colors.ink : colors.inkMuted;
        const int iconX = r.left() + 10;
        p.drawPixmap(iconX, r.center().y() - kPaletteIcon / 2 + 1,
            AppIcons::pixmap(row.icon, kPaletteIcon, iconColor, devicePixelRatioF()));
        // Text space is cut from the right: a key cap moves this edge to 10 px before itself, and
        // the title and second line are elided to what remains.
        int right = r.right() - 10;
        if (!row.shortcut.isEmpty()) {
            const QSize cap = Keycap::capSize(this, row.shortcut, true);
            const QRect capRect(right - cap.width(), r.center().y() - cap.height() / 2 + 1, cap.width(), cap.height());
            Keycap::paintCap(p, this, capRect, row.shortcut, true);
            right = capRect.left() - 10;
        }
        const int textX = iconX + kPaletteIcon + 12;
        const QString second = available ? row.subtitle : row.unavailableReason;
        QFont titleFont = font();
        titleFont.setWeight(selected ? QFont::DemiBold : QFont::Normal);
        p.setFont(titleFont);
        p.setPen(titleColor);
        const int textWidth = std::max(0, right - textX);
        if (second.isEmpty()) {
            p.drawText(QRect(textX, r.top(), textWidth, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                p.fontMetrics().elidedText(row.title, Qt::ElideRight, textWidth));
            continue;
        }
        // In a 46 px row half is 23: the title sits at the bottom of a 21 px box that starts 4 px
        // down, and the second line hangs from 24 px down, so the two meet near the middle.
        const int half = r.height() / 2;
        p.drawText(QRect(textX, r.top() + 4, textWidth, half - 2), Qt::AlignLeft | Qt::AlignBottom,
            p.fontMetrics().elidedText(row.title, Qt::ElideRight, textWidth));
        p.setFont(subtitleFont);
        p.setPen(colors.inkMuted);
        p.drawText(QRect(textX, r.top() + half + 1, textWidth, half - 4), Qt::AlignLeft | Qt::AlignTop,
            p.fontMetrics().elidedText(second, Qt::ElideRight, textWidth));
    }
}

} // namespace quillmere

#include "moc_palette_list.cpp"
