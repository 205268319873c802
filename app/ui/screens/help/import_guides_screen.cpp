/*
 * Shows the import guides as cards under a search bar and opens a chosen guide as a page of steps.
 * The bar is made once and stays; the body below it is thrown away and built anew by rebuild()
 * when the query, the language or a layout choice changes. rebuild() picks between the full
 * catalogue and the search results and records the layout used, which the resize and show handlers
 * compare with the window. Cards carry their own copy of a guide, because the catalogue lasts no
 * longer than one build.
 */
#include "ui/screens/help/import_guides_screen.h"

#include "l10n/context_catalogue.h"
#include "l10n/localization_scope.h"
#include "providers/app_context.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "theme/color_math.h"
#include "ui/screens/help/guide_grid.h"
#include "ui/screens/help/guide_links.h"
#include "ui/screens/help/guide_parts.h"
#include "ui/screens/help/guide_search_bar.h"
#include "ui/screens/help/help_steps_page.h"
#include "ui/screens/help/help_topic_card.h"
#include "ui/screens/help/support_card.h"
#include "ui/screens/help/tinted_panel.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/selectable_text.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "utils/build_settings.h"
#include "utils/responsive.h"

#include <QFontDatabase>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Gap in pixels between cards in the single column; GuideGrid is not given it.
constexpr int kCardSpacing = 10;

using import_guides::AssetType;
using import_guides::StepAsset;

// The screenshot case leaves the switch and shares the last return, so a value outside the enum
// still gets an icon. With no default label, a compiler that checks enum switches can point out a
// new kind without a case.
QString placeholderIcon(AssetType type)
{
    switch (type) {
    case AssetType::gif:
        return QStringLiteral(":/icons/gif_box.svg");
    case AssetType::video:
        return QStringLiteral(":/icons/play_circle.svg");
    case AssetType::screenshot:
        break;
    }
    return QStringLiteral(":/icons/phone_android.svg");
}

// Has to cover the same kinds as placeholderIcon(), since buildPlaceholder() shows both for one
// asset.
QString placeholderLabel(const AppLocalizations& l10n, AssetType type)
{
    switch (type) {
    case AssetType::gif:
        return l10n.importGuideGifNeeded();
    case AssetType::video:
        return l10n.importGuideVideoNeeded();
    case AssetType::screenshot:
        break;
    }
    return l10n.importGuideScreenshotNeeded();
}

