/*
 * Shows a pop-up menu as a child widget that covers its window and carries a painted panel of
 * rows. Both show functions check their input and then share openMenu, which builds the overlay,
 * has a callback position the panel, and only then shows it and moves the focus. Row callbacks and
 * the keyboard both end in choose, which closes the overlay before it queues the action. Closing
 * also schedules deletion, so a caller must not keep using the returned pointer after that.
 */
#include "ui/widgets/context_menu.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/context_menu_entry.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

// The raised panel behind the entries.
class MenuPanel final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppColors colors = appColors(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ChromeTones::of(colors).hairline, 1));
        p.setBrush(colors.canvas);
        // The half-pixel inset puts the 1 px border on whole pixels and inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

} // namespace

ContextMenuItem ContextMenuItem::heading(const QString& text)
{
    ContextMenuItem item;
    item.label = text;
    item.kind = ContextMenuEntryKind::heading;
    return item;
}

ContextMenuItem ContextMenuItem::divider()
{
    ContextMenuItem item;
    item.kind = ContextMenuEntryKind::divider;
    return item;
}

namespace {

AppContextMenu* openMenu(QWidget* window, const std::vector<ContextMenuItem>& items, const ContextMenuStyle& style,
    const std::function<void(AppContextMenu&)>& place)
{
    auto* menu = new AppContextMenu(window, items, style);
    // The constructor has already sized the panel, so it can be placed before the first show and
    // does not appear in a corner first.
    place(*menu);
    // Must come before setFocus below, or the menu would record itself as the place to return to.
    menu->setReturnFocus(QApplication::focusWidget());
    menu->show();
    menu->raise();
    menu->setFocus(Qt::PopupFocusReason);
    return menu;
}

} // namespace

AppContextMenu* showAppContextMenu(QWidget* context, const QPoint& globalPos,
    const std::vector<ContextMenuItem>& items)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window || items.empty())
        return nullptr;
    const QPoint local = window->mapFromGlobal(globalPos);
    return openMenu(window, items, {}, [local](AppContextMenu& menu) { menu.placeAt(local); });
}

AppContextMenu* showAnchoredMenu(QWidget* anchor, const std::vector<ContextMenuItem>& items,
    const ContextMenuStyle& style, int gap)
{
    QWidget* window = anchor ? anchor->window() : nullptr;
    if (!window || items.empty())
        return nullptr;
    const QRect rect(anchor->mapTo(window, QPoint(0, 0)), anchor->size());
    return openMenu(window, items, style, [rect, gap](AppContextMenu& menu) { menu.placeBelow(rect, gap); });
}

AppContextMenu::AppContextMenu(QWidget* window, std::vector<ContextMenuItem> items, ContextMenuStyle style)
    : QWidget(window)
    , m_items(std::move(items))
    , m_style(std::move(style))
{
    // Filling the window from its origin makes this widget's coordinates equal to the window's,
    // which placeAt and placeBelow rely on.
    setGeometry(window->rect());
    setFocusPolicy(Qt::StrongFocus);
    m_panel = new MenuPanel(this);
    auto* shadow = new QGraphicsDropShadowEffect(m_panel);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 60));
    m_panel->setGraphicsEffect(shadow);
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    for (int i = 0; i < int(m_items.size()); ++i) {
        // Every item gets an entry, dividers included, so one index is valid in both m_items and
        // m_entries.
        auto* entry = new ContextMenuEntry(m_items[size_t(i)], m_style.iconInk, [this, i] { choose(i); }, m_panel);
        if (m_style.entryHeight > 0 && m_items[size_t(i)].kind == ContextMenuEntryKind::action)
            entry->setFixedHeight(m_style.entryHeight);
        column->addWidget(entry);
        m_entries.push_back(entry);
    }
    // No layout manages the panel, so it has to be sized by hand once all its rows are in.
    QSize size = m_panel->sizeHint();
    size.setWidth(std::max(size.width(), m_style.minWidth));
    m_panel->resize(size);
}

void AppContextMenu::placeAt(const QPoint& localPos)
{
    const QSize size = m_panel->size();
    // The inner max keeps the upper bound from going below 0 when the panel is wider than the
    // window, as std::clamp requires ordered bounds. In a window 800 wide, a panel of 200 asked
    // for at 750 lands at 600.
    const int x = std::clamp(localPos.x(), 0, std::max(0, width() - size.width()));
    const int y = std::clamp(localPos.y(), 0, std::max(0, height() - size.height()));
    m_panel->move(x, y);
}

