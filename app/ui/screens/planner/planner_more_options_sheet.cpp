/*
 * Stacks two action rows under a sheet handle: one adds the week to the shopping list, the other
 * clears it and is drawn in the danger colour. Both rows come from one helper that paints icon and
 * label and forwards the click. The sheet only runs the callback it was given; it does not close
 * itself or touch the plan.
 */
#include "ui/screens/planner/planner_more_options_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/sheet_chrome.h"

#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// The painter keeps the plain owner pointer for colours and fonts, so the owner must outlive the
// row. Here it is the sheet, whose layout makes the row its child.
Clickable* optionRow(QWidget* owner, const QString& icon, const QString& label, bool danger,
    std::function<void()> action)
{
    auto* row = new Clickable(
        [owner, icon, label, danger](QPainter& painter, const QRect& box, bool highlighted) {
            const AppColors colors = appColors(owner);
            painter.setRenderHint(QPainter::Antialiasing);
            if (highlighted) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(ChromeTones::of(colors).hoverFill);
                painter.drawRoundedRect(QRectF(box), 10, 10);
            }
            const QColor ink = danger ? colors.danger : colors.ink;
            paintIcon(painter, owner, QRectF(box.left() + 14, box.center().y() - 11, 22, 22), icon, 22, ink);
            painter.setFont(controlFont(owner, {15, 500}));
            painter.setPen(ink);
            // The label starts at 52: 14 of margin, the icon's 22 and a gap of 16.
            painter.drawText(QRectF(box).adjusted(52, 0, -12, 0), Qt::AlignLeft | Qt::AlignVCenter, label);
        },
        [action] {
            // An empty action leaves the row visible but without effect.
            if (action)
                action();
        },
        label, owner);
    row->setFixedHeight(52);
    return row;
}

} // namespace

PlannerMoreOptionsSheet::PlannerMoreOptionsSheet(std::function<void()> onAddToShopping,
    std::function<void()> onClear, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("plannerMoreOptionsSheet"));
    const auto l10n = contextCatalogue(parent ? static_cast<const QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 0, 12, 16);
    column->setSpacing(2);
    column->addWidget(new SheetHandle(8, 8, this));
    m_addToShopping = optionRow(this, QStringLiteral(":/icons/shopping_cart_outlined.svg"),
        l10n->addWeekToShoppingList(), false, std::move(onAddToShopping));
    m_addToShopping->setObjectName(QStringLiteral("plannerAddWeekToShopping"));
    column->addWidget(m_addToShopping);
    m_clear = optionRow(this, QStringLiteral(":/icons/delete_sweep.svg"), l10n->clearThisWeek(), true, std::move(onClear));
    m_clear->setObjectName(QStringLiteral("plannerClearWeek"));
    column->addWidget(m_clear);
    // Takes up spare height, so the rows stay together below the handle in a taller sheet.
    column->addStretch();
}

} // namespace quillmere

#include "moc_planner_more_options_sheet.cpp"
