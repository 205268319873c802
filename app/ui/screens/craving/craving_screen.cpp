/*
 * Runs a wizard of four steps: moods, categories, a source, and the recipes found for them, shown
 * a page at a time. The choices live in m_moods, m_categoryIds and m_source; a press changes one
 * of them and then calls the matching refresh method, which redraws the widgets from it.
 * fetchResults hands copies of the choices to a coroutine, whose answer comes back through
 * finishSearch and is kept only if no newer search or close came in between. Which result view is
 * up is worked out from the search state by results(), so that state has to be set before
 * refreshResults is called.
 */
#include "ui/screens/craving/craving_screen.h"

#include "data/category_data.h"
#include "data/course_data.h"
#include "database/app_database.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/community/community_recipe_saver.h"
#include "services/craving/craving_service.h"
#include "theme/app_icons.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/screens/cooking/cooking_step_pager.h"
#include "ui/screens/craving/craving_category_chip.h"
#include "ui/screens/craving/craving_filter_chip.h"
#include "ui/screens/craving/craving_mood_tile.h"
#include "ui/screens/craving/craving_result_card.h"
#include "ui/screens/craving/craving_result_list.h"
#include "ui/screens/craving/craving_source_card.h"
#include "ui/screens/craving/craving_step_bar.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kStatusFadeMs = 200;

// Written as #AARRGGBB, so a see-through theme colour keeps its alpha in the style sheet; the
// plain name() would drop it.
QString cravingCss(const QColor& color)
{
    return color.name(QColor::HexArgb);
}

// Which of the theme's colours a text of the screen is in; kept on the label, so a theme change
// can colour it again.
enum class CravingInk { Ink, Muted, Accent };
constexpr char kInkProperty[] = "cravingInk";

QColor cravingInk(const AppColors& colors, CravingInk ink)
{
    return ink == CravingInk::Accent ? colors.accent : ink == CravingInk::Muted ? colors.inkMuted : colors.ink;
}

// Also stores the ink, so calling it again with another one, as setStatus does, makes a later
// theme change use the newest choice.
void colourText(QLabel* label, CravingInk ink)
{
    label->setProperty(kInkProperty, int(ink));
    // The app's style sheet colours every widget's text; a rule of the label's own wins over it.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(cravingCss(cravingInk(appColors(label), ink))));
}

// Text that wraps and follows the theme. The first colour is looked up through the parent, as the
// label does not exist yet; colourText then sets the ink that later theme changes go by.
QLabel* cravingText(const QString& text, int size, QFont::Weight weight, CravingInk ink, QWidget* parent)
{
    QLabel* label = plainTextLabel(text, size, weight, cravingInk(appColors(parent), ink), parent);
    colourText(label, ink);
    label->setWordWrap(true);
    return label;
}

// A column at most `maxWidth` wide, centred in a page that scrolls.
QScrollArea* scrollingColumn(QWidget* parent, QVBoxLayout** column)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent; setWidget below hands it to the scroll area, which deletes it. The
    // caller gets the inner layout through `column` to add its rows to, and places the returned
    // scroll area itself.
    auto* holder = new QWidget;
    auto* centred = new QHBoxLayout(holder);
    centred->setContentsMargins(20, 20, 20, 20);
    auto* inner = new QWidget(holder);
    inner->setMaximumWidth(CravingScreen::kMaxWidth);
    *column = new QVBoxLayout(inner);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(12);
    centred->addWidget(inner, 1);
    centred->setAlignment(inner, Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(holder);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which turns the widget's background filling on; otherwise the
    // holder would paint over the screen's background.
    holder->setAutoFillBackground(false);
    return scroll;
}

// A community recipe as the community recipe page reads it, made from its feed record; the
// craving cards carry no cooked count of their own.
CommunityRecipe communityRecipeOf(const CommunityRecipeFeedItem& item)
{
    CommunityRecipe recipe = CommunityRecipeSaver::recipeOf(item);
    recipe.cookCount = 0;
    return recipe;
}

} // namespace

