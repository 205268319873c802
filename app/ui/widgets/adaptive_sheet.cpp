/*
 * Covers a window with a dimmed child widget and lays a rounded surface with the caller's content
 * on it. showAdaptiveSheet picks the form from the window's size, the constructor builds the
 * surface and runs the builder, and layoutSurface places the result. Resizes of the window and
 * layout requests of the surface come in through one event filter and lead back to layoutSurface.
 * Escape, a press outside the surface and callers all end in finish, which reports the result and
 * schedules the deletion.
 */
#include "ui/widgets/adaptive_sheet.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/sheet_chrome.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

// The sheet's surface: the given colour with the form's corners; clips nothing itself, the
// content keeps inside the rounding through the margins of the form.
class SheetSurface final : public QWidget {
public:
    SheetSurface(QColor fill, double topRadius, double bottomRadius, QWidget* parent)
        : QWidget(parent), m_fill(fill), m_top(topRadius), m_bottom(bottomRadius)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        QPainterPath path;
        // The outline runs clockwise from below the top left corner. Negative sweeps turn the arcs
        // clockwise, and a radius of 0 leaves a square corner, as at the foot of the bottom sheet.
        path.moveTo(r.left(), r.top() + m_top);
        path.arcTo(QRectF(r.left(), r.top(), 2 * m_top, 2 * m_top), 180, -90);
        path.lineTo(r.right() - m_top, r.top());
        path.arcTo(QRectF(r.right() - 2 * m_top, r.top(), 2 * m_top, 2 * m_top), 90, -90);
        path.lineTo(r.right(), r.bottom() - m_bottom);
        path.arcTo(QRectF(r.right() - 2 * m_bottom, r.bottom() - 2 * m_bottom, 2 * m_bottom,
                       2 * m_bottom), 0, -90);
        path.lineTo(r.left() + m_bottom, r.bottom());
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * m_bottom, 2 * m_bottom, 2 * m_bottom), 270,
            -90);
        path.closeSubpath();
        p.fillPath(path, m_fill);
    }

private:
    QColor m_fill;
    double m_top = 0;
    double m_bottom = 0;
};

} // namespace

AdaptiveSheet* showAdaptiveSheet(QWidget* context, const SheetContentBuilder& builder,
    AdaptiveSheetOptions options)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    // The form is chosen once, here; a later resize moves and resizes the sheet but keeps its
    // form.
    const ResponsiveContext where{double(window->width()), double(window->height()), {}};
    auto* sheet = new AdaptiveSheet(window, Responsive::sheetForm(where), builder, options);
    // A child added to a visible window stays hidden until shown. Raising puts it above its
    // siblings, and the focus brings Escape to it.
    sheet->show();
    sheet->raise();
    sheet->setFocus(Qt::PopupFocusReason);
    return sheet;
}

// The window must not be null. Its focus widget is read before the sheet is shown, since
// showAdaptiveSheet then moves the focus here.
AdaptiveSheet::AdaptiveSheet(QWidget* window, SheetForm form, const SheetContentBuilder& builder,
    AdaptiveSheetOptions options)
    : QWidget(window)
    , m_form(form)
    , m_options(options)
    , m_returnFocus(window->focusWidget())
{
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(window->rect());
    const AppColors colors = appColors(window);
    if (m_form == SheetForm::BottomSheet) {
        auto* surface = new SheetSurface(m_options.backgroundColor.value_or(colors.surface), 20, 0,
            this);
        auto* box = new QVBoxLayout(surface);
        box->setContentsMargins(0, 0, 0, 0);
        auto* frame = new SheetFrame(surface);
        box->addWidget(frame);
        // The frame is passed as host, so the content is built as its child. A missing builder, or
        // one that returns null, leaves the frame empty and content() null.
        m_content = builder ? builder(frame) : nullptr;
        if (m_content)
            frame->setContent(m_content);
        m_surface = surface;
    } else {
        auto* surface = new SheetSurface(colors.surface, 16, 16, this);
        // Marked before the builder runs, so content that looks at its host while being built
        // finds the flags set.
        SheetPresentation::mark(surface, false, false);
        auto* box = new QVBoxLayout(surface);
        box->setContentsMargins(0, 6, 0, 6); // keeps content inside the rounded corners
        m_content = builder ? builder(surface) : nullptr;
        if (m_content)
            box->addWidget(m_content);
        m_surface = surface;
    }
    window->installEventFilter(this);
    // Content that fills in later (a list once loaded) asks for a new size through its layout.
    m_surface->installEventFilter(this);
    layoutSurface();
}

