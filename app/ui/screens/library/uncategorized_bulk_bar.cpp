/*
 * Lays out four equal cells for bulk actions and paints the strip behind them. Each cell reports
 * its own action through the one callback given at construction, and the bar itself changes no
 * recipes. Colours are looked up on each paint, with the app's own colours standing in when no
 * theme is found.
 */
#include "ui/screens/library/uncategorized_bulk_bar.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "theme/theme_data.h"
#include "ui/screens/library/bulk_bar_cell.h"
#include "ui/widgets/chrome_tones.h"

#include <QHBoxLayout>
#include <QPainter>

namespace quillmere {

// The callback must not be empty, since the cells call it without a check.
UncategorizedBulkBar::UncategorizedBulkBar(std::function<void(BulkAction)> onAction, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("uncategorizedBulkBar"));
    const auto l10n = contextCatalogue(parent ? parent : this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 8);
    row->setSpacing(4);
    struct Cell {
        QString icon;
        QString label;
        BulkAction action;
        QColor color;
    };
    // The array's order is the order on screen and in cells(). An empty colour is an invalid
    // QColor; only delete brings a colour of its own.
    const Cell cells[] = {
        {QStringLiteral(":/icons/restaurant_menu.svg"), l10n->bulkCourse(), BulkAction::setCourse, {}},
        {QStringLiteral(":/icons/category.svg"), l10n->bulkCategory(), BulkAction::setCategory, {}},
        {QStringLiteral(":/icons/star_outlined.svg"), l10n->bulkFavorite(), BulkAction::favorite, {}},
        // Plain red, like the delete dialog of this list, not the theme's danger colour.
        {QStringLiteral(":/icons/delete_outlined.svg"), l10n->actionDelete(), BulkAction::remove, QColor(0xF4, 0x43, 0x36)},
    };
    for (const Cell& cell : cells) {
        const BulkAction action = cell.action;
        // Callback and action are captured by value because the array and the parameter are gone
        // once the constructor returns.
        auto* button = new BulkBarCell(cell.icon, cell.label, cell.color, [onAction, action] { onAction(action); }, this);
        row->addWidget(button, 1);
        m_cells.append(button);
    }
}

void UncategorizedBulkBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const AppColors colors = appColors(this);
    const std::optional<ThemeData> theme = themeOf(this);
    painter.fillRect(rect(), theme ? theme->colorScheme.surfaceContainerHighest : colors.surfaceHigh);
    const QColor outline = theme ? theme->colorScheme.outline : colors.border;
    // Drawn after the background, which would otherwise cover this 1 px line along the top edge.
    painter.fillRect(QRect(0, 0, width(), 1), withOpacity(outline, 0.2));
}

} // namespace quillmere

#include "moc_uncategorized_bulk_bar.cpp"