// Builds all four pages up front and then fills them from the state. The refresh calls come last,
// as they write to labels, tiles, chips and bars that the build methods make.
CravingScreen::CravingScreen(AppContext& context, QRandomGenerator random, QWidget* parent)
    : QWidget(parent), m_context(context), m_random(random)
{
    setObjectName(QStringLiteral("cravingScreen"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("cravingProgress"));
    // refreshFrame sets the step plus one, so steps 0, 1 and 2 fill one third, two thirds and all
    // of the bar; it is hidden on the results step.
    m_progress->setRange(0, 3);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    colourProgress();
    column->addWidget(m_progress);
    m_pager = new CookingStepPager(this);
    m_pager->setObjectName(QStringLiteral("cravingPager"));
    m_pager->animation()->setDuration(kStepMs);
    m_pager->animation()->setEasingCurve(QEasingCurve::InOutCubic);
    // A braced list is evaluated left to right, so the pages add their step bars to m_bars in the
    // order mood, category, source. refreshSources counts on this when it takes the bar at index
    // 2; a page with a bar put in before it would shift that index.
    m_pager->setPages({buildMoodPage(), buildCategoryPage(), buildSourcePage(), buildResultsPage()});
    column->addWidget(m_pager, 1);
    refreshMoods();
    rebuildCategoryChips();
    refreshSources();
    refreshResults();
    refreshFrame();
}

CravingScreen::~CravingScreen() = default;

QWidget* CravingScreen::buildHeader()
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("cravingHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(8, 8, 16, 8);
    row->setSpacing(8);
    // The step is read when the button is pressed, not when it is made: on the first step the
    // press closes the wizard, on a later one it goes back by one.
    m_leading = new ToolbarIconButton(QStringLiteral(":/icons/close.svg"), QString(), [this] {
        if (m_step == 0)
            close();
        else
            goToStep(m_step - 1);
    }, {.boxSize = 40, .iconSize = 22}, header);
    m_leading->setObjectName(QStringLiteral("cravingLeading"));
    row->addWidget(m_leading);
    m_title = cravingText(QString(), 20, QFont::Bold, CravingInk::Ink, header);
    m_title->setObjectName(QStringLiteral("cravingTitle"));
    // The title stays on one line, unlike the screen's other texts, which cravingText lets wrap.
    m_title->setWordWrap(false);
    row->addWidget(m_title, 1);
    return header;
}

QWidget* CravingScreen::buildMoodPage()
{
    const auto l10n = contextCatalogue(this);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cravingMoodPage"));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QVBoxLayout* column = nullptr;
    outer->addWidget(scrollingColumn(page, &column), 1);
    column->addWidget(cravingText(l10n->cravingPickOneOrMore(), 15, QFont::Normal, CravingInk::Muted, page));
    // Starts empty; refreshMoods writes either the hint or the number of chosen moods into it.
    m_moodStatus = cravingText(QString(), 15, QFont::Normal, CravingInk::Muted, page);
    m_moodStatus->setObjectName(QStringLiteral("cravingMoodStatus"));
    column->addWidget(m_moodStatus);
    column->addSpacing(8);
    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    int index = 0;
    // The tiles are appended in the order of kCravingMoods, and refreshMoods and moodTile match
    // tile i with mood i, so the two orders must stay the same.
    for (const CravingMood mood : kCravingMoods) {
        auto* tile = new CravingMoodTile(cravingMoodEmoji(mood), moodLabel(*l10n, mood), [this, mood] { toggleMood(mood); },
            page);
        tile->setObjectName(QStringLiteral("cravingMood%1").arg(index));
        // Two tiles to a row: index 3 goes to row 1, column 1.
        grid->addWidget(tile, index / 2, index % 2);
        m_tiles.append(tile);
        ++index;
    }
    column->addLayout(grid);
    column->addStretch(1);
    auto* bar = new CravingStepBar({.showSkip = true,
                                       .showBack = false,
                                       .primaryLabel = l10n->cravingNext(),
                                       .skip =
                                           [this] {
                                               // Skipping drops the moods chosen so far. They are
                                               // cleared before goToStep, which makes the category
                                               // chips for whatever m_moods holds at that moment.
                                               m_moods.clear();
                                               refreshMoods();
                                               goToStep(1);
                                           },
                                       .back = {},
                                       .primary = [this] { goToStep(1); }},
        page);
    m_bars.append(bar);
    outer->addWidget(bar);
    return page;
}

QWidget* CravingScreen::buildCategoryPage()
{
    const auto l10n = contextCatalogue(this);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cravingCategoryPage"));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QVBoxLayout* column = nullptr;
    outer->addWidget(scrollingColumn(page, &column), 1);
    column->addWidget(cravingText(l10n->cravingCategoryHint(), 15, QFont::Normal, CravingInk::Muted, page));
    m_categoryStatus = cravingText(QString(), 15, QFont::Normal, CravingInk::Muted, page);
    m_categoryStatus->setObjectName(QStringLiteral("cravingCategoryStatus"));
    column->addWidget(m_categoryStatus);
    column->addSpacing(8);
    auto* chips = new QWidget(page);
    chips->setObjectName(QStringLiteral("cravingChips"));
    // The chips' widget is the layout's parent, and rebuildCategoryChips asks the layout for it
    // when it makes new chips.
    m_chipFlow = new FlowLayout(10, 10, chips);
    m_chipFlow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(chips);
    column->addStretch(1);
    auto* bar = new CravingStepBar({.showSkip = true,
                                       .showBack = true,
                                       .primaryLabel = l10n->cravingNext(),
                                       .skip =
                                           [this] {
                                               // Skipping here forgets the chosen categories, so
                                               // the search gets an empty set; the moods are kept.
                                               m_categoryIds.clear();
                                               refreshCategories();
                                               goToStep(2);
                                           },
                                       .back = [this] { goToStep(0); },
                                       .primary = [this] { goToStep(2); }},
        page);
    m_bars.append(bar);
    outer->addWidget(bar);
    return page;
}

QWidget* CravingScreen::buildSourcePage()
{
    const auto l10n = contextCatalogue(this);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cravingSourcePage"));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QVBoxLayout* column = nullptr;
    outer->addWidget(scrollingColumn(page, &column), 1);
    int index = 0;
    // As with the moods, card i belongs to kCravingSources[i]; refreshSources and sourceCard look
    // cards up by that position.
    for (const CravingSource source : kCravingSources) {
        const auto [title, subtitle] = sourceLabels(*l10n, source);
        auto* card = new CravingSourceCard(cravingSourceEmoji(source), title, subtitle,
            [this, source] { chooseSource(source); }, page);
        card->setObjectName(QStringLiteral("cravingSource%1").arg(index++));
        column->addWidget(card);
        m_sourceCards.append(card);
    }
    column->addStretch(1);
    auto* bar = new CravingStepBar({.showSkip = false,
                                       .showBack = true,
                                       .primaryLabel = l10n->cravingFindRecipes(),
                                       .skip = {},
                                       .back = [this] { goToStep(1); },
                                       .primary =
                                           [this] {
                                               // refreshSources keeps the button disabled until a
                                               // source is chosen. Without this check a press that
                                               // came through all the same would search both
                                               // sources, which is what fetchResults falls back to.
                                               if (!m_source)
                                                   return;
                                               goToStep(3);
                                               fetchResults();
                                           }},
        page);
    m_bars.append(bar);
    outer->addWidget(bar);
    return page;
}

// Makes a stack of four views: loading, nothing found, failed and the cards. They are made once;
// refreshResults picks the one to show, and after that only the count, the filter chips and the
// list's cards change.
QWidget* CravingScreen::buildResultsPage()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    m_resultViews = new QStackedWidget;
    m_resultViews->setObjectName(QStringLiteral("cravingResultsPage"));

    m_loadingView = new QWidget(m_resultViews);
    auto* loading = new QVBoxLayout(m_loadingView);
    loading->addStretch(1);
    loading->addWidget(new ProgressRing(40, [](const AppColors& c) { return c.accent; }, m_loadingView), 0,
        Qt::AlignHCenter);
    loading->addStretch(1);
    m_resultViews->addWidget(m_loadingView);

    // The button leads back to the first step with the moods, categories and source still chosen,
    // so they can be changed rather than picked again.
    m_empty = new EmptyState(QStringLiteral(":/icons/search_off.svg"), l10n->cravingNothingFound(),
        l10n->cravingTryBroader(), l10n->cravingAdjustFilters(), [this] { goToStep(0); }, m_resultViews);
    m_empty->setObjectName(QStringLiteral("cravingEmpty"));
    // The icon is set only if the empty state has a button to carry it.
    if (m_empty->actionButton())
        m_empty->actionButton()->setIcon(AppIcons::icon(QStringLiteral(":/icons/tune.svg"), colors.onAccent));
    m_resultViews->addWidget(m_empty);

    // A failed library read: say so and offer the same search again.
    m_error = new EmptyState(QStringLiteral(":/icons/error_outlined.svg"), l10n->errorGeneric(), QString(),
        l10n->tryAgain(), [this] { fetchResults(); }, m_resultViews);
    m_error->setObjectName(QStringLiteral("cravingError"));
    m_resultViews->addWidget(m_error);

    m_shownView = new QWidget(m_resultViews);
    auto* column = new QVBoxLayout(m_shownView);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(4);
    auto* head = new QWidget(m_shownView);
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(16, 0, 16, 0);
    headRow->setSpacing(8);
    auto* chipScroll = new QScrollArea(head);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setWidgetResizable(true);
    chipScroll->setFixedHeight(34);
    chipScroll->viewport()->setAutoFillBackground(false);
    m_filterRow = new QWidget;
    m_filterRow->setAutoFillBackground(false);
    auto* chipRow = new QHBoxLayout(m_filterRow);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(6);
    // The stretch keeps the chips to the left and stays the row's last item; rebuildFilterChips
    // inserts in front of it.
    chipRow->addStretch(1);
    chipScroll->setWidget(m_filterRow);
    headRow->addWidget(chipScroll, 1);
    m_reshuffle = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/shuffle.svg"), colors.accent),
        l10n->cravingReshuffle(), head);
    m_reshuffle->setObjectName(QStringLiteral("cravingReshuffle"));
    m_reshuffle->setProperty("variant", QStringLiteral("text"));
    m_reshuffle->setCursor(Qt::PointingHandCursor);
    connect(m_reshuffle, &QPushButton::clicked, this, &CravingScreen::reshuffle);
    headRow->addWidget(m_reshuffle);
    m_count = cravingText(QString(), 14, QFont::Normal, CravingInk::Muted, head);
    m_count->setObjectName(QStringLiteral("cravingCount"));
    m_count->setContentsMargins(16, 0, 16, 4);
    auto* headColumn = new QWidget(m_shownView);
    // The list keeps 12 on either side of its column of at most 700; the extra 24 gives the head
    // the same outer width of 724, so the two line up.
    headColumn->setMaximumWidth(CravingResultList::kMaxWidth + 24);
    auto* headLines = new QVBoxLayout(headColumn);
    headLines->setContentsMargins(0, 0, 0, 0);
    headLines->setSpacing(4);
    headLines->addWidget(head);
    headLines->addWidget(m_count);
    // Centred over the cards, as wide as the page up to the cards' width.
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(headColumn, 1000);
    centred->addStretch(1);
    column->addLayout(centred);

    const QString apiBaseUrl = m_context.buildSettings().apiBaseUrl;
    // The list calls this whenever a place comes into view, which can be long after the search, so
    // everything that may have changed by then, such as the navigator and the expanded card, is
    // read inside.
    m_list = new CravingResultList(
        [this, apiBaseUrl](const CravingResult& result, QWidget* parent) {
            const std::optional<Navigator> navigator = Navigator::of(this);
            // A recipe of the user's own can be opened in any case; a community one only if the
            // router has a page for it. navigateToRecipe checks the same again at the press.
            const bool canOpen = result.isLocal || (navigator && navigator->hasPage(Route::CommunityRecipe));
            // Copied, because the toggle handler lives as long as the card and must not lean on
            // the reference passed in.
            const QString id = result.id;
            auto* card = new CravingResultCard(result, {RecipeImageServices::of(m_context), apiBaseUrl},
                {.toggle = [this, id] { toggleResult(id); },
                    .open = [this, result] { navigateToRecipe(result); },
                    .canOpen = canOpen},
                parent);
            // A card made late, or made again, takes its state from m_expandedId; toggleResult
            // reaches only cards that exist already.
            card->setExpanded(m_expandedId == id);
            return card;
        },
        m_shownView);
    column->addWidget(m_list, 1);
    m_resultViews->addWidget(m_shownView);
    return m_resultViews;
}

QString CravingScreen::moodLabel(const AppLocalizations& l10n, CravingMood mood)
{
    switch (mood) {
    case CravingMood::Sweet:
        return l10n.cravingMoodSweet();
    case CravingMood::Savory:
        return l10n.cravingMoodSavory();
    case CravingMood::Light:
        return l10n.cravingMoodLight();
    case CravingMood::Filling:
        return l10n.cravingMoodFilling();
    case CravingMood::Quick:
        return l10n.cravingMoodQuick();
    case CravingMood::Special:
        return l10n.cravingMoodSpecial();
    }
    // Reached only by a value outside the enumeration. There is no default case, so a compiler
    // that checks switches can point out a mood added later.
    return {};
}

// Turns an option's label key into text in the given language. A key that is not in the table
// comes back unchanged, so a new option shows its raw key until it is added here.
QString CravingScreen::categoryLabel(const AppLocalizations& l10n, const QString& labelKey)
{
    using Label = QString (AppLocalizations::*)() const;
    // Holds pointers to the catalogue's methods rather than texts: the table is built once, while
    // the text is read from the l10n passed with each call and so follows its language.
    static const QHash<QString, Label> labels = {
        {QStringLiteral("dessert_label"), &AppLocalizations::cravingCatDessert},
        {QStringLiteral("pastry"), &AppLocalizations::cravingCatPastry},
        {QStringLiteral("baked_goods"), &AppLocalizations::cravingCatBakedGoods},
        {QStringLiteral("breakfast_label"), &AppLocalizations::cravingCatBreakfast},
        {QStringLiteral("dinner"), &AppLocalizations::cravingCatDinner},
        {QStringLiteral("appetizer_label"), &AppLocalizations::cravingCatAppetizer},
        {QStringLiteral("soup_label"), &AppLocalizations::cravingCatSoup},
        {QStringLiteral("sauce_label"), &AppLocalizations::cravingCatSauce},
        {QStringLiteral("salad_label"), &AppLocalizations::cravingCatSalad},
        {QStringLiteral("snack_label"), &AppLocalizations::cravingCatSnack},
        {QStringLiteral("main_dish"), &AppLocalizations::cravingCatMainDish},
        {QStringLiteral("pasta_label"), &AppLocalizations::cravingCatPasta},
        {QStringLiteral("rice_label"), &AppLocalizations::cravingCatRice},
        {QStringLiteral("casserole_label"), &AppLocalizations::cravingCatCasserole},
        {QStringLiteral("under20"), &AppLocalizations::cravingCatUnder20},
        {QStringLiteral("under30"), &AppLocalizations::cravingCatUnder30},
        {QStringLiteral("five_ings"), &AppLocalizations::cravingCat5Ings},
        {QStringLiteral("impressive"), &AppLocalizations::cravingCatImpressive},
        {QStringLiteral("crowd_pleaser"), &AppLocalizations::cravingCatCrowdPleaser},
        {QStringLiteral("favorites_label"), &AppLocalizations::cravingCatFavorites},
    };
    const auto found = labels.constFind(labelKey);
    return found == labels.constEnd() ? labelKey : (l10n.*found.value())();
}

