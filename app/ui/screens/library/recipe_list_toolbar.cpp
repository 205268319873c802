/*
 * Builds a row with a search field and a group of icon buttons that pass clicks and typed text on
 * to the screen or its controller. The buttons take their look from the controller when they are
 * made, so a change is shown by throwing the group away and making it anew. refresh() compares
 * what the buttons show with the controller's state and rebuilds on a difference; the search field
 * lies outside the group and survives this.
 */
#include "ui/screens/library/recipe_list_toolbar.h"

#include "l10n/app_localizations.h"
#include "theme/theme_context.h"
#include "ui/screens/library/recipe_list_screen.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/toolbar_search_field.h"

#include <QHBoxLayout>
#include <QLabel>

namespace quillmere {

RecipeListToolbar::RecipeListToolbar(RecipeListScreen& screen, bool compact, QWidget* parent)
    : QWidget(parent), m_screen(screen), m_compact(compact)
{
    const auto l10n = AppLocalizations::of(&screen);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The full form picks its field width once, here: 220 for a content width of 900, 170 for 899.
    // The compact form leaves the option unset and takes the free width through the stretch of 1
    // below.
    ToolbarSearchField::Options options;
    if (!compact)
        options.width = screen.contentWidth() >= 900 ? 220 : 170;
    m_search = new ToolbarSearchField(l10n->searchHint(),
        [this](const QString& text) { m_screen.setSearchText(text); }, options, this);
    // The text lives in the screen, so a newly made toolbar shows the search already in force.
    m_search->setText(screen.searchText());
    row->addWidget(m_search, compact ? 1 : 0);
    row->addSpacing(compact ? 4 : 8);
    m_buttons = new QWidget(this);
    auto* buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    row->addWidget(m_buttons);
    rebuildButtons();
}

void RecipeListToolbar::rebuildButtons()
{
    const auto l10n = AppLocalizations::of(&m_screen);
    RecipeListController& list = m_screen.controller();
    auto* row = static_cast<QHBoxLayout*>(m_buttons->layout());
    // takeAt() hands over the layout item but not its widget, so both are deleted. The spacer has
    // no widget, and deleting null does nothing. The badge goes with the tag button, its parent.
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const int tagCount = int(list.selectedTags().size());
    m_tags = new ToolbarIconButton(QStringLiteral(":/icons/label.svg"), l10n->recipeFieldTags(),
        [this] { m_screen.showTagSheet(); }, {.selected = tagCount > 0}, m_buttons);
    row->addWidget(m_tags);
    m_badge = new QLabel(QString::number(tagCount), m_tags);
    const AppColors colors = appColors(&m_screen);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 7px; font-size: 9px;")
                               .arg(colors.accent.name(), colors.onAccent.name()));
    m_badge->setFixedSize(14, 14);
    // The button has not been laid out yet, so its size hint stands in for its width: a hint of 40
    // puts the badge at x = 28, y = 0.
    m_badge->move(m_tags->sizeHint().width() - 14 + 2, -2 + 2);
    m_badge->setVisible(tagCount > 0);
    m_sort = new ToolbarIconButton(QStringLiteral(":/icons/sort.svg"), l10n->sortOrder(),
        [this] { m_screen.showSortMenu(m_sort); }, {}, m_buttons);
    row->addWidget(m_sort);
    // The compact form leaves both null, which refresh() and users of the two getters must allow
    // for.
    m_grid = m_list = nullptr;
    if (!m_compact) {
        row->addSpacing(4);
        const bool small = list.viewSize() == RecipeViewSize::small;
        // "large" comes only from the touch layout; it shows as the grid here.
        m_grid = new ToolbarIconButton(QStringLiteral(":/icons/apps.svg"), l10n->viewSizeMedium(),
            [this] { m_screen.controller().setViewSize(RecipeViewSize::medium); }, {.selected = !small}, m_buttons);
        m_list = new ToolbarIconButton(QStringLiteral(":/icons/list.svg"), l10n->viewSizeSmall(),
            [this] { m_screen.controller().setViewSize(RecipeViewSize::small); }, {.selected = small}, m_buttons);
        row->addWidget(m_grid);
        row->addWidget(m_list);
    }
}

void RecipeListToolbar::refresh()
{
    const RecipeListController& list = m_screen.controller();
    const bool small = list.viewSize() == RecipeViewSize::small;
    // The count is compared as well as the selected state: going from 2 tags to 3 leaves the
    // button selected, but "2" no longer matches. Swapping one tag for another changes neither and
    // needs no rebuild.
    const bool tagsChanged = m_tags->isSelected() != !list.selectedTags().isEmpty()
        || m_badge->text() != QString::number(list.selectedTags().size());
    const bool viewChanged = m_list && m_list->isSelected() != small;
    if (tagsChanged || viewChanged)
        rebuildButtons();
}

} // namespace quillmere

#include "moc_recipe_list_toolbar.cpp"
