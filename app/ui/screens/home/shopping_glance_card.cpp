/*
 * Keeps the unticked items of one shopping list and paints them by hand. The constructor starts
 * resolveList, a coroutine that finds which list to show; showList then opens a live query on its
 * items, and each change of it runs refresh, which rebuilds m_open. Painting, hit testing, the
 * count and the phone form's height all rest on m_open and the geometry of itemRect, so they must
 * stay in step. Until a list id is set nothing is painted. A click hands the row's item id on to
 * be ticked; m_open itself changes only in refresh.
 */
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
#include "ui/widgets/error_report.h"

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

ShoppingGlanceCard::ShoppingGlanceCard(AppContext& context, Form form, QWidget* parent)
    : QWidget(parent), m_context(context), m_form(form)
{
    setObjectName(QStringLiteral("shoppingGlanceCard"));
    // Without tracking, moves arrive only while a button is held, and the hover fill would not
    // follow the pointer.
    setMouseTracking(true);
    // The name comes from the lists' query, which may load or change after the card is built.
    connect(&m_context.database().shoppingLists(), &ChangeNotifier::changed, this,
        [this] { emit titleChanged(title()); });
    resolveList();
}

ShoppingGlanceCard::~ShoppingGlanceCard() = default;

HomePanel* ShoppingGlanceCard::makePanel(AppContext& context, QWidget* parent, Form form)
{
    const auto l10n = contextCatalogue(parent);
    auto* card = new ShoppingGlanceCard(context, form);
    auto* open = new HomeTextButton(l10n->homeOpenList(),
        [card] { home_navigation::goTo(card, ShellDestination::Shopping); });
    auto* panel = new HomePanel(QStringLiteral(":/icons/shopping_cart_outlined.svg"), card->title(), open, card, parent);
    panel->setObjectName(QStringLiteral("shoppingGlancePanel"));
    // A titleChanged sent while the card was being built has no listener here; the title read just
    // above covers it.
    connect(card, &ShoppingGlanceCard::titleChanged, panel, &HomePanel::setTitle);
    return panel;
}

QCoro::Task<> ShoppingGlanceCard::resolveList()
{
    // The card can be deleted while a lookup is awaited. Past the first co_await only locals are
    // used until this pointer has been checked.
    QPointer<ShoppingGlanceCard> self(this);
    std::optional<QString> stored;
    const PreferenceRead<QString> read = m_context.preferences().readString(QString::fromLatin1(kLastListKey));
    // A failed read or an empty stored id counts as no stored choice, so the lookup starts with
    // the default list.
    if (read.ok() && read.value && !read.value->isEmpty())
        stored = read.value;
    ShoppingDao* dao = &m_context.database().shoppingDao();
    std::optional<ShoppingList> found;
    // The order is the stored list, the default list, then the fallback id; each step runs only if
    // the ones before found nothing. An exception ends the search, is logged, and leaves the
    // fallback id to be shown.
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
    } catch (...) {
        error_report::log(u"Home", u"Shopping list lookup failed", std::current_exception());
    }
    if (!self)
        co_return;
    showList(found ? found->id : QString::fromLatin1(kFallbackListId));
}

void ShoppingGlanceCard::showList(const QString& id)
{
    m_listId = id;
    ShoppingDao* dao = &m_context.database().shoppingDao();
    // The query's function holds the dao and the id by value, not the card. Replacing m_items
    // destroys the query of an earlier list.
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
    if (m_form.withAmounts) {
        // The phone panel grows with its rows instead of sharing a fixed height.
        const int rows = rowsShown() + (moreText().isEmpty() ? 0 : 1);
        updateGeometry();
        setMinimumHeight(m_open.isEmpty() ? 72 : int(itemRect(rows).top()) + 4);
    }
    update();
}

// Falls back to the general name until the id is known and its list is found among the loaded
// ones.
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