std::pair<QString, QString> CravingScreen::sourceLabels(const AppLocalizations& l10n, CravingSource source)
{
    switch (source) {
    case CravingSource::MyRecipes:
        return {l10n.cravingSourceMyRecipesTitle(), l10n.cravingSourceMyRecipesSubtitle()};
    case CravingSource::Community:
        return {l10n.cravingSourceCommunityTitle(), l10n.cravingSourceCommunitySubtitle()};
    case CravingSource::Both:
        return {l10n.cravingSourceBothTitle(), l10n.cravingSourceBothSubtitle()};
    }
    return {};
}

// The courses are searched before the categories, so an id present in both gives the course's
// name. An id known to neither is returned as it is.
QString CravingScreen::chosenCategoryName(const QString& id)
{
    if (const std::optional<Course> course = CourseData::getById(id))
        return course->name;
    if (const std::optional<CategoryData::Category> category = CategoryData::getById(id))
        return category->name;
    return id;
}

// The way from one step to another. The step is clamped to 0 to 3, which refreshFrame relies on
// when it uses m_step as an index into its four titles.
void CravingScreen::goToStep(int step)
{
    step = std::clamp(step, 0, 3);
    m_step = step;
    // The options depend on the moods, which may have changed since the chips were last made, so
    // they are made anew on each entry, whether from the moods or back from the sources.
    if (step == 1)
        rebuildCategoryChips();
    m_pager->slideTo(step);
    refreshFrame();
}

