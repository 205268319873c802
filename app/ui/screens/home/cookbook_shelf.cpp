/*
 * Shows as many cookbook covers as fit, in a bare row widget whose children are positioned by
 * hand. setCookbooks() and setAvailableWidth() both ignore unchanged input; new data or a new slot
 * count goes through rebuild(), which remakes the covers, while a mere change of width goes to
 * place(), which moves them. The slot count depends on the width alone, so a short list of
 * cookbooks leaves slots empty.
 */
#include "ui/screens/home/cookbook_shelf.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/settings_notifier.h"
#include "ui/screens/home/home_layout_rules.h"
#include "ui/screens/home/home_navigation.h"
#include "ui/screens/home/home_writes.h"
#include "ui/screens/home/home_section_title.h"
#include "ui/screens/home/shelf_cover.h"
#include "utils/diagnostics.h"

#include <QVBoxLayout>

namespace quillmere {

CookbookShelf::CookbookShelf(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("cookbookShelf"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new HomeSectionTitle(contextCatalogue(parent ? parent : this)->navCookbooks(), this);
    m_title->setSeeAll([this] { home_navigation::goTo(this, ShellDestination::Cookbooks); });
    column->addWidget(m_title);
    m_row = new QWidget(this);
    column->addWidget(m_row);
    hide();
}

void CookbookShelf::setCookbooks(const QList<Cookbook>& cookbooks, const std::optional<QString>& selectedId)
{
    if (cookbooks == m_cookbooks && selectedId == m_selectedId)
        return;
    m_cookbooks = cookbooks;
    m_selectedId = selectedId;
    rebuild();
}

void CookbookShelf::setAvailableWidth(double width)
{
    if (width == m_width)
        return;
    const int covers = HomeLayoutRules::shelfCovers(width);
    // Stored before rebuild(), which works out the slots from m_width again.
    m_width = width;
    if (covers != m_slots) {
        m_slots = covers;
        rebuild();
        return;
    }
    place();
}

void CookbookShelf::rebuild()
{
    qDeleteAll(m_covers);
    m_covers.clear();
    m_slots = HomeLayoutRules::shelfCovers(m_width);
    for (const Cookbook& cookbook : m_cookbooks.mid(0, m_slots)) {
        const QString id = cookbook.id;
        auto* cover = new ShelfCover(m_context, cookbook, m_selectedId == id, [this, id] { open(id); }, m_row);
        // Qt does not show a child added to an already visible parent by itself.
        cover->show();
        m_covers.append(cover);
    }
    setVisible(!m_cookbooks.isEmpty());
    place();
}

void CookbookShelf::place()
{
    const double width = HomeLayoutRules::shelfCoverWidth(m_width, m_slots);
    int height = 0;
    for (int i = 0; i < m_covers.size(); ++i) {
        // Rounded down from the exact position, so errors do not add up: with a width of 100.6 and
        // a gap of 10, cover 3 starts at 331, not at 330.
        const int x = int(i * (width + HomeLayoutRules::kGap));
        const int h = m_covers[i]->heightFor(int(width));
        m_covers[i]->setGeometry(x, 0, int(width), h);
        height = std::max(height, h);
    }
    // The row has no layout, so its height must be set by hand to that of the tallest cover, or 0
    // without covers.
    m_row->setFixedHeight(height);
}

void CookbookShelf::open(const QString& cookbookId)
{
    // The choice stands even when the navigation guard keeps the user here.
    home_writes::selectCookbook(m_context, cookbookId);
    home_navigation::goTo(this, ShellDestination::AllRecipes);
}

} // namespace quillmere

#include "moc_cookbook_shelf.cpp"
