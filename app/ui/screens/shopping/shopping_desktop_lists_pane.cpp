/*
 * Shows the lists as a scrolling column of reusable rows under a heading with two buttons, and
 * reports every choice through the callbacks it was given. Each new state is copied first, then
 * the number of rows is matched to it, and then every row receives its values. A row's callbacks
 * know just its position and look the list up in the stored copy when they fire, so the order of
 * rows and the order of that copy must stay the same.
 */
#include "ui/screens/shopping/shopping_desktop_lists_pane.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/screens/shopping/shopping_desktop_list_row.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

ShoppingDesktopListsPane::ShoppingDesktopListsPane(Actions actions, QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("shoppingDesktopListsPane"));
    setFixedWidth(kWidth);
    const auto l10n = contextCatalogue(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    // The 1 px right margin keeps children off the column where paintEvent() draws the dividing
    // line.
    column->setContentsMargins(0, 12, 1, 8);
    column->setSpacing(4);
    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(18, 0, 8, 0);
    heading->setSpacing(2);
    auto* title = new ElidedLabel(l10n->shoppingLists().toUpper(), {11, 700, 0.6},
        [](const AppColors& c) { return c.inkMuted; }, 1, this);
    title->setObjectName(QStringLiteral("shoppingDesktopListsTitle"));
    heading->addWidget(title, 1);
    // Both heading buttons test their callback when clicked, so an action left unset makes the
    // click do nothing.
    m_join = new ToolbarIconButton(QStringLiteral(":/icons/link.svg"), l10n->joinLinkTitleList(), [this] {
        if (m_actions.join)
            m_actions.join();
    }, {{}, false, 28, 16}, this);
    m_join->setObjectName(QStringLiteral("shoppingDesktopJoin"));
    heading->addWidget(m_join);
    m_new = new ToolbarIconButton(QStringLiteral(":/icons/add.svg"), l10n->shoppingNewList(), [this] {
        if (m_actions.create)
            m_actions.create();
    }, {{}, false, 28, 18}, this);
    m_new->setObjectName(QStringLiteral("shoppingDesktopNewList"));
    heading->addWidget(m_new);
    column->addLayout(heading);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* rows = new QWidget(scroll);
    rows->setObjectName(QStringLiteral("shoppingDesktopListRows"));
    // The object name limits this rule to the container, so it does not spread to the rows inside.
    rows->setStyleSheet(QStringLiteral("#shoppingDesktopListRows { background: transparent; }"));
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(2);
    // The stretch stays the last layout item and takes the spare height, which keeps a few rows at
    // the top instead of spread out.
    m_rowsLayout->addStretch(1);
    scroll->setWidget(rows);
    column->addWidget(scroll, 1);
}

void ShoppingDesktopListsPane::setState(const QList<ShoppingList>& lists, const QHash<QString, int>& openCounts,
    const QHash<QString, int>& shareCounts, const QString& currentId)
{
    // Stored before the rows are touched, because their callbacks read this copy.
    m_lists = lists;
    QWidget* host = m_rowsLayout->parentWidget();
    while (m_rows.size() < lists.size()) {
        auto* row = new ShoppingDesktopListRow(host);
        // The captured index stays right because rows are added and removed only at the end. Going
        // from two lists to three creates one row with index 2; the first two are kept and merely
        // get new values below.
        const int index = int(m_rows.size());
        connect(row, &QAbstractButton::clicked, this, [this, index] {
            if (index < m_lists.size() && m_actions.select)
                m_actions.select(m_lists.at(index));
        });
        connect(row, &ShoppingDesktopListRow::menuRequested, this, [this, index](const QPoint& at) {
            if (index < m_lists.size() && m_actions.menu)
                m_actions.menu(m_lists.at(index), at);
        });
        // Inserting at the row's own index puts it after the existing rows and before the stretch.
        m_rowsLayout->insertWidget(index, row);
        m_rows.append(row);
    }
    while (m_rows.size() > lists.size())
        delete m_rows.takeLast();
    for (qsizetype i = 0; i < lists.size(); ++i) {
        const ShoppingList& list = lists.at(i);
        ShoppingDesktopListRow::Kind kind = ShoppingDesktopListRow::Kind::plain;
        // Sharing wins over being the default list. The test is for the key's presence, so an
        // entry with a count of 0 still marks the list as shared.
        if (shareCounts.contains(list.id))
            kind = ShoppingDesktopListRow::Kind::shared;
        else if (list.isDefault)
            kind = ShoppingDesktopListRow::Kind::byDefault;
        // A list without an entry in openCounts gets 0 and so shows no badge.
        m_rows.at(i)->setState({list.id, list.name, kind, openCounts.value(list.id), list.id == currentId});
    }
}

// Returns null for an unknown id. Rows are reused by position, so look the row up again after
// setState() instead of keeping the pointer: it may show another list by then or be deleted.
ShoppingDesktopListRow* ShoppingDesktopListsPane::rowOf(const QString& listId) const
{
    for (ShoppingDesktopListRow* row : m_rows) {
        if (row->state().listId == listId)
            return row;
    }
    return nullptr;
}

void ShoppingDesktopListsPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const AppColors colors = appColors(this);
    // A faint accent tint goes down first, then the line over its rightmost pixel column.
    painter.fillRect(rect(), withOpacity(colors.accent, 0.03));
    painter.fillRect(QRect(width() - 1, 0, 1, height()), ChromeTones::of(colors).hairline);
}

} // namespace quillmere

#include "moc_shopping_desktop_lists_pane.cpp"