// Brings the title, the progress bar and the leading button in line with m_step, so it has to run
// after the step was set.
void CravingScreen::refreshFrame()
{
    const auto l10n = contextCatalogue(this);
    const QString titles[] = {l10n->cravingStep1Title(), l10n->cravingStep2Title(), l10n->cravingStep3Title(),
        l10n->cravingResultsTitle()};
    m_title->setText(titles[m_step]);
    m_progress->setVisible(m_step < 3);
    m_progress->setValue(m_step + 1);
    const bool first = m_step == 0;
    // The button is swapped only between the first step and the later ones; going from step 1 to 2
    // keeps the back arrow.
    if (m_leadingCloses == first)
        return;
    m_leadingCloses = first;
    auto* replacement = new ToolbarIconButton(first ? QStringLiteral(":/icons/close.svg")
                                                    : QStringLiteral(":/icons/arrow_back.svg"),
        first ? l10n->closeLabel() : l10n->backLabel(), [this] {
            if (m_step == 0)
                close();
            else
                goToStep(m_step - 1);
        }, {.boxSize = 40, .iconSize = 22}, m_leading->parentWidget());
    replacement->setObjectName(QStringLiteral("cravingLeading"));
    m_leading->parentWidget()->layout()->replaceWidget(m_leading, replacement);
    // Hidden at once, as it would otherwise stay on screen beside its replacement until the event
    // loop deletes it.
    m_leading->hide();
    // Not deleted here and now: the press being handled may be this button's own, with its handler
    // still running further up the call stack.
    m_leading->deleteLater();
    m_leading = replacement;
}

// The colours are written into the style sheet as fixed values, so event() calls this again when
// the theme changes.
void CravingScreen::colourProgress()
{
    const AppColors colors = appColors(this);
    m_progress->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 0; }"
                                             " QProgressBar::chunk { background: %2; }")
                                  .arg(cravingCss(colors.border), cravingCss(colors.accent)));
}

