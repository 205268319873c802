#include "ui/widgets/context_menu.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"

#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

// One row of the menu: glyph and label, hover fill, error colour when destructive.
class MenuEntry final : public QWidget {
public:
    MenuEntry(const ContextMenuItem& item, std::function<void()> onChoose, QWidget* parent)
        : QWidget(parent), m_item(item), m_onChoose(std::move(onChoose))
    {
        setFixedHeight(AppContextMenu::kEntryHeight);
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
    }

    QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(m_item.label) + 56, AppContextMenu::kEntryHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppColors colors = appColors(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(ChromeTones::of(colors).hoverFill);
            p.drawRoundedRect(QRectF(rect()).adjusted(4, 1, -4, -1), 6, 6);
        }
        const QColor labelColor = m_item.destructive ? colors.error : colors.ink;
        const QColor iconColor = m_item.destructive ? colors.error : colors.inkMuted;
        p.setPen(iconColor);
        p.drawText(QRect(12, 0, 20, height()), Qt::AlignCenter, m_item.icon);
        p.setPen(labelColor);
        p.drawText(QRect(40, 0, width() - 52, height()), Qt::AlignVCenter | Qt::AlignLeft,
            fontMetrics().elidedText(m_item.label, Qt::ElideRight, width() - 52));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onChoose();
    }

private:
    ContextMenuItem m_item;
    std::function<void()> m_onChoose;
};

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
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

} // namespace

AppContextMenu* showAppContextMenu(QWidget* context, const QPoint& globalPos,
    const std::vector<ContextMenuItem>& items)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window || items.empty())
        return nullptr;
    auto* menu = new AppContextMenu(window, window->mapFromGlobal(globalPos), items);
    menu->show();
    menu->raise();
    menu->setFocus(Qt::PopupFocusReason);
    return menu;
}

AppContextMenu::AppContextMenu(QWidget* window, const QPoint& localPos,
    std::vector<ContextMenuItem> items)
    : QWidget(window)
    , m_items(std::move(items))
{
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
        auto* entry = new MenuEntry(m_items[size_t(i)], [this, i] { choose(i); }, m_panel);
        column->addWidget(entry);
        m_entries.push_back(entry);
    }
    QSize size = m_panel->sizeHint();
    size.setWidth(std::max(size.width(), kMinWidth));
    // Opens at the pointer; shifted left or up as far as needed to stay inside the window.
    const int x = std::clamp(localPos.x(), 0, std::max(0, width() - size.width()));
    const int y = std::clamp(localPos.y(), 0, std::max(0, height() - size.height()));
    m_panel->setGeometry(QRect(QPoint(x, y), size));
}

void AppContextMenu::choose(int index)
{
    if (index < 0 || index >= int(m_items.size()))
        return;
    std::function<void()> action = m_items[size_t(index)].action;
    close();
    if (action)
        QTimer::singleShot(0, QCoreApplication::instance(), action);
}

void AppContextMenu::close()
{
    hide();
    deleteLater();
}

void AppContextMenu::mousePressEvent(QMouseEvent* event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()))
        close();
}

void AppContextMenu::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

ContextMenuRegion::ContextMenuRegion(QWidget* child, std::vector<ContextMenuItem> items,
    QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_items(std::move(items))
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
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
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillmere
