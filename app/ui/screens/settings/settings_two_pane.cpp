/*
 * Lays out the wide settings page: a fixed navigation column on the left and a pane on the right
 * that shows one of three contents, the account page, the sections page or the message for no
 * match. The caller passes in the rows, sections and pane; the constructor places them, and
 * showState then picks the content from the query, the visible sections and the selected key. One
 * sections page serves both uses, a single selected section or all search results, by hiding and
 * showing parts of it.
 */
#include "ui/screens/settings/settings_two_pane.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/settings_account_view.h"
#include "ui/screens/settings/settings_pane.h"
#include "ui/shell/nav_row.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/toolbar_search_field.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

SettingsTwoPane::SettingsTwoPane(std::function<void(const QString&)> onSearch, SettingsAccountView* accountRow,
    std::map<SettingsSectionId, NavRow*> sectionRows, SettingsRowViews views, SettingsPane* pane, QWidget* parent)
    : QWidget(parent)
    , m_accountRow(accountRow)
    , m_sectionRows(std::move(sectionRows))
    , m_views(std::move(views))
    , m_pane(pane)
{
    setObjectName(QStringLiteral("settingsTwoPane"));
    const auto l10n = contextCatalogue(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("settingsLeftPane"));
    left->setFixedWidth(kLeftPaneWidth);
    auto* list = new QVBoxLayout(left);
    list->setContentsMargins(12, 20, 12, 20);
    list->setSpacing(0);
    auto* title = new ElidedLabel(l10n->settingsTitle(), TextLook(24, 600), [](const AppColors& c) { return c.ink; }, 1, left);
    title->setObjectName(QStringLiteral("settingsTitle"));
    list->addWidget(title);
    list->addSpacing(8);
    m_search = new ToolbarSearchField(l10n->settingsSearchHint(), std::move(onSearch), {}, left);
    m_search->setObjectName(QStringLiteral("settingsSearchField"));
    list->addWidget(m_search);
    list->addSpacing(12);
    m_accountRow->setParent(left);
    list->addWidget(m_accountRow);
    list->addSpacing(8);
    // The order comes from the section table, here and for the views below. Both maps need an
    // entry for each section in it, since at() throws on a missing one.
    for (const SettingsSection& section : settingsSections()) {
        NavRow* navRow = m_sectionRows.at(section.id);
        navRow->setParent(left);
        list->addWidget(navRow);
        list->addSpacing(1);
    }
    list->addStretch(1);
    row->addWidget(left);
    row->addSpacing(1); // the divider, painted
    row->addWidget(m_pane, 1);

    m_sections = new CentredScrollColumn(720, QMargins(24, 20, 24, 48), this);
    m_sections->setObjectName(QStringLiteral("settingsSectionsPage"));
    QVBoxLayout* column = m_sections->column();
    m_heading = new ElidedLabel({}, TextLook(24, 600), [](const AppColors& c) { return c.ink; }, 1, m_sections->columnWidget());
    m_heading->setObjectName(QStringLiteral("settingsSectionHeading"));
    m_heading->setContentsMargins(12, 0, 12, 4);
    column->addWidget(m_heading);
    for (const SettingsSection& section : settingsSections()) {
        SettingsSectionView* view = m_views.sections.at(section.id);
        view->setParent(m_sections->columnWidget());
        column->addWidget(view);
    }
    column->addStretch(1);

    m_noMatch = new ElidedLabel(l10n->settingsNoMatchingSettings(), TextLook(15, 400), [](const AppColors& c) { return c.inkMuted; },
        1, this);
    m_noMatch->setObjectName(QStringLiteral("settingsNoMatch"));
    static_cast<ElidedLabel*>(m_noMatch)->setAlignment(Qt::AlignCenter);
    // Both contents are handed over now, and the message comes last, so showState has to run
    // before the pane has the right content.
    m_pane->setContent(m_sections);
    m_pane->setContent(m_noMatch);
}

QWidget* SettingsTwoPane::sectionsPage() const
{
    return m_sections;
}

// Keys are section titles, compared as text with the row labels and the visible titles, so all
// three must come from the same language. The account's key is the one exception.
void SettingsTwoPane::showState(const QString& query, const QList<VisibleSettingsSection>& visible, const QString& effectiveKey,
    const std::function<QWidget*()>& accountPage)
{
    const bool queryEmpty = query.isEmpty();
    for (const auto& [id, navRow] : m_sectionRows) {
        bool shown = false;
        for (const VisibleSettingsSection& section : visible)
            shown = shown || section.id == id;
        navRow->setVisible(shown);
        // No row is selected during a search, because the pane then shows results from several
        // sections and not one chosen section.
        navRow->setSelected(shown && queryEmpty && navRow->label() == effectiveKey);
    }
    // Points into visible, so it is good only for this call. It stays null for the account key and
    // for a key that matches no visible title.
    const VisibleSettingsSection* current = nullptr;
    for (const VisibleSettingsSection& section : visible) {
        if (section.title == effectiveKey) {
            current = &section;
            break;
        }
    }
    // The literal has to stay equal to SettingsScreen::kAccountKey.
    m_accountRow->setSelected(queryEmpty && effectiveKey == QLatin1String("__account"));

    // Without a query, a key that matches no section falls back to the account page. The page is
    // made on first need through the callback and then kept in m_accountPage for later calls.
    if (queryEmpty && !current) {
        if (!m_accountPage && accountPage)
            m_accountPage = accountPage();
        m_pane->setContent(m_accountPage);
        return;
    }
    // Reached only with a query, since an empty query with no visible section has already returned
    // above.
    if (visible.isEmpty()) {
        m_pane->setContent(m_noMatch);
        return;
    }
    // One section as a page under its title, or every section the query leaves under its header.
    m_views.show(visible);
    // Must follow show(), which makes each section with a shown row visible and would undo the
    // choice of a single one. current cannot be null here when the query is empty, as that case
    // has returned.
    for (const auto& [id, view] : m_views.sections) {
        view->setHeaderShown(!queryEmpty);
        if (queryEmpty)
            view->setVisible(id == current->id);
    }
    // A single section has its title in the large heading, so its own small header is hidden;
    // search results have it the other way round.
    m_heading->setVisible(queryEmpty);
    if (current)
        m_heading->setText(current->title);
    QMargins margins = m_sections->column()->contentsMargins();
    // In search results the heading is gone and the first section header brings a top margin of 20
    // px itself, so 0 + 20 keeps the same distance. The other three margins are read back
    // unchanged.
    margins.setTop(queryEmpty ? 20 : 0);
    m_sections->column()->setContentsMargins(margins);
    m_pane->setContent(m_sections);
}

// The order matters: the canvas covers everything, then a faint tint goes over the left column,
// then the divider fills the 1 px that the row layout leaves free between column and pane.
void SettingsTwoPane::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.fillRect(rect(), colors.canvas);
    painter.fillRect(QRect(0, 0, kLeftPaneWidth, height()), withOpacity(colors.ink, 0.018));
    painter.fillRect(QRect(kLeftPaneWidth, 0, 1, height()), ChromeTones::of(this).hairline);
}

} // namespace quillmere

#include "moc_settings_two_pane.cpp"