// On a theme change the colours fixed in style sheets are written again. The event is still passed
// on to QWidget.
bool CravingScreen::event(QEvent* event)
{
    if (event->type() == ThemeApplier::themeChangeEventType()) {
        colourProgress();
        for (QLabel* label : findChildren<QLabel*>()) {
            // findChildren goes through the whole tree, so it also meets labels belonging to other
            // widgets; those without the property are left alone.
            const QVariant ink = label->property(kInkProperty);
            if (ink.isValid())
                colourText(label, CravingInk(ink.toInt()));
        }
        // The cards are made again in the new colours.
        if (m_list && results() == Results::Shown)
            m_list->setResults(m_shownPage);
    }
    return QWidget::event(event);
}

// Shows a hint, muted and in normal weight, or with `counted` a number of choices, in the accent
// colour and bolder. The text decides whether anything happens: going from one choice to two
// changes it and fades the line in, while a refresh with the same two choices leaves the label
// untouched.
void CravingScreen::setStatus(QLabel* label, const QString& text, bool counted)
{
    if (label->text() == text)
        return;
    label->setText(text);
    QFont font = label->font();
    font.setWeight(counted ? QFont::DemiBold : QFont::Normal);
    label->setFont(font);
    colourText(label, counted ? CravingInk::Accent : CravingInk::Muted);
    // The line fades in anew whenever the count changes.
    auto* fade = new QGraphicsOpacityEffect(label);
    // Setting an effect deletes the one before it, and that fade's animation with it as its child.
    // When choices follow each other quickly, only the newest fade is left running.
    label->setGraphicsEffect(fade);
    auto* animation = new QPropertyAnimation(fade, "opacity", fade);
    animation->setDuration(kStatusFadeMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    QPointer<QLabel> target = label;
    connect(animation, &QPropertyAnimation::finished, label, [target] {
        if (target)
            target->setGraphicsEffect(nullptr);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Draws the tiles and the status line from m_moods; called after every change to that list.
void CravingScreen::refreshMoods()
{
    const auto l10n = contextCatalogue(this);
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setSelected(m_moods.contains(kCravingMoods[i]));
    setStatus(m_moodStatus, m_moods.isEmpty() ? l10n->cravingMoodHint() : l10n->cravingCountSelected(int(m_moods.size())),
        !m_moods.isEmpty());
}

void CravingScreen::toggleMood(CravingMood mood)
{
    // removeOne returns false if the mood was not in the list, and only then is it added. So a
    // mood is in the list at most once, and the list keeps the order of the presses, which the
    // filter chips on the results step follow.
    if (!m_moods.removeOne(mood))
        m_moods.append(mood);
    refreshMoods();
}

// Makes the chips for the current moods. The chosen ids are kept apart from the chips, so
// refreshCategories at the end can mark a choice again on the new chips.
void CravingScreen::rebuildCategoryChips()
{
    const auto l10n = contextCatalogue(this);
    m_chipFlow->clear();
    // Emptied together with the layout, so that refreshCategories does not touch chips of the
    // earlier moods.
    m_chips.clear();
    QWidget* host = m_chipFlow->parentWidget();
    for (const CravingCategoryOption& option : getCategoryOptionsForMoods(m_moods)) {
        const QString id = option.id;
        auto* chip = new CravingCategoryChip(id, option.emoji, categoryLabel(*l10n, option.labelKey),
            [this, id] { toggleCategory(id); }, host);
        chip->setObjectName(QStringLiteral("cravingChip_") + id);
        m_chipFlow->addWidget(chip);
        m_chips.append(chip);
    }
    refreshCategories();
}

void CravingScreen::refreshCategories()
{
    const auto l10n = contextCatalogue(this);
    for (CravingCategoryChip* chip : m_chips) {
        chip->setSelected(m_categoryIds.contains(chip->id()));
        // Together with invalidate() below this makes the flow measure and place the chips again,
        // in case selecting one changes its size.
        chip->updateGeometry();
    }
    m_chipFlow->invalidate();
    setStatus(m_categoryStatus,
        m_categoryIds.isEmpty() ? l10n->cravingCategoryNarrowHint() : l10n->cravingCountSelected(int(m_categoryIds.size())),
        !m_categoryIds.isEmpty());
}

void CravingScreen::toggleCategory(const QString& id)
{
    // The same toggle as for the moods: an id is taken out if present and appended if not, so
    // there are no duplicates.
    if (!m_categoryIds.removeOne(id))
        m_categoryIds.append(id);
    refreshCategories();
}

// Only one source can be chosen, and pressing it again keeps it chosen, unlike moods and
// categories, which a second press takes back.
void CravingScreen::chooseSource(CravingSource source)
{
    m_source = source;
    refreshSources();
}

void CravingScreen::refreshSources()
{
    // m_source is optional; while it is empty it equals no source, so no card is marked and the
    // search button stays disabled.
    for (int i = 0; i < m_sourceCards.size(); ++i)
        m_sourceCards[i]->setSelected(m_source == kCravingSources[i]);
    m_bars[2]->setPrimaryEnabled(m_source.has_value());
}

// The order of the checks matters. While a new search runs, the page of the one before is still in
// m_shownPage, so loading has to win over it; a failure is told apart from an empty answer only by
// m_failed.
CravingScreen::Results CravingScreen::results() const
{
    if (m_loading)
        return Results::Loading;
    if (m_failed)
        return Results::Failed;
    return m_shownPage.isEmpty() ? Results::Empty : Results::Shown;
}

void CravingScreen::refreshResults()
{
    switch (results()) {
    case Results::Loading:
        m_resultViews->setCurrentWidget(m_loadingView);
        return;
    case Results::Failed:
        m_resultViews->setCurrentWidget(m_error);
        return;
    case Results::Empty:
        m_resultViews->setCurrentWidget(m_empty);
        return;
    case Results::Shown:
        break;
    }
    const auto l10n = contextCatalogue(this);
    // Counts everything found, not only the page in view: with 23 results it says 23 on each page.
    m_count->setText(l10n->cravingFoundRecipes(int(m_allResults.size())));
    rebuildFilterChips();
    m_resultViews->setCurrentWidget(m_shownView);
}

// Makes the chips that sum up the search: the moods, then the categories, each in the order they
// were chosen, then the source.
void CravingScreen::rebuildFilterChips()
{
    const auto l10n = contextCatalogue(this);
    // Deleting a chip also takes it out of the row's layout, so only the stretch is left before
    // the new ones go in.
    qDeleteAll(m_filterChips);
    m_filterChips.clear();
    QStringList texts;
    for (const CravingMood mood : m_moods)
        texts << moodLabel(*l10n, mood);
    for (const QString& id : m_categoryIds)
        texts << chosenCategoryName(id);
    if (m_source) {
        const QString title = sourceLabels(*l10n, *m_source).first;
        // Only the title's first word, to keep the chip short: "One Two" gives "One", and a title
        // without a space is kept whole.
        texts << title.section(QLatin1Char(' '), 0, 0);
    }
    auto* row = static_cast<QHBoxLayout*>(m_filterRow->layout());
    for (const QString& text : texts) {
        auto* chip = new CravingFilterChip(text, m_filterRow);
        // The stretch is the last item. With two chips in place the count is 3, so the third goes
        // in at 2, behind them and before the stretch.
        row->insertWidget(row->count() - 1, chip);
        m_filterChips.append(chip);
    }
}

// Starts a search with the current choices, also for the try again button. The loading state is
// set before runSearch, which starts running at once: if it got its answer without having to wait,
// finishSearch would already have cleared m_loading by the time the call returns.
void CravingScreen::fetchResults()
{
    m_loading = true;
    m_failed = false;
    refreshResults();
    const QSet<QString> categories(m_categoryIds.begin(), m_categoryIds.end());
    // Each search gets its own number, which finishSearch compares with the newest, and its own
    // seed, so the same choices can be searched again with other random draws. The returned task
    // is not awaited; the coroutine runs on by itself.
    runSearch(QPointer<CravingScreen>(this), ++m_generation, m_context, m_moods, categories,
        m_source.value_or(CravingSource::Both), m_random.generate());
}

// Works on its own copies and reaches the screen only through the guarded pointer, as the wizard
// may be deleted while the search waits. The context is the exception: it is held by reference and
// must outlive the search.
QCoro::Task<> CravingScreen::runSearch(QPointer<CravingScreen> self, quint64 generation, AppContext& context,
    QList<CravingMood> moods, QSet<QString> categoryIds, CravingSource source, quint32 seed)
{
    CravingService service(context.database().database(), &context.community(), QRandomGenerator(seed));
    // Stays empty if the search throws, which finishSearch takes as a failure; a search that
    // worked but found nothing gives an empty list instead.
    std::optional<QList<CravingResult>> found;
    try {
        found = co_await service.findRecipes(std::move(moods), std::move(categoryIds), source);
    } catch (...) {
        error_report::log(u"Craving", u"Search failed", std::current_exception());
    }
    // An answer for a closed wizard, or for an earlier press, is dropped.
    if (self)
        self->finishSearch(generation, std::move(found));
}

void CravingScreen::finishSearch(quint64 generation, std::optional<QList<CravingResult>> results)
{
    // If a second search starts while the first still runs, m_generation is 2 when answer 1
    // arrives, so it is dropped without a signal and the loading view stays up for answer 2.
    // close() raises the number for the same effect.
    if (generation != m_generation)
        return;
    m_loading = false;
    if (!results) {
        m_failed = true;
        // The earlier results go too, so nothing of the last good search is left to page through.
        m_allResults.clear();
        m_shownPage.clear();
        m_cursor = 0;
        refreshResults();
        emit searchEnded();
        return;
    }
    showResults(std::move(*results));
    emit searchEnded();
}

// The page is taken before refreshResults, which decides between the empty view and the cards by
// looking at it. The entry starts last, because setResults inside takeNextPage stops and resets
// it. The list is still hidden behind the loading view when it gets the page, so its cards are
// made once the switch of views shows it.
void CravingScreen::showResults(QList<CravingResult> results)
{
    m_loading = false;
    m_failed = false;
    m_allResults = std::move(results);
    m_cursor = 0;
    takeNextPage();
    refreshResults();
    triggerStaggerIn();
}

// Moves the window over m_allResults on by one page. With 23 results and pages of ten it gives 0
// to 9, 10 to 19 and then 20 to 22, leaving the cursor at 23; for an empty list it gives an empty
// page.
void CravingScreen::takeNextPage()
{
    const int end = std::min(int(m_allResults.size()), m_cursor + kPageSize);
    m_shownPage = m_allResults.mid(m_cursor, end - m_cursor);
    m_cursor = end;
    // Reset before the list gets the page, since cards made during setResults read it to decide
    // whether to start expanded.
    m_expandedId.reset();
    m_list->setResults(m_shownPage);
}

void CravingScreen::reshuffle()
{
    // Results not seen yet come first, in the order found. Only when the last page has been shown
    // is the whole list shuffled and started over: with 23 results and pages of ten, the first two
    // presses show the rest and the third shuffles.
    if (m_cursor >= m_allResults.size()) {
        std::shuffle(m_allResults.begin(), m_allResults.end(), m_random);
        m_cursor = 0;
    }
    takeNextPage();
    refreshResults();
    triggerStaggerIn();
}

void CravingScreen::triggerStaggerIn()
{
    m_list->startEntry();
}

// At most one card is expanded. With A open, a press on B closes A and opens B, and a second press
// on B leaves none open.
void CravingScreen::toggleResult(const QString& id)
{
    const std::optional<QString> previous = m_expandedId;
    m_expandedId = previous == id ? std::nullopt : std::optional<QString>(id);
    for (int i = 0; i < m_list->count(); ++i) {
        // Null for a place whose card is not made yet; it gets the right state when it is made.
        if (CravingResultCard* card = m_list->card(i))
            card->setExpanded(m_expandedId == card->result().id);
    }
}

// Opens a recipe of the user's own by its id. A community recipe travels along with the route,
// made from the feed record. If the navigator, the page, the cookbook id or the record is missing,
// the press does nothing.
void CravingScreen::navigateToRecipe(const CravingResult& result)
{
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (!navigator || !navigator->router)
        return;
    if (result.isLocal) {
        navigator->router->push(routeLocation(Route::Recipe, {result.id}));
        return;
    }
    if (!navigator->hasPage(Route::CommunityRecipe) || !result.communityCookbookId || !result.communityRecipe)
        return;
    navigator->router->push(routeLocation(Route::CommunityRecipe, {*result.communityCookbookId, QStringLiteral("0")}),
        QVariant::fromValue(communityRecipeOf(*result.communityRecipe)));
}

CravingMoodTile* CravingScreen::moodTile(CravingMood mood) const
{
    for (int i = 0; i < m_tiles.size(); ++i)
        if (kCravingMoods[i] == mood)
            return m_tiles[i];
    return nullptr;
}

CravingSourceCard* CravingScreen::sourceCard(CravingSource source) const
{
    for (int i = 0; i < m_sourceCards.size(); ++i)
        if (kCravingSources[i] == source)
            return m_sourceCards[i];
    return nullptr;
}

// If no closer was set, the screen stays up and only a running search is given up.
void CravingScreen::close()
{
    // A search still running finds the wizard gone and drops its answer.
    ++m_generation;
    if (m_closer)
        m_closer();
}

void showCravingScreen(AppContext& context, AppRouter& router)
{
    // The key is known only once pushPage returns, but the closer is made while it runs. Sharing
    // the number lets the closer read the real key when the wizard is closed. The context and the
    // router are captured by reference and must outlive the page.
    auto key = std::make_shared<quint64>(0);
    *key = router.pushPage([&context, &router, key](QWidget* parent) -> QWidget* {
        auto* screen = new CravingScreen(context, QRandomGenerator::securelySeeded(), parent);
        screen->setCloser([&router, key] { router.closePage(*key); });
        return screen;
    });
}

} // namespace quillmere

#include "moc_craving_screen.cpp"