// Blank parts are left out: "2" and "kg" give "2 kg", no quantity and "kg" give "kg".
QString ShoppingGlanceCard::amountText(const ShoppingListItem& item)
{
    QStringList parts;
    for (const std::optional<QString>& part : {item.quantity, item.unit}) {
        if (part && !part->trimmed().isEmpty())
            parts.append(*part);
    }
    return parts.join(QLatin1Char(' '));
}

int ShoppingGlanceCard::rowsShown() const
{
    return std::min<int>(m_form.itemsShown, int(m_open.size()));
}

QString ShoppingGlanceCard::moreText() const
{
    const int rest = int(m_open.size()) - rowsShown();
    return m_form.withAmounts && rest > 0 ? contextCatalogue(this)->homeAndMore(rest) : QString();
}

QString ShoppingGlanceCard::countText() const
{
    return contextCatalogue(this)->homeToBuy(m_open.size());
}

double ShoppingGlanceCard::countHeight() const
{
    return QFontMetricsF(controlFont(this, {12, 400})).height();
}

// An index one past the last row is valid too; it places the "more" line.
QRectF ShoppingGlanceCard::itemRect(int index) const
{
    return {0, countHeight() + kCountGap + index * m_form.rowHeight, double(width()), double(m_form.rowHeight)};
}

int ShoppingGlanceCard::itemAt(const QPointF& point) const
{
    // Only painted rows count. A point on the edge shared by two rows goes to the upper one, as
    // QRectF::contains includes its edges.
    for (int i = 0; i < rowsShown(); ++i) {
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
        // Icon, gap of 8 and text are centred as one block: at height 72 with a text line of 16,
        // top is (72 - 28 - 8 - 16) / 2 = 10.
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
    const QFont amountFont = controlFont(this, {12, 400});
    for (int i = 0; i < rowsShown(); ++i) {
        const QRectF row = itemRect(i);
        if (i == m_hovered) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ChromeTones::of(colors).hoverFill);
            painter.drawRoundedRect(row, kRowRadius, kRowRadius);
        }
        paintIcon(painter, this, QRectF(row.left() + 2, row.center().y() - kCircle / 2.0, kCircle, kCircle),
            QStringLiteral(":/icons/radio_button_unchecked.svg"), kCircle, colors.inkMuted);
        const double textLeft = 2 + kCircle + 8;
        double textRight = row.right();
        if (const QString amount = m_form.withAmounts ? amountText(m_open[i]) : QString(); !amount.isEmpty()) {
            painter.setFont(amountFont);
            painter.setPen(colors.inkMuted);
            // An amount takes at most a third of the row, so the name keeps its space. In a row
            // 300 wide, a capped amount is 100 wide and the name runs from 27 to 300 - 100 - 8 =
            // 192.
            const double amountWidth = std::min(QFontMetricsF(amountFont).horizontalAdvance(amount) + 1, row.width() / 3);
            painter.drawText(QRectF(row.right() - amountWidth, row.top(), amountWidth, row.height()),
                Qt::AlignRight | Qt::AlignVCenter, amount);
            textRight = row.right() - amountWidth - 8;
        }
        painter.setFont(name);
        painter.setPen(colors.ink);
        painter.drawText(QRectF(textLeft, row.top(), textRight - textLeft, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(m_open[i].name, Qt::ElideRight, textRight - textLeft));
    }
    if (const QString more = moreText(); !more.isEmpty()) {
        painter.setFont(amountFont);
        painter.setPen(colors.inkMuted);
        const QRectF line = itemRect(rowsShown());
        painter.drawText(QRectF(2, line.top(), line.width() - 2, QFontMetricsF(amountFont).height() + 8),
            Qt::AlignLeft | Qt::AlignVCenter, more);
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
    // The row is looked up again here, since a refresh may have changed m_open since the last
    // move.
    if (const int index = itemAt(event->position()); index >= 0)
        home_writes::tickItem(this, m_context.database().shoppingDao(), m_open[index].id);
}

} // namespace quillmere

#include "moc_shopping_glance_card.cpp"
