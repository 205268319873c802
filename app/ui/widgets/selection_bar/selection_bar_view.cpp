/*
 * Builds both faces once from the bar value and afterwards only switches which one is visible.
 * placeFace makes that choice; it runs at construction, when this widget or its window is resized,
 * when the parent changes and when the width override is set. The faces carry the buttons, while
 * this view paints the panel behind them, so the insets in paintEvent and the layout margins of
 * the faces have to agree. Folded touch actions open in a sheet whose rows close it before running
 * their action.
 */
#include "ui/widgets/selection_bar/selection_bar_view.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/selection_bar/selection_bar_button.h"
#include "utils/responsive.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Touch panel insets: 8 at the sides and bottom, 4 at the top.
constexpr int kTouchSide = 8;
constexpr int kTouchTop = 4;
constexpr int kTouchBottom = 8;
// The desktop panel leaves room for its shadow (blur 24, 8 below).
constexpr int kShadowSide = 20;
constexpr int kShadowTop = 14;
constexpr int kShadowBottom = 28;
constexpr int kToolbarPadding = 6;

// A thin divider line of the given size, drawn in colour.
class BarDivider final : public QWidget {
public:
    BarDivider(QSize size, bool hairline, QWidget* parent) : QWidget(parent), m_hairline(hairline)
    {
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppColors colors = appColors(this);
        QPainter painter(this);
        const QColor line = m_hairline ? ChromeTones::of(colors).hairline : withOpacity(colors.border, 0.5);
        // The widget is wider than its line, which gives space on both sides: at a width of 9 the
        // line is one pixel at x = 4.
        painter.fillRect(QRect((width() - 1) / 2, 0, 1, height()), line);
    }

private:
    bool m_hairline = false;
};

} // namespace

SelectionBarView::SelectionBarView(SelectionActionBar bar, QWidget* parent) : QWidget(parent), m_bar(std::move(bar))
{
    // The panel has rounded corners and margins around it, and what lies behind the bar has to
    // show through there.
    setAttribute(Qt::WA_TranslucentBackground);
    // Both faces must exist before placeFace runs, because it shows one and hides the other
    // without a null check.
    m_touch = makeTouchBar();
    m_toolbar = makeDesktopToolbar();
    followWindow();
    placeFace();
}

QWidget* SelectionBarView::makeTouchBar()
{
    auto* face = new QWidget(this);
    face->setObjectName(QStringLiteral("touch-selection-bar"));
    auto* row = new QHBoxLayout(face);
    // The first term of each sum is the panel's inset as painted, the second the padding inside
    // it: cells start 14 from the side, 6 within the panel's edge.
    row->setContentsMargins(kTouchSide + 6, kTouchTop + 4, kTouchSide + 6, kTouchBottom + 4);
    row->setSpacing(2);
    const SelectionBarSplit split = m_bar.touchSplit();
    for (const SelectionAction& action : split.visible)
        row->addWidget(new SelectionBarButton(SelectionBarButton::Form::touchCell, action.icon, action.label,
                           action.destructive, action.onTap, face),
            1);
    if (!split.folded.isEmpty()) {
        const std::shared_ptr<const AppLocalizations> l10n = contextCatalogue(this);
        row->addWidget(new SelectionBarButton(SelectionBarButton::Form::touchCell, QStringLiteral(":/icons/more_horiz.svg"),
                           l10n ? l10n->moreLabel() : QStringLiteral("More"), false,
                           [this, folded = split.folded] { showMore(folded); }, face),
            1);
    }
    row->addWidget(new BarDivider(QSize(9, 32), false, face), 0, Qt::AlignVCenter);
    const SelectionAction& destructive = m_bar.destructiveAction;
    row->addWidget(new SelectionBarButton(SelectionBarButton::Form::touchCell, destructive.icon, destructive.label, true,
                       destructive.onTap, face),
        1);
    return face;
}