void AppContextMenu::placeBelow(const QRect& anchor, int gap)
{
    const QSize size = m_panel->size();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. An anchor at top 550,
    // 30 high, with gap 4 gives 584. A panel of 120 would then end at 704 in a window of 600, so
    // it moves above, to 550 - 4 - 120 = 426. If neither side has room, the clamp below shifts the
    // panel inside and it may cover the anchor.
    int y = anchor.bottom() + 1 + gap;
    if (y + size.height() > height() && anchor.top() - gap - size.height() >= 0)
        y = anchor.top() - gap - size.height();
    y = std::clamp(y, 0, std::max(0, height() - size.height()));
    const int x = std::clamp(anchor.left(), 0, std::max(0, width() - size.width()));
    m_panel->move(x, y);
}

void AppContextMenu::choose(int index)
{
    // An index out of range or a disabled entry leaves the menu open.
    if (index < 0 || index >= int(m_items.size()) || !m_items[size_t(index)].disabledReason.isEmpty())
        return;
    // Copied out first, so the queued call does not depend on the menu's items, which go away with
    // it.
    std::function<void()> action = m_items[size_t(index)].action;
    close();
    // The application is the timer's context because a timer bound to the menu would be dropped
    // when the menu is deleted. The action runs from the event loop, after the current click or
    // key handler has returned.
    if (action)
        QTimer::singleShot(0, QCoreApplication::instance(), action);
}

void AppContextMenu::dismiss()
{
    close();
}

void AppContextMenu::close()
{
    hide();
    deleteLater();
    // The pointer turns null if that widget was deleted while the menu was open, and one hidden
    // meanwhile is not given focus.
    if (m_returnFocus && m_returnFocus->isVisible())
        m_returnFocus->setFocus(Qt::PopupFocusReason);
}

void AppContextMenu::setKeyboardEntry(int index)
{
    // The old highlight goes off before the index changes, so at most one entry is lit; -1 stands
    // for none.
    if (m_keyboardEntry >= 0)
        m_entries[size_t(m_keyboardEntry)]->setKeyboardHighlight(false);
    m_keyboardEntry = index;
    if (m_keyboardEntry >= 0)
        m_entries[size_t(m_keyboardEntry)]->setKeyboardHighlight(true);
}

void AppContextMenu::moveKeyboard(int step)
{
    const int count = int(m_entries.size());
    // From nothing, Down starts at the top and Up at the bottom; the ends do not wrap.
    int index = m_keyboardEntry < 0 ? (step > 0 ? -1 : count) : m_keyboardEntry;
    // Starting just outside the range makes the first step land on the first or last entry. With
    // heading, action, divider, action and the keyboard on 1, Down passes 2 and takes 3; another
    // Down runs off the end and leaves the highlight on 3.
    for (index += step; index >= 0 && index < count; index += step) {
        if (m_entries[size_t(index)]->isChoosable()) {
            setKeyboardEntry(index);
            return;
        }
    }
}

bool AppContextMenu::focusNextPrevChild(bool next)
{
    // Tab stays inside the open menu, as Down and Up do.
    moveKeyboard(next ? 1 : -1);
    // Reported as handled even when the highlight could not move, so focus does not leave for the
    // widgets behind the menu.
    return true;
}

void AppContextMenu::mousePressEvent(QMouseEvent* event)
{
    // A press on the panel that no row has taken, such as on its padding, keeps the menu open.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        close();
}

void AppContextMenu::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Down:
        moveKeyboard(1);
        return;
    case Qt::Key_Up:
        moveKeyboard(-1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // With no entry highlighted the key is swallowed and the menu stays open.
        if (m_keyboardEntry >= 0)
            choose(m_keyboardEntry);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

ContextMenuRegion::ContextMenuRegion(QWidget* child, std::vector<ContextMenuItem> items,
    QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_items(std::move(items))
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    // Adding the child to this layout also makes the region its parent, and so its owner.
    box->addWidget(child);
    if (!m_items.empty())
        child->installEventFilter(this);
}

bool ContextMenuRegion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_child && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            showAppContextMenu(m_child, press->globalPosition().toPoint(), m_items);
            // The press ends here, so the child does not see the right click that opened the menu;
            // other buttons pass through.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillmere

#include "moc_context_menu.cpp"
