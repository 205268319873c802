/*
 * Lets sheet content find out which form it is shown in, and paints and sizes the parts around it.
 * A host widget is marked with two dynamic properties, and the other code walks up the parent
 * chain to the nearest marked widget to read them. The draggable sheet asks in its constructor, so
 * its host has to be marked before it is built. One helper paints both the frame's overlay handle
 * and the handle slot in the content. Pointer movement on the draggable sheet becomes a share of
 * the window's height, which is then set as a fixed height.
 */
#include "ui/widgets/sheet_chrome.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

constexpr char kBottomSheet[] = "quillmereSheetIsBottom";
constexpr char kFrameHandle[] = "quillmereSheetFrameHandle";
constexpr int kHandleWidth = 36;
constexpr int kHandleHeight = 4;

// Tests that the property is present, not that it is true: a host marked as a dialog ends the walk
// too, so its content is not taken for part of a bottom sheet further up.
const QWidget* presentationHost(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->property(kBottomSheet).isValid())
            return w;
    }
    return nullptr;
}

void paintGrabHandle(QPainter& p, const QRectF& bar, const QWidget* widget)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(appColors(widget).ink, 0.18));
    p.drawRoundedRect(bar, 2, 2);
}

// The handle bar: 36 by 4, rounded, in the ink at 18%.
class GrabHandle final : public QWidget {
public:
    explicit GrabHandle(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(kHandleWidth, kHandleHeight);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintGrabHandle(p, rect(), this);
    }
};

} // namespace

void SheetPresentation::mark(QWidget* host, bool isBottomSheet, bool framePaintsHandle)
{
    host->setProperty(kBottomSheet, isBottomSheet);
    host->setProperty(kFrameHandle, framePaintsHandle);
}

bool SheetPresentation::isBottomSheetOf(const QWidget* widget)
{
    const QWidget* host = presentationHost(widget);
    return host && host->property(kBottomSheet).toBool();
}

bool SheetPresentation::framePaintsHandle(const QWidget* widget)
{
    const QWidget* host = presentationHost(widget);
    return host && host->property(kFrameHandle).toBool();
}

double SheetPresentation::surfaceRadius(const QWidget* widget)
{
    return isBottomSheetOf(widget) ? 20 : 0;
}

SheetFrame::SheetFrame(QWidget* parent)
    : QWidget(parent)
{
    // Content placed in the frame finds this mark first, and the second flag keeps a SheetHandle
    // inside from painting another bar.
    SheetPresentation::mark(this, true, true);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    // The handle stays out of the layout so that it can lie over the content; resizeEvent centres
    // it.
    m_handle = new GrabHandle(this);
}

void SheetFrame::setContent(QWidget* content)
{
    m_content = content;
    layout()->addWidget(content);
    // A newly added child is stacked on top of its siblings, so the handle has to be raised again.
    m_handle->raise();
}

void SheetFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_handle->move((width() - kHandleWidth) / 2, 8);
    m_handle->raise();
}

SheetHandle::SheetHandle(int spaceAbove, int spaceBelow, QWidget* parent)
    : QWidget(parent)
    , m_above(spaceAbove)
    , m_below(spaceBelow)
{
    setFixedHeight(kHandleHeight + m_above + m_below);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Worked out at every paint and not stored, so content that is moved under another host follows
// that host's flags.
bool SheetHandle::paintsHandle() const
{
    return SheetPresentation::isBottomSheetOf(this) && !SheetPresentation::framePaintsHandle(this);
}

void SheetHandle::paintEvent(QPaintEvent*)
{
    if (!paintsHandle())
        return;
    QPainter p(this);
    paintGrabHandle(p, QRectF((width() - kHandleWidth) / 2.0, m_above, kHandleWidth, kHandleHeight),
        this);
}

DialogScrollHost::DialogScrollHost(const ScrollContentBuilder& builder, QWidget* parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    if (builder)
        setWidget(builder(this));
    if (widget())
        widget()->installEventFilter(this);
}

// QScrollArea keeps the content's first size hint and caps it at 24 lines of text, so a sheet
// measured while its list was loading stayed one row tall; the dialog's own cap bounds it.
QSize DialogScrollHost::sizeHint() const
{
    // Content that wraps can need more height than its hint says. A hint of 300 by 80 whose text
    // takes 140 at the viewport's width gives 300 by 140.
    const QWidget* content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    QSize size = content->sizeHint().expandedTo(content->minimumSizeHint());
    if (content->hasHeightForWidth() && viewport()->width() > 0)
        size.setHeight(std::max(size.height(), content->heightForWidth(viewport()->width())));
    return size + QSize(2 * frameWidth(), 2 * frameWidth());
}

bool DialogScrollHost::eventFilter(QObject* watched, QEvent* event)
{
    // Content that grows or shrinks after loading posts a layout request; passing it on makes the
    // outer layout ask for sizeHint again.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

AdaptiveDraggableSheet::AdaptiveDraggableSheet(Sizes sizes, const ScrollContentBuilder& builder,
    QWidget* parent)
    : QWidget(parent)
    , m_sizes(sizes)
    , m_draggable(SheetPresentation::isBottomSheetOf(parent))
    , m_extent(sizes.initial)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, m_draggable ? 20 : 0, 0, 0); // the drag strip under the handle
    m_scroller = new DialogScrollHost(builder, this);
    box->addWidget(m_scroller);
    if (m_draggable)
        applyExtent();
}

double AdaptiveDraggableSheet::availableHeight() const
{
    return window() ? window()->height() : height();
}

void AdaptiveDraggableSheet::applyExtent()
{
    // At least one pixel, so a tiny share never gives a zero height.
    setFixedHeight(std::max(1, int(m_extent * availableHeight())));
}

void AdaptiveDraggableSheet::dragBy(double dy)
{
    if (!m_draggable || availableHeight() <= 0)
        return;
    // Dragging up gives a negative dy and so a larger share: in a 800 px window, -80 takes 0.5 to
    // 0.6. The minimum must not exceed the maximum.
    m_extent = std::clamp(m_extent - dy / availableHeight(), m_sizes.minimum, m_sizes.maximum);
    applyExtent();
}

void AdaptiveDraggableSheet::mousePressEvent(QMouseEvent* event)
{
    m_pressY = event->globalPosition().y();
}

void AdaptiveDraggableSheet::mouseMoveEvent(QMouseEvent* event)
{
    // Global coordinates, because the sheet itself changes size under the pointer during the drag
    // and local ones would shift with it.
    const double y = event->globalPosition().y();
    dragBy(y - m_pressY);
    m_pressY = y;
}

} // namespace quillmere

#include "moc_sheet_chrome.cpp"