QWidget* SelectionBarView::makeDesktopToolbar()
{
    auto* face = new QWidget(this);
    face->setObjectName(QStringLiteral("desktop-selection-toolbar"));
    auto* outer = new QHBoxLayout(face);
    outer->setContentsMargins(kShadowSide, kShadowTop, kShadowSide, kShadowBottom);
    auto* scroll = new QScrollArea(face);
    scroll->setFrameShape(QFrame::NoFrame);
    // A row wider than the window scrolls sideways (wheel or trackpad) without a bar of its own.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row grows with the viewport but is not squeezed below its minimum. The desktop buttons
    // report their full hint as minimum, so a narrow window makes the row scroll instead of
    // eliding the labels.
    scroll->setWidgetResizable(true);
    scroll->setAutoFillBackground(false);
    // A filled viewport would hide the panel that this view paints behind it.
    scroll->viewport()->setAutoFillBackground(false);
    m_toolbarRow = new QWidget(scroll);
    m_toolbarRow->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(m_toolbarRow);
    row->setContentsMargins(kToolbarPadding + 4, kToolbarPadding, kToolbarPadding + 4, kToolbarPadding);
    row->setSpacing(4);
    const std::shared_ptr<const AppLocalizations> l10n = contextCatalogue(this);
    if (m_bar.selectedCount) {
        auto* count = new QLabel(l10n ? l10n->selectionToolbarCount(*m_bar.selectedCount)
                                      : QString::number(*m_bar.selectedCount) + QStringLiteral(" selected"),
            m_toolbarRow);
        count->setObjectName(QStringLiteral("selection-count"));
        count->setFont(controlFont(this, {13, 600}));
        QPalette palette = count->palette();
        palette.setColor(QPalette::WindowText, appColors(this).accent);
        count->setPalette(palette);
        count->setContentsMargins(8, 0, 6, 0);
        row->addWidget(count);
        row->addWidget(new BarDivider(QSize(9, 20), true, m_toolbarRow), 0, Qt::AlignVCenter);
    }
    for (const SelectionAction& action : m_bar.desktopActions())
        row->addWidget(new SelectionBarButton(SelectionBarButton::Form::desktop, action.icon, action.label,
            action.destructive, action.onTap, m_toolbarRow));
    row->addWidget(new BarDivider(QSize(9, 20), true, m_toolbarRow), 0, Qt::AlignVCenter);
    const SelectionAction& destructive = m_bar.destructiveAction;
    row->addWidget(new SelectionBarButton(SelectionBarButton::Form::desktop, destructive.icon, destructive.label, true,
        destructive.onTap, m_toolbarRow));
    if (m_bar.onClear) {
        row->addWidget(new BarDivider(QSize(9, 20), true, m_toolbarRow), 0, Qt::AlignVCenter);
        // The button shows only an icon, so this text serves as both its tooltip and its
        // accessible name. Esc is merely named here; this view handles no keys.
        const QString tip = l10n ? l10n->selectionClear() + QStringLiteral("   ") + l10n->keyEsc()
                                 : QStringLiteral("Clear selection   Esc");
        auto* clear = new SelectionBarButton(SelectionBarButton::Form::clear, QStringLiteral(":/icons/close.svg"), tip,
            false, m_bar.onClear, m_toolbarRow);
        clear->setObjectName(QStringLiteral("selection-clear"));
        row->addWidget(clear);
    }
    scroll->setWidget(m_toolbarRow);
    // setWidget turns filling on; the panel under it is painted by this view.
    m_toolbarRow->setAutoFillBackground(false);
    outer->addWidget(scroll);
    return face;
}

// The sheet's builder captures the list by value and so does not depend on the caller's copy.
// m_sheet is a QPointer and turns null by itself once the sheet is destroyed.
void SelectionBarView::showMore(const QList<SelectionAction>& folded)
{
    m_sheet = showAdaptiveSheet(this, [this, folded](QWidget* host) {
        auto* column = new QWidget(host);
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 8, 0, 8);
        layout->setSpacing(0);
        for (const SelectionAction& action : folded) {
            // The sheet closes first, so what the action opens appears over the screen.
            layout->addWidget(new SelectionBarButton(SelectionBarButton::Form::sheetRow, action.icon, action.label,
                action.destructive,
                [column, run = action.onTap] {
                    if (AdaptiveSheet* sheet = AdaptiveSheet::of(column))
                        sheet->finish();
                    // An action without a callback just closes the sheet; calling an empty
                    // std::function would throw.
                    if (run)
                        run();
                },
                column));
        }
        return column;
    });
}

