/*
 * Lays out four action cells in a row, with a thin divider before the last, and paints the bar's
 * own background and lines beneath them. The constructor fills two parallel lists, cells and
 * actions, and cell() looks up a position in one to read the other. A press goes straight from a
 * cell to the callback given to the constructor.
 */
#include "ui/screens/search/search_bulk_bar.h"

#include "l10n/app_localizations.h"
#include "theme/app_colors.h"
#include "theme/theme_context.h"
#include "ui/screens/search/bulk_action_cell.h"
#include "ui/widgets/chrome_tones.h"

#include <QHBoxLayout>
#include <QPainter>

namespace quillmere {

namespace {

QColor schemeOr(const QWidget* widget, QColor ColorScheme::*member, const QColor& fallback)
{
    // Falls back both when the widget has no theme and when the theme leaves this colour unset.
    const std::optional<ThemeData> theme = themeOf(widget);
    const QColor color = theme ? theme->colorScheme.*member : QColor();
    return color.isValid() ? color : fallback;
}

} // namespace

SearchBulkBar::SearchBulkBar(std::function<void(BulkAction)> run, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("searchBulkBar"));
    setMaximumWidth(kMaxWidth);
    const auto l10n = AppLocalizations::of(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(0);
    const auto add = [&](const char* icon, const QString& label, BulkAction action, BulkActionCell::Ink ink = {}) {
        auto* cell = new BulkActionCell(QStringLiteral(":/icons/") + QString::fromLatin1(icon) + QStringLiteral(".svg"),
            label, [run, action] { run(action); }, std::move(ink), this);
        // Both lists must grow together, since cell() uses the index found in m_actions to read
        // m_cells.
        m_cells.append(cell);
        m_actions.append(action);
        row->addWidget(cell, 1);
    };
    add("star_outlined", l10n->bulkFavorite(), BulkAction::favorite);
    add("content_copy", l10n->copyLabel(), BulkAction::copy);
    add("drive_file_move_outlined", l10n->bulkMoveLabel(), BulkAction::move);
    auto* divider = new QWidget(this);
    // This widget only holds the place in the row; paintEvent finds it by this name and fills its
    // geometry, so the two names must match.
    divider->setObjectName(QStringLiteral("searchBulkDivider"));
    divider->setFixedSize(1, 36);
    divider->setAttribute(Qt::WA_StyledBackground);
    row->addWidget(divider, 0, Qt::AlignVCenter);
    // The colour is passed as a function, so each paint of the cell asks the current theme for it.
    add("delete_outlined", l10n->bulkDeleteLabel(), BulkAction::remove,
        [](const AppColors& colors) { return colors.error; });
}

BulkActionCell* SearchBulkBar::cell(BulkAction action) const
{
    const qsizetype at = m_actions.indexOf(action);
    return at < 0 ? nullptr : m_cells.at(at);
}

void SearchBulkBar::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.fillRect(rect(), schemeOr(this, &ColorScheme::surfaceContainerHighest, colors.surfaceHigh));
    // The translucent outline has to be painted after the surface, because it blends with what is
    // already there.
    const QColor outline = withOpacity(schemeOr(this, &ColorScheme::outline, colors.border), 0.2);
    painter.fillRect(QRect(0, 0, width(), 1), outline);
    // The divider between the moves and the delete.
    for (QWidget* child : findChildren<QWidget*>(QStringLiteral("searchBulkDivider"), Qt::FindDirectChildrenOnly))
        painter.fillRect(child->geometry(), outline);
}

} // namespace quillmere

#include "moc_search_bulk_bar.cpp"
