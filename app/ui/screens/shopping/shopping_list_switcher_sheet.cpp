/*
 * Draws the lists as clickable rows between a heading with a New button and a row for joining, and
 * passes user actions to the callbacks in Parts. refresh() is the one path that builds rows: the
 * constructor calls it once and the lists query calls it on every change. It deletes the old
 * buttons, has addRow() make new ones, then fits the scroll area to them. The lookups by list id
 * read what those buttons carry, so they report the last drawn state and not the current data.
 */
#include "ui/screens/shopping/shopping_list_switcher_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/live_query.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/layout_button.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

// Dynamic properties that tie a row button to its list. addRow() writes them, and rowIds(), row()
// and isMarkedCurrent() read them back, so no separate map from id to button has to be kept in
// step.
const char* kListIdProperty = "shoppingListId";
const char* kCurrentProperty = "shoppingCurrent";

} // namespace

// Texts and colours of the fixed parts are read once here, from the parent where there is one. The
// rows read theirs again on every refresh.
ShoppingListSwitcherSheet::ShoppingListSwitcherSheet(Parts parts, QWidget* parent)
    : QWidget(parent), m_parts(std::move(parts))
{
    setObjectName(QStringLiteral("shoppingListSwitcher"));
    const auto l10n = contextCatalogue(parent ? parent : this);
    const AppColors colors = appColors(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 12);
    column->setSpacing(4);
    column->addWidget(new SheetHandle(8, 8, this));
    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(8, 0, 0, 4);
    heading->addWidget(plainTextLabel(l10n->shoppingLists(), 20, QFont::DemiBold, colors.ink, this), 1);
    m_new = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/add.svg"), colors.accent), l10n->actionNew(), this);
    m_new->setObjectName(QStringLiteral("shoppingNewListButton"));
    m_new->setProperty("variant", QStringLiteral("text"));
    m_new->setCursor(Qt::PointingHandCursor);
    heading->addWidget(m_new);
    column->addLayout(heading);

    auto* scroller = new QScrollArea(this);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->viewport()->setAutoFillBackground(false);
    m_scroller = scroller;
    scroller->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* body = new QWidget(scroller);
    body->setAutoFillBackground(false);
    m_rows = new QVBoxLayout(body);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(2);
    scroller->setWidget(body);
    // At most 85 % of the window, handle, heading and join row included.
    if (const QWidget* window = parent ? parent->window() : nullptr)
        m_maxRowsHeight = std::max(120, int(window->height() * 0.85) - 170);
    column->addWidget(scroller, 1);

    auto* rule = new QFrame(this);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: %1;").arg(colors.border.name(QColor::HexArgb)));
    column->addWidget(rule);
    m_join = new LayoutButton(this);
    m_join->setObjectName(QStringLiteral("shoppingJoinListRow"));
    m_join->setFlat(true);
    m_join->setCursor(Qt::PointingHandCursor);
    m_join->setStyleSheet(QStringLiteral("#shoppingJoinListRow { border: none; border-radius: 12px; background: transparent; "
                                         "text-align: left; } #shoppingJoinListRow:hover { background: %1; }")
                              .arg(colors.surfaceHigh.name(QColor::HexArgb)));
    m_join->setAccessibleName(l10n->joinLinkTitleList());
    auto* joinLine = new QHBoxLayout(m_join);
    joinLine->setContentsMargins(8, 8, 8, 8);
    joinLine->setSpacing(16);
    auto* joinIcon = new QLabel(m_join);
    joinIcon->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/group_add_outlined.svg"), 24, colors.accent, devicePixelRatioF()));
    joinLine->addWidget(joinIcon);
    auto* joinTexts = new QVBoxLayout;
    joinTexts->setSpacing(2);
    joinTexts->addWidget(plainTextLabel(l10n->joinLinkTitleList(), 15, QFont::DemiBold, colors.ink, m_join));
    joinTexts->addWidget(plainTextLabel(l10n->joinLinkListSubtitle(), 13, QFont::Normal, colors.inkSecondary, m_join));
    joinLine->addLayout(joinTexts, 1);
    // Mouse events over the icon and texts go to the button beneath, so the whole row hovers and
    // clicks as one. This has to come after the last label is added, since it covers just the
    // labels that exist by now.
    for (QLabel* label : m_join->findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_join);

    connect(m_new, &QPushButton::clicked, this, [this] {
        if (m_parts.onNew)
            m_parts.onNew();
    });
    connect(m_join, &QPushButton::clicked, this, [this] {
        if (m_parts.onJoin)
            m_parts.onJoin();
    });
    // Parts holds a reference to the query, not a copy, so the query must outlive this sheet. The
    // signal reports later changes only, which is why the first drawing needs the direct call
    // below.
    connect(&m_parts.lists, &ChangeNotifier::changed, this, &ShoppingListSwitcherSheet::refresh);
    refresh();
}

