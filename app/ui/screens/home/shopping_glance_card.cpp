#include "ui/screens/home/shopping_glance_card.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/preference_store.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "theme/theme_context.h"
#include "ui/screens/home/home_navigation.h"
#include "ui/screens/home/home_panel.h"
#include "ui/screens/home/home_text_button.h"
#include "ui/screens/home/home_writes.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "utils/diagnostics.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace quillmere {

namespace {

constexpr int kCircle = 17;
constexpr int kEmptyIcon = 28;
constexpr double kRowRadius = 6;
constexpr double kCountGap = 4;

} // namespace

ShoppingGlanceCard::ShoppingGlanceCard(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("shoppingGlanceCard"));
    setMouseTracking(true);
    connect(&m_context.database().shoppingLists(), &ChangeNotifier::changed, this,
        [this] { emit titleChanged(title()); });
    resolveList();
}

ShoppingGlanceCard::~ShoppingGlanceCard() = default;

HomePanel* ShoppingGlanceCard::makePanel(AppContext& context, QWidget* parent)
{
    const auto l10n = contextCatalogue(parent);
    auto* card = new ShoppingGlanceCard(context);
    auto* open = new HomeTextButton(l10n->homeOpenList(),
        [card] { home_navigation::goTo(card, ShellDestination::Shopping); });
    auto* panel = new HomePanel(QStringLiteral(":/icons/shopping_cart_outlined.svg"), card->title(), open, card, parent);
    panel->setObjectName(QStringLiteral("shoppingGlancePanel"));
    connect(card, &ShoppingGlanceCard::titleChanged, panel, &HomePanel::setTitle);
    return panel;
}

QCoro::Task<> ShoppingGlanceCard::resolveList()
{
    QPointer<ShoppingGlanceCard> self(this);
    std::optional<QString> stored;
    const PreferenceRead<QString> read = m_context.preferences().readString(QString::fromLatin1(kLastListKey));
    if (read.ok() && read.value && !read.value->isEmpty())
        stored = read.value;
    ShoppingDao* dao = &m_context.database().shoppingDao();
    std::optional<ShoppingList> found;
    try {
        if (stored) {
            auto byId = dao->getListById(*stored);
            found = co_await byId;
        }
        if (!found) {
            auto fallback = dao->getDefaultList();
            found = co_await fallback;
        }
        if (!found) {
            auto byDefaultId = dao->getListById(QString::fromLatin1(kFallbackListId));
            found = co_await byDefaultId;
        }
    } catch (const std::exception& error) {
        logLine(u"Home", QStringLiteral("Shopping list lookup failed: ") + QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    showList(found ? found->id : QString::fromLatin1(kFallbackListId));
}

void ShoppingGlanceCard::showList(const QString& id)
{
    m_listId = id;
    ShoppingDao* dao = &m_context.database().shoppingDao();
    m_items = std::make_unique<LiveQuery<QList<ShoppingListItem>>>(
        streamStart<QList<ShoppingListItem>>([dao, id] { return dao->watchItemsInList(id); }));
    connect(m_items.get(), &ChangeNotifier::changed, this, &ShoppingGlanceCard::refresh);
    refresh();
    emit titleChanged(title());
}

void ShoppingGlanceCard::refresh()
{
    m_open.clear();
    if (const QList<ShoppingListItem>* items = m_items ? m_items->value().valueOrNull() : nullptr) {
        for (const ShoppingListItem& item : *items) {
            if (!item.isChecked)
                m_open.append(item);
        }
    }
    update();
}

QString ShoppingGlanceCard::title() const
{
    if (m_listId) {
        if (const QList<ShoppingList>* lists = m_context.database().shoppingLists().value().valueOrNull()) {
            for (const ShoppingList& list : *lists) {
                if (list.id == *m_listId)
                    return list.name;
            }
        }
    }
    return contextCatalogue(this)->navShopping();
}

QString ShoppingGlanceCard::countText() const
{
    return contextCatalogue(this)->homeToBuy(m_open.size());
}

double ShoppingGlanceCard::countHeight() const
{
    return QFontMetricsF(controlFont(this, {12, 400})).height();
}

QRectF ShoppingGlanceCard::itemRect(int index) const
{
    return {0, countHeight() + kCountGap + index * kRowHeight, double(width()), double(kRowHeight)};
}

int ShoppingGlanceCard::itemAt(const QPointF& point) const
{
    for (int i = 0; i < std::min<int>(kItemsShown, int(m_open.size())); ++i) {
        if (itemRect(i).contains(point))
            return i;
    }
    return -1;
}

void ShoppingGlanceCard::paintEvent(QPaintEvent*)
{
    if (!m_listId)
        return;
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect());
    if (m_open.isEmpty()) {
        const QFont font = controlFont(this, {13, 400});
        const double textHeight = QFontMetricsF(font).height();
        const double top = (height() - kEmptyIcon - 8 - textHeight) / 2;
        paintIcon(painter, this, QRectF((width() - kEmptyIcon) / 2.0, top, kEmptyIcon, kEmptyIcon),
            QStringLiteral(":/icons/check_circle_outlined.svg"), kEmptyIcon, colors.inkMuted);
        painter.setFont(font);
        painter.setPen(colors.inkMuted);
        painter.drawText(QRectF(0, top + kEmptyIcon + 8, width(), textHeight), Qt::AlignCenter,
            contextCatalogue(this)->homeAllCaughtUp());
        return;
    }
    painter.setFont(controlFont(this, {12, 400}));
    painter.setPen(colors.inkMuted);
    painter.drawText(QRectF(0, 0, width(), countHeight()), Qt::AlignLeft | Qt::AlignVCenter, countText());
    const QFont name = controlFont(this, {13, 400});
    const QFontMetricsF metrics(name);
    for (int i = 0; i < std::min<int>(kItemsShown, int(m_open.size())); ++i) {
        const QRectF row = itemRect(i);
        if (i == m_hovered) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ChromeTones::of(colors).hoverFill);
            painter.drawRoundedRect(row, kRowRadius, kRowRadius);
        }
        paintIcon(painter, this, QRectF(row.left() + 2, row.center().y() - kCircle / 2.0, kCircle, kCircle),
            QStringLiteral(":/icons/radio_button_unchecked.svg"), kCircle, colors.inkMuted);
        const double textLeft = 2 + kCircle + 8;
        painter.setFont(name);
        painter.setPen(colors.ink);
        painter.drawText(QRectF(textLeft, row.top(), row.width() - textLeft, row.height()),
            Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(m_open[i].name, Qt::ElideRight, row.width() - textLeft));
    }
}

void ShoppingGlanceCard::mouseMoveEvent(QMouseEvent* event)
{
    const int hovered = itemAt(event->position());
    setCursor(hovered >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
}

void ShoppingGlanceCard::leaveEvent(QEvent*)
{
    m_hovered = -1;
    update();
}

void ShoppingGlanceCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (const int index = itemAt(event->position()); index >= 0)
        home_writes::tickItem(this, m_context.database().shoppingDao(), m_open[index].id);
}

} // namespace quillmere