// The search starts with the widget itself and climbs its parents, so a sheet passed in returns
// itself.
AdaptiveSheet* AdaptiveSheet::of(const QWidget* widget)
{
    for (QWidget* w = const_cast<QWidget*>(widget); w; w = w->parentWidget()) {
        if (auto* sheet = qobject_cast<AdaptiveSheet*>(w))
            return sheet;
    }
    return nullptr;
}

void AdaptiveSheet::layoutSurface()
{
    const QSize room = size();
    const QSize wanted = m_surface->sizeHint().expandedTo(m_surface->minimumSizeHint());
    if (m_form == SheetForm::Dialog) {
        // Inset 40 at the sides and 32 at top and bottom; the height cap reads the window now.
        const ResponsiveContext where{double(room.width()), double(room.height()), {}};
        // The side insets win over the wanted width: with a maximum of 560, a window 600 wide
        // gives 520 and leaves 40 on each side.
        const int maxW = std::min(int(m_options.desktopMaxWidth), room.width() - 80);
        const int maxH = std::min(int(Responsive::dialogMaxHeight(where, m_options.desktopMaxHeight)),
            room.height() - 64);
        const int w = std::max(0, maxW);
        // Wrapped texts need the height at the width the dialog takes, not at their own widest.
        const int tall = m_surface->hasHeightForWidth() ? std::max(m_surface->heightForWidth(w), wanted.height())
                                                        : wanted.height();
        // The inner max keeps the upper bound from going below 0 in a tiny window, as std::clamp
        // needs bounds in order.
        const int h = std::clamp(tall, 0, std::max(0, maxH));
        m_surface->setGeometry((room.width() - w) / 2, (room.height() - h) / 2, w, h);
        return;
    }
    // Without scroll control the sheet stops at nine sixteenths of the height, so a window 800
    // high allows 450.
    const int cap = m_options.isScrollControlled ? room.height() : room.height() * 9 / 16;
    const int tall = m_surface->hasHeightForWidth() ? std::max(m_surface->heightForWidth(room.width()), wanted.height())
                                                    : wanted.height();
    // Shorter content keeps its own height and the sheet sits on the bottom edge; taller content
    // is cut to the cap.
    const int h = std::clamp(tall, 0, cap);
    m_surface->setGeometry(0, room.height() - h, room.width(), h);
}

void AdaptiveSheet::finish(const QVariant& result)
{
    // Several ways of closing can meet, such as a press outside after a result; only the first one
    // counts, so finished is emitted once.
    if (m_finished)
        return;
    m_finished = true;
    hide();
    if (m_returnFocus && m_returnFocus->isVisible() && m_returnFocus->isEnabled())
        m_returnFocus->setFocus(Qt::PopupFocusReason);
    // Listeners run while the sheet still exists. The deletion waits for the event loop, so a
    // button inside the sheet can call finish from its own click.
    emit finished(result);
    deleteLater();
}

void AdaptiveSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 90)); // the scrim
}

void AdaptiveSheet::mousePressEvent(QMouseEvent* event)
{
    // Presses that the content ignores also arrive here, so the position decides. The event stays
    // accepted and does not reach the window below.
    if (!m_surface->geometry().contains(event->position().toPoint()))
        finish();
}

void AdaptiveSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        finish();
    else
        QWidget::keyPressEvent(event);
}

bool AdaptiveSheet::eventFilter(QObject* watched, QEvent* event)
{
    // The sheet is not in a layout of the window, so it has to follow the window's size by hand.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        layoutSurface();
    } else if (watched == m_surface && event->type() == QEvent::LayoutRequest) {
        layoutSurface();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillmere

#include "moc_adaptive_sheet.cpp"