// Joins the parts in a fixed order: count, default label, shared label. A default list that is not
// shared gives two parts and one dot between them; a plain list gives the count alone.
QString ShoppingListSwitcherSheet::subtitleFor(const ShoppingList& list, int openCount, bool shared,
    const AppLocalizations& l10n)
{
    QStringList parts{l10n.shoppingItemCount(openCount)};
    if (list.isDefault)
        parts.append(l10n.defaultLabel());
    if (shared)
        parts.append(l10n.shoppingSharedLabel());
    return parts.join(QStringLiteral("  ·  "));
}

// Rebuilds every row instead of matching old ones to new. The old buttons are deleted at once, so
// a pointer taken earlier from row() or menuButton() dangles after this call; look it up again by
// id.
void ShoppingListSwitcherSheet::refresh()
{
    for (QPushButton* row : std::as_const(m_rowButtons))
        delete row;
    m_rowButtons.clear();
    // A deleted widget takes its own layout item with it, so what is left here is the stretch from
    // the previous round. Without this loop a stretch would pile up with each refresh, and new
    // rows would land below it.
    while (QLayoutItem* item = m_rows->takeAt(0))
        delete item;
    // With no value to show, this is null: no rows are added and the scroll area falls to its
    // minimum height.
    const QList<ShoppingList>* lists = m_parts.lists.value().valueOrNull();
    const QString current = m_parts.currentListId ? m_parts.currentListId() : QString();
    if (lists) {
        for (const ShoppingList& list : *lists)
            addRow(list, list.id == current);
    }
    // Takes up the spare height, so that rows stay at the top when the scroll area is taller than
    // they are.
    m_rows->addStretch(1);
    // The sheet takes its content's height: the rows ask for theirs, up to the cap.
    int rowsHeight = 0;
    for (const QPushButton* row : std::as_const(m_rowButtons))
        rowsHeight += std::max(row->sizeHint().height(), row->minimumSizeHint().height()) + m_rows->spacing();
    // Three rows of 50 px with spacing 2 ask for 156 px; no rows at all give 48. The cap is never
    // below 120, which keeps the bounds in the order std::clamp requires: a window 1000 px high
    // gives 850 - 170 = 680, and one 300 px high gives 85, raised to 120.
    m_scroller->setFixedHeight(std::clamp(rowsHeight, 48, m_maxRowsHeight));
    updateGeometry();
}