// What stands in for a picture that is not there: the icon and label of its kind, what it would
// show, and its file name.
QWidget* buildPlaceholder(const AppLocalizations& l10n, const StepAsset& asset, const QColor& accent, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("picturePlaceholder"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);
    // The accent is captured by value, so the callback stays valid after this function returns. It
    // ignores the theme colours it is handed.
    const auto faded = [accent](const AppColors&) { return color::withOpacity(accent, 0.5); };
    // This stretch and the one at the end share the spare height, which keeps the contents in the
    // vertical middle.
    column->addStretch(1);
    auto* icon = new IconView(placeholderIcon(asset.type), 32, faded, box);
    icon->setObjectName(QStringLiteral("placeholderIcon"));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* label = new ElidedLabel(placeholderLabel(l10n, asset.type), TextLook(13, 600), faded, 1, box);
    label->setObjectName(QStringLiteral("placeholderLabel"));
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    auto* description = new ElidedLabel(asset.description, TextLook(12.5, 400),
        [](const AppColors& c) { return c.inkSecondary; }, 3, box);
    description->setObjectName(QStringLiteral("placeholderDescription"));
    description->setAlignment(Qt::AlignCenter);
    column->addWidget(description);
    auto* chip = new TintedPanel([](const AppColors& c) { return c.inkMuted; }, {0.12, 0.12, 6, 0}, box);
    auto* inside = new QHBoxLayout(chip);
    inside->setContentsMargins(8, 2, 8, 2);
    auto* name = new ElidedLabel(asset.fileName, TextLook(11, 400, 0, QFontDatabase::systemFont(QFontDatabase::FixedFont).family()),
        [](const AppColors& c) { return c.inkSecondary; }, 1, chip);
    name->setObjectName(QStringLiteral("placeholderFileName"));
    inside->addWidget(name);
    column->addWidget(chip, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

QWidget* buildQuickTip(const AppLocalizations& l10n, QWidget* parent)
{
    // Ignores the theme colours, so the card has the same amber base whatever the theme.
    const auto amber = [](const AppColors&) { return color::fromArgb(kTipAmber); };
    auto* card = new TintedPanel(amber, {0.16, 0.10, 16, 0.35}, parent);
    card->setObjectName(QStringLiteral("quickTipCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    row->addWidget(new IconView(QStringLiteral(":/icons/lightbulb_outlined.svg"), 22, amber, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new ElidedLabel(l10n.importGuideQuickTipLabel(), TextLook(14, 700), [](const AppColors& c) { return c.ink; }, 1, card));
    texts->addWidget(new SelectableText(l10n.importGuideQuickTipText(), TextLook(13.5, 400),
        [](const AppColors& c) { return c.inkSecondary; }, card));
    row->addLayout(texts, 1);
    return card;
}

} // namespace

ImportGuidesScreen::ImportGuidesScreen(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("importGuidesScreen"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    const auto l10n = contextCatalogue(this);
    GuideSearchBar::Parts parts;
    parts.title = l10n->importGuidesTitle();
    parts.searchTooltip = l10n->searchTitle();
    // The bar calls this to make its extra button and passes the parent. The tooltip is copied
    // into the callback, since the catalogue is only a local here.
    parts.actions.push_back([this, tooltip = l10n->importGuidesOpenInBrowser()](QWidget* parent) {
        auto* button = new ToolbarIconButton(QStringLiteral(":/icons/open_in_browser.svg"), tooltip,
            [this] { openGuidesPage(); }, {}, parent);
        button->setObjectName(QStringLiteral("openGuidesInBrowserButton"));
        return button;
    });
    m_bar = new GuideSearchBar(std::move(parts), [this](const QString& text) { setQuery(text); }, this);
    m_layout->addWidget(m_bar);
    watchLanguage();
    // The bar has to exist by now, because rebuild() ends by setting its title.
    rebuild();
}

// The nearest scope can differ once this widget sits under another parent, so it is looked up at
// construction and again at each show. An unchanged scope returns early, which avoids a second
// connection and a double rebuild.
void ImportGuidesScreen::watchLanguage()
{
    LocalizationScope* scope = LocalizationScope::nearest(this);
    if (scope == m_scope)
        return;
    // Cuts the old scope off, so a language change there no longer rebuilds this screen. m_scope
    // is a QPointer and reads as null once its scope is destroyed.
    if (m_scope)
        disconnect(m_scope, nullptr, this, nullptr);
    m_scope = scope;
    if (m_scope)
        connect(m_scope, &LocalizationScope::localizationsChanged, this, &ImportGuidesScreen::rebuild);
}

// Reads the cards from the live body instead of keeping a list, so the pointers hold only until
// the next rebuild() replaces that body.
std::vector<HelpTopicCard*> ImportGuidesScreen::cards() const
{
    std::vector<HelpTopicCard*> shown;
    if (!m_body)
        return shown;
    // findChildren walks depth first in creation order, which is the order on screen.
    for (HelpTopicCard* card : m_body->findChildren<HelpTopicCard*>())
        shown.push_back(card);
    return shown;
}

bool ImportGuidesScreen::useExpandedSidebar() const
{
    return Responsive::useExpandedSidebar({double(window()->width()), double(window()->height()), std::nullopt});
}

// Uses the value stored by rebuild(), not the live window, so the margin matches the body on show.
int ImportGuidesScreen::sideMargin() const
{
    return m_expanded ? 28 : 16;
}

// Measures the whole window, not this widget. Results get a grid when either the rail or the
// expanded sidebar is in use; the main view goes by width alone, so exactly kNavRailWidth gives a
// grid and one pixel less a column.
bool ImportGuidesScreen::wantsGrid(View view) const
{
    const ResponsiveContext responsive{double(window()->width()), double(window()->height()), std::nullopt};
    if (view == View::results)
        return Responsive::useNavRail(responsive) || Responsive::useExpandedSidebar(responsive);
    return responsive.windowWidth >= Responsive::kNavRailWidth;
}

// Compares the raw text, so an edit that normalises to the same query, such as adding a space at
// the end, still rebuilds.
void ImportGuidesScreen::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    rebuild();
}

// The order matters: m_expanded is set before building because sideMargin() reads it, and m_grid
// because buildGuides() does. For the main view m_view and m_grid are set here; buildResults()
// sets them itself, as they depend on whether anything matched.
void ImportGuidesScreen::rebuild()
{
    const auto l10n = contextCatalogue(this);
    const QString normalized = import_guides::normalizeQuery(m_query);
    m_expanded = useExpandedSidebar();
    // The old card goes away with the old body and only buildMain() makes a new one, so
    // transferCard() is null during a search.
    m_transferCard = nullptr;
    QWidget* next = nullptr;
    // A query of spaces alone is trimmed to nothing and shows the main view.
    if (normalized.isEmpty()) {
        m_view = View::main;
        m_grid = wantsGrid(m_view);
        next = buildMain(this);
    } else {
        next = buildResults(normalized, this);
    }
    if (m_body) {
        m_layout->replaceWidget(m_body, next);
        // Hidden at once so the old body does not show beside the new one. Deletion waits for the
        // event loop, so code of the old widgets still on the call stack can finish.
        m_body->hide();
        m_body->deleteLater();
    } else {
        m_layout->addWidget(next, 1);
    }
    // Comes after the widget is in the layout, because the call looks it up there. The body then
    // takes the height the bar leaves.
    m_layout->setStretchFactor(next, 1);
    m_body = next;
    // The bar survives rebuilds, so after a language change its title and search tooltip have to
    // be given again.
    m_bar->setTitle(l10n->importGuidesTitle(), l10n->searchTitle());
}

// m_expanded and m_grid describe the body on show. If the main view's window grows to
// kNavRailWidth from one pixel below, wantsGrid() turns true while m_grid is still false, and the
// column is rebuilt as grids.
void ImportGuidesScreen::rebuildIfLayoutChanged()
{
    if (useExpandedSidebar() != m_expanded || wantsGrid(m_view) != m_grid)
        rebuild();
}

// The click callback holds a copy of the guide, because the reference points into a catalogue or
// match list that is gone once the body is built. A guide without a tag passes an empty string.
HelpTopicCard* ImportGuidesScreen::buildCard(const import_guides::ImportGuide& guide, QWidget* parent)
{
    HelpTopicCard::Parts parts{guide.id, guide.icon, guide.color, guide.title, guide.tag.value_or(QString()), guide.subtitle,
        guide.timeEstimate};
    auto* card = new HelpTopicCard(std::move(parts), [this, guide] { openGuide(guide); }, parent);
    card->setObjectName(QStringLiteral("importGuideCard"));
    return card;
}

// Needs m_grid to be settled first. In the column case the cards are re-parented in the order
// given, and cards() relies on that child order.
QWidget* ImportGuidesScreen::buildGuides(std::vector<QWidget*> cards, QWidget* parent) const
{
    if (m_grid)
        return new GuideGrid(std::move(cards), parent);
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("guideColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kCardSpacing);
    for (QWidget* card : cards) {
        card->setParent(column);
        layout->addWidget(card);
    }
    return column;
}

QWidget* ImportGuidesScreen::buildMain(QWidget* parent)
{
    const auto l10n = contextCatalogue(this);
    const int side = sideMargin();
    auto* body = new CentredScrollColumn(int(Responsive::kMaxContentWidth), QMargins(side, 8, side, 32), parent);
    body->setObjectName(QStringLiteral("guidesMainView"));
    QWidget* column = body->columnWidget();
    body->column()->setSpacing(0);
    body->column()->addWidget(makeHeroBanner(QStringLiteral(":/icons/auto_awesome.svg"), l10n->importGuideHeroTitle(),
        l10n->importGuideHeroSubtitle(), column));
    body->column()->addSpacing(16);
    body->column()->addWidget(buildQuickTip(*l10n, column));
    body->column()->addSpacing(16);
    auto* transfer = new SupportCard(QStringLiteral(":/icons/swap_horiz.svg"), [](const AppColors& c) { return c.accent; },
        l10n->importGuideTransferCardTitle(), l10n->importGuideTransferCardSubtitle(),
        [this] { openTransfer(); }, column);
    transfer->setObjectName(QStringLiteral("transferCard"));
    m_transferCard = transfer;
    body->column()->addWidget(transfer);
    // The catalogue is a temporary that lives until this loop ends, so nothing made here may keep
    // a reference into it.
    for (const import_guides::GuideCategory& category : import_guides::buildCategories(*l10n)) {
        body->column()->addSpacing(28);
        body->column()->addWidget(makeSectionHeading(category.icon, category.title, l10n->catalogueLocale(), column));
        body->column()->addSpacing(12);
        std::vector<QWidget*> cards;
        for (const import_guides::ImportGuide& guide : category.guides)
            cards.push_back(buildCard(guide, column));
        body->column()->addWidget(buildGuides(std::move(cards), column));
    }
    // Spare height collects below the last category, so short content stays at the top.
    body->column()->addStretch(1);
    return body;
}

QWidget* ImportGuidesScreen::buildResults(const QString& normalizedQuery, QWidget* parent)
{
    const auto l10n = contextCatalogue(this);
    // Holds copies, because the matches are used after the loop over the temporary catalogue has
    // ended. They keep catalogue order, without ranking or category headings.
    std::vector<import_guides::ImportGuide> matches;
    for (const import_guides::GuideCategory& category : import_guides::buildCategories(*l10n)) {
        for (const import_guides::ImportGuide& guide : category.guides) {
            if (import_guides::guideMatchesQuery(guide, normalizedQuery))
                matches.push_back(guide);
        }
    }
    if (matches.empty()) {
        m_view = View::noResults;
        m_grid = false;
        return makeNoResults(l10n->searchNoResults(), parent);
    }
    m_view = View::results;
    m_grid = wantsGrid(m_view);
    const int side = sideMargin();
    auto* body = new CentredScrollColumn(int(Responsive::kMaxContentWidth), QMargins(side, 16, side, 32), parent);
    body->setObjectName(QStringLiteral("guidesResults"));
    std::vector<QWidget*> cards;
    for (const import_guides::ImportGuide& guide : matches)
        cards.push_back(buildCard(guide, body->columnWidget()));
    body->column()->addWidget(buildGuides(std::move(cards), body->columnWidget()));
    body->column()->addStretch(1);
    return body;
}

// Turns the guide into the parts of a HelpStepsPage and pushes that page. With no navigator or
// router to be found, a click does nothing.
void ImportGuidesScreen::openGuide(const import_guides::ImportGuide& guide)
{
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (!navigator || !navigator->router)
        return;
    const auto l10n = contextCatalogue(this);
    HelpStepsPage::Parts parts{guide.icon, guide.color, guide.title, guide.subtitle,
        {{QStringLiteral(":/icons/timer.svg"), guide.timeEstimate},
            {QStringLiteral(":/icons/signal_cellular_alt.svg"), guide.difficulty},
            // Worded as the FAQ's step counts, in every language.
            {QStringLiteral(":/icons/format_list_numbered.svg"), l10n->importGuideStepsCount(qint64(guide.steps.size()))}},
        {}, l10n->importGuideWebButton(), l10n->importGuideFollowInBrowser(), {}};
    for (const import_guides::GuideStep& step : guide.steps) {
        HelpStepsPage::Step shown{step.icon, step.title, step.description, {}, {}, step.tip};
        if (step.asset) {
            const import_guides::StepAsset asset = *step.asset;
            const QColor accent = guide.color;
            // The leading ":/" makes this a Qt resource path: the file name a.png gives
            // :/assets/images/guides/a.png.
            shown.picturePath = QStringLiteral(":/") + QLatin1String(import_guides::kAssetFolder) + asset.fileName;
            // The builder has its own copies of the asset and accent, because it can run after
            // these loop variables are gone.
            shown.placeholder = [l10n, asset, accent](QWidget* holder) { return buildPlaceholder(*l10n, asset, accent, holder); };
        }
        parts.steps.push_back(std::move(shown));
    }
    const UrlLauncherClient& launcher = m_context.urlLauncher();
    // Capturing this reference binds to the client itself, not to the local name, so the callback
    // works after the function returns for as long as the client lives. The page address is worked
    // out now and stored.
    parts.openWebPage = [&launcher, page = guidePageUrl(m_context.buildSettings().webSiteUrl, guide.webSlug)] {
        launchGuideUrl(launcher, page);
    };
    // The lambda is not mutable, so it hands over const parts and keeps its own set intact if it
    // is called again.
    navigator->router->pushPage([parts = std::move(parts)](QWidget* parent) { return new HelpStepsPage(parts, parent); });
}

void ImportGuidesScreen::openTransfer()
{
    // On top of the guides, as the account menu opens it, so Back returns here.
    if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
        navigator->router->push(routeLocation(Route::Transfer));
}

void ImportGuidesScreen::openGuidesPage()
{
    launchGuideUrl(m_context.urlLauncher(), guidesPageUrl(m_context.buildSettings().webSiteUrl));
}

void ImportGuidesScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rebuildIfLayoutChanged();
}

// The size read during construction can be that of a widget not yet placed in its final window, so
// scope and layout are checked again here.
void ImportGuidesScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchLanguage();
    rebuildIfLayoutChanged();
}

} // namespace quillmere

#include "moc_import_guides_screen.cpp"
