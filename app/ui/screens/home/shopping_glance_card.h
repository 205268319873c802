#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppContext;
class HomePanel;

// How much the shopping glance shows: the desktop's five short rows, or the phone's four taller
// ones with their amounts and a "+n more" line.
struct ShoppingGlanceForm {
    int itemsShown = 5;
    int rowHeight = 30;
    bool withAmounts = false;
};
template <typename T>
class LiveQuery;

// The body of the home's shopping panel: how many items are still to buy on the list the user
// last worked with (else the default list) and the first few of them; ticking one checks it
// off, and the item stream moves the next one up. The list is resolved once, when the card is
// made. The phone form shows four taller rows with their amounts and a "+n more" line.
// Owned by its panel; GUI thread.
class ShoppingGlanceCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingGlanceCard)

public:
    static constexpr char kLastListKey[] = "shoppingLastListId";
    static constexpr char kFallbackListId[] = "list_default";

    using Form = ShoppingGlanceForm;
    static constexpr Form kDesktop{};
    static constexpr Form kPhone{4, 42, true};

    explicit ShoppingGlanceCard(AppContext& context, Form form = kDesktop, QWidget* parent = nullptr);
    ~ShoppingGlanceCard() override;

    static HomePanel* makePanel(AppContext& context, QWidget* parent, Form form = kDesktop);

    // The quantity and the unit, each when not blank, joined by a space.
    static QString amountText(const ShoppingListItem& item);
    const Form& form() const { return m_form; }
    // The "+n more" line, empty when every open item has its row or the form has no such line.
    QString moreText() const;
    int rowsShown() const;

    // None until the list is resolved.
    const std::optional<QString>& listId() const { return m_listId; }
    // The open items in the stream's order.
    const QList<ShoppingListItem>& openItems() const { return m_open; }
    // The panel title: the shown list's name, or "Shopping".
    QString title() const;
    QString countText() const;
    QRectF itemRect(int index) const;

signals:
    void titleChanged(const QString& title);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QCoro::Task<> resolveList();
    void showList(const QString& id);
    void refresh();
    int itemAt(const QPointF& point) const;
    double countHeight() const;

    AppContext& m_context;
    Form m_form;
    std::optional<QString> m_listId;
    std::unique_ptr<LiveQuery<QList<ShoppingListItem>>> m_items;
    QList<ShoppingListItem> m_open;
    int m_hovered = -1;
};

} // namespace quillmere