// Adds one button to both the layout and m_rowButtons. The two must stay in the same order,
// because rowIds() reports the list as the order on screen.
void ShoppingListSwitcherSheet::addRow(const ShoppingList& list, bool current)
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    QWidget* body = m_rows->parentWidget();
    auto* row = new LayoutButton(body);
    row->setObjectName(QStringLiteral("shoppingListRow"));
    row->setProperty(kListIdProperty, list.id);
    row->setProperty(kCurrentProperty, current);
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    row->setAccessibleName(list.name);
    row->setStyleSheet(QStringLiteral("#shoppingListRow { border: none; border-radius: 12px; background: transparent; "
                                      "text-align: left; } #shoppingListRow:hover { background: %1; }")
                           .arg(colors.surfaceHigh.name(QColor::HexArgb)));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 6, 4, 6);
    line->setSpacing(12);
    auto* mark = new QLabel(row);
    mark->setObjectName(QStringLiteral("shoppingListMark"));
    mark->setPixmap(AppIcons::pixmap(current ? QStringLiteral(":/icons/check_circle.svg") : QStringLiteral(":/icons/radio_button_unchecked.svg"),
        22, current ? colors.accent : colors.inkMuted, devicePixelRatioF()));
    line->addWidget(mark);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new ElidedLabel(list.name, {15, current ? 600 : 400}, [](const AppColors& c) { return c.ink; }, 1, row);
    name->setObjectName(QStringLiteral("shoppingListName"));
    texts->addWidget(name);
    // Sharing is asked again for each drawn row, while the count comes from the hash filled at
    // opening. A list created since then has no entry there and shows 0.
    const bool shared = m_parts.isShared && m_parts.isShared(list.id);
    QLabel* below = plainTextLabel(subtitleFor(list, m_parts.openCounts.value(list.id, 0), shared, *l10n), 13,
        QFont::Normal, colors.inkMuted, row);
    below->setObjectName(QStringLiteral("shoppingListSubtitle"));
    texts->addWidget(below);
    line->addLayout(texts, 1);
    // The menu button is left out on purpose: it has to receive its own clicks, apart from the
    // row's.
    for (QWidget* label : {static_cast<QWidget*>(mark), static_cast<QWidget*>(name), static_cast<QWidget*>(below)})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    ToolbarIconButton* menu = nullptr;
    // The handler finds the menu button by object name when it runs, because the button does not
    // exist yet while the lambda is being made. The list is captured by copy, since the query's
    // own storage may change while the row is up.
    menu = new ToolbarIconButton(QStringLiteral(":/icons/more_vert.svg"), l10n->moreLabel(), [this, list, row] {
        if (m_parts.onMenu)
            m_parts.onMenu(list, row->findChild<ToolbarIconButton*>(QStringLiteral("shoppingListMenu")));
    }, {}, row);
    menu->setObjectName(QStringLiteral("shoppingListMenu"));
    line->addWidget(menu);
    connect(row, &QPushButton::clicked, this, [this, list] {
        if (m_parts.onPick)
            m_parts.onPick(list);
    });
    m_rows->addWidget(row);
    m_rowButtons.append(row);
}

QStringList ShoppingListSwitcherSheet::rowIds() const
{
    QStringList ids;
    for (const QPushButton* row : m_rowButtons)
        ids.append(row->property(kListIdProperty).toString());
    return ids;
}

// Returns null for an id that has no row, and callers have to check. The three lookups below build
// on it and answer null, an empty string or false in that case.
QPushButton* ShoppingListSwitcherSheet::row(const QString& listId) const
{
    for (QPushButton* row : m_rowButtons) {
        if (row->property(kListIdProperty).toString() == listId)
            return row;
    }
    return nullptr;
}

ToolbarIconButton* ShoppingListSwitcherSheet::menuButton(const QString& listId) const
{
    QPushButton* found = row(listId);
    return found ? found->findChild<ToolbarIconButton*>(QStringLiteral("shoppingListMenu")) : nullptr;
}

QString ShoppingListSwitcherSheet::subtitle(const QString& listId) const
{
    QPushButton* found = row(listId);
    const QLabel* label = found ? found->findChild<QLabel*>(QStringLiteral("shoppingListSubtitle")) : nullptr;
    return label ? label->text() : QString();
}

// Tells what the last refresh marked; currentListId is not asked again, so a switch shows here
// only after another refresh().
bool ShoppingListSwitcherSheet::isMarkedCurrent(const QString& listId) const
{
    QPushButton* found = row(listId);
    return found && found->property(kCurrentProperty).toBool();
}

} // namespace quillmere

#include "moc_shopping_list_switcher_sheet.cpp"