// An empty width goes back to following the real window. The face is placed again at once, without
// waiting for a resize.
void SelectionBarView::setWindowWidthOverride(std::optional<double> width)
{
    m_widthOverride = width;
    placeFace();
}

// Goes by the window's width and not by the bar's own, so a bar in a narrow pane of a wide window
// still gets the toolbar.
bool SelectionBarView::wantsDesktop() const
{
    const double width = m_widthOverride.value_or(window() ? window()->width() : 0);
    return Responsive::useExpandedSidebar(ResponsiveContext{width, 0, {}});
}

// Watches the window it is in now; the shell moves the bar into its own pane when it shows it.
void SelectionBarView::followWindow()
{
    QWidget* now = window();
    if (now == m_window)
        return;
    // The old window is released first, so that its events no longer pass through this view.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = now;
    // A view without a parent is its own window. Its resizes already reach resizeEvent, so it
    // needs no filter on itself.
    if (m_window && m_window != this)
        m_window->installEventFilter(this);
}

// Chooses the face and fits it to the view. The geometry is set on every call, because a resize
// needs it even when the face stays the same. updateGeometry, which makes a surrounding layout ask
// for the size again, runs only on a switch. m_desktop starts false, so a view built in a wide
// window counts as switched on the first call.
void SelectionBarView::placeFace()
{
    const bool desktop = wantsDesktop();
    const bool changed = desktop != m_desktop;
    m_desktop = desktop;
    m_touch->setVisible(!desktop);
    m_toolbar->setVisible(desktop);
    (desktop ? m_toolbar : m_touch)->setGeometry(rect());
    if (changed) {
        updateGeometry();
        update();
    }
}

QSize SelectionBarView::sizeHint() const
{
    if (!wantsDesktop())
        return m_touch->sizeHint();
    // The row is measured directly because the scroll area around it has a size hint of its own
    // that is capped and can be smaller than the row. A row of 600 by 46 gives 640 by 88 with the
    // shadow margins.
    const QSize row = m_toolbarRow->sizeHint();
    return {row.width() + 2 * kShadowSide, row.height() + kShadowTop + kShadowBottom};
}

QSize SelectionBarView::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    // The toolbar can shrink to 80: the two shadow margins of 20 and 40 of scrolling row. The
    // touch bar has no minimum width, since its cells divide whatever they get.
    return wantsDesktop() ? QSize(2 * kShadowSide + 40, hint.height()) : QSize(0, hint.height());
}

bool SelectionBarView::event(QEvent* event)
{
    // A new parent can mean another window of another width, and no resize need follow, so both
    // the watched window and the face are brought up to date here.
    if (event->type() == QEvent::ParentChange) {
        followWindow();
        placeFace();
    }
    return QWidget::event(event);
}

bool SelectionBarView::eventFilter(QObject* watched, QEvent* event)
{
    // The window can cross the threshold without this widget changing size. The event is only
    // observed and still reaches the window.
    if (watched == m_window && event->type() == QEvent::Resize)
        placeFace();
    return QWidget::eventFilter(watched, event);
}

void SelectionBarView::resizeEvent(QResizeEvent*)
{
    placeFace();
}

void SelectionBarView::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_desktop) {
        // The same insets as the toolbar's outer margins, so the panel lies exactly behind the
        // scroll area: a view of 640 by 88 has a panel of 600 by 46.
        const QRectF panel = QRectF(rect()).adjusted(kShadowSide, kShadowTop, -kShadowSide, -kShadowBottom);
        m_shadow.paint(painter, panel, withOpacity(shadowColor(this), 0.16), devicePixelRatioF());
        painter.setPen(QPen(withOpacity(colors.ink, 0.14), 1));
        painter.setBrush(colors.canvas);
        // A pen 1 wide straddles its path. Moving the path in by half keeps the whole border
        // inside the panel and, at scale 1, on whole pixels.
        painter.drawRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        return;
    }
    const QRectF panel = QRectF(rect()).adjusted(kTouchSide, kTouchTop, -kTouchSide, -kTouchBottom);
    painter.setPen(QPen(ChromeTones::of(colors).hairline, 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

} // namespace quillmere

#include "moc_selection_bar_view.cpp"
