/*
 * Lays out the narrow settings page: a fixed bar with title and search field above a scrolling
 * column that holds the account card and the sections. The cards, sections and rows are made by
 * the caller and only placed here. Typed text goes out through the search callback, and the
 * filtered result comes back through showQuery, which switches between the list and the message
 * for no match.
 */
#include "ui/screens/settings/settings_touch_layout.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/screens/settings/settings_account_view.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/touch_search_field.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quillmere {

SettingsTouchLayout::SettingsTouchLayout(std::function<void(const QString&)> onSearch, SettingsAccountView* accountCard,
    SettingsRowViews views, QWidget* parent)
    : QWidget(parent)
    , m_accountCard(accountCard)
    , m_views(std::move(views))
{
    setObjectName(QStringLiteral("settingsTouchLayout"));
    // The texts are read once here, so a change of language needs a new layout.
    const auto l10n = contextCatalogue(parent);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* bar = new QWidget(this);
    auto* barColumn = new QVBoxLayout(bar);
    barColumn->setContentsMargins(16, 12, 16, 8);
    barColumn->setSpacing(8);
    auto* title = new ElidedLabel(l10n->settingsTitle(), TextLook(24, 600, -0.3), [](const AppColors& c) { return c.ink; }, 1, bar);
    title->setObjectName(QStringLiteral("settingsTitle"));
    barColumn->addWidget(title);
    m_search = new TouchSearchField(l10n->settingsSearchHint(), std::move(onSearch), {}, bar);
    m_search->setObjectName(QStringLiteral("settingsSearchField"));
    m_search->setMaximumWidth(760);
    // Centred once the bar is wider than the field may be.
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    // The stretch of 100 against 1 and 1 gives the field nearly all the width until it reaches its
    // maximum. In a bar 1000 px wide, 968 px remain inside the margins; the field stops at 760 and
    // about 104 px are left on either side.
    centred->addWidget(m_search, 100);
    centred->addStretch(1);
    barColumn->addLayout(centred);
    page->addWidget(bar);

    auto* list = new CentredScrollColumn(760, QMargins(0, 0, 0, 40), this);
    list->setObjectName(QStringLiteral("settingsTouchList"));
    // The list scrolls always, also when it is short.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list = list;
    QVBoxLayout* column = list->column();
    // The card moves into the scrolled widget, which owns it from here on; m_accountCard stays a
    // plain pointer.
    m_accountCard->setParent(list->columnWidget());
    column->addWidget(m_accountCard);
    // The order on the page is set by this list, not by the map. A new section has to be added
    // here as well, or it gets no place in the column; at() throws when the views lack one of
    // those named.
    for (SettingsSectionId id : {SettingsSectionId::Appearance, SettingsSectionId::Recipes, SettingsSectionId::ShoppingPlanning,
             SettingsSectionId::Notifications, SettingsSectionId::Manage, SettingsSectionId::Family, SettingsSectionId::Data,
             SettingsSectionId::About}) {
        SettingsSectionView* section = m_views.sections.at(id);
        section->setParent(list->columnWidget());
        column->addWidget(section);
    }
    // Takes up the spare height, so a few remaining sections stay at the top.
    column->addStretch(1);
    page->addWidget(list, 1);

    // Has the same stretch as the list and takes its place; showQuery keeps exactly one of the two
    // shown.
    m_noMatch = new QWidget(this);
    m_noMatch->setObjectName(QStringLiteral("settingsNoMatch"));
    auto* empty = new QVBoxLayout(m_noMatch);
    empty->addStretch(1);
    const auto outline = [](const AppColors& c) { return c.inkMuted; };
    empty->addWidget(new IconView(QStringLiteral(":/icons/search_off.svg"), 48, outline, m_noMatch), 0, Qt::AlignHCenter);
    empty->addSpacing(12);
    auto* message = new ElidedLabel(l10n->settingsNoMatchingSettings(), TextLook(16, 400), outline, 1, m_noMatch);
    message->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    empty->addWidget(message);
    empty->addStretch(1);
    m_noMatch->hide();
    page->addWidget(m_noMatch, 1);
}

// Does no filtering itself: visible has to be the result for this query already. The query's text
// matters only for the account card, which is no search result and gives way as soon as something
// is typed.
void SettingsTouchLayout::showQuery(const QString& query, const QList<VisibleSettingsSection>& visible)
{
    m_accountCard->setVisible(query.isEmpty());
    m_views.show(visible);
    m_list->setVisible(!visible.isEmpty());
    m_noMatch->setVisible(visible.isEmpty());
}

} // namespace quillmere

#include "moc_settings_touch_layout.cpp"
