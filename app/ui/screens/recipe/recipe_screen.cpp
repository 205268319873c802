/*
 * Loads one recipe and shows it as a page, with a loading and an error page beside it in a stack.
 * Loaded content, scale, unit mode and tab are the state; rebuild() throws the page's widgets away
 * and makes them again from it, while a tab switch and new nutrition inputs change the live
 * widgets. The header and the tab strip float over the scroll viewport: spacers in the body hold
 * their room and placeOverlays() moves them with the offset. Asynchronous work holds the screen
 * through a QPointer, as the page may close meanwhile.
 */
#include "ui/screens/recipe/recipe_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "providers/observable.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/collab/collab_service.h"
#include "services/print/recipe_print_service.h"
#include "theme/theme_context.h"
#include "ui/platform_plugins/recipe_print_job.h"
#include "ui/screens/cooking/launch_cooking_mode.h"
#include "ui/screens/nutrition/nutrition_calculation_sheet.h"
#include "ui/screens/recipe/cook_bar.h"
#include "ui/screens/recipe/ingredients_view.h"
#include "ui/screens/recipe/instructions_view.h"
#include "ui/screens/recipe/recipe_actions_menu.h"
#include "ui/screens/recipe/recipe_header.h"
#include "ui/screens/recipe/recipe_info_block.h"
#include "ui/screens/recipe/recipe_screen_metrics.h"
#include "ui/screens/recipe/scale_sheet.h"
#include "ui/screens/shopping/shopping_list_generator_launch.h"
#include "ui/widgets/add_to_meal_plan_dialogue/add_to_meal_plan_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/recipe_share_sheet/recipe_share_sheet.h"
#include "ui/widgets/nutrition/nutrition_widget.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/touch_segment_button.h"
#include "ui/widgets/touch_segmented.h"
#include "utils/diagnostics.h"
#include "utils/responsive.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace quillmere {

namespace {

constexpr int kSideMargin = 20;
// Height of both the floating strip and the spacer under it, and part of the sum in sizeTabPage().
// The three must agree, or rows show beside the strip or stay hidden under it.
constexpr int kTabStripHeight = 56;
constexpr int kColumnGap = 24;

// A strip in the page colour: the tab bar's ground, so rows pass under it unseen.
class PageGround final : public QWidget {
public:
    explicit PageGround(QWidget* parent) : QWidget(parent) { setAutoFillBackground(false); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), appColors(this).canvas);
    }
};

// A widget holding a part of the body in its layout. Qt's own hint asks the layout for the
// height at the hint's width, a width the part never gets, which lays every list out once more
// for nothing; this hint takes the height at the width the holder has.
class BodyPart final : public QWidget {
public:
    explicit BodyPart(QWidget* parent = nullptr) : QWidget(parent) {}

    // Needs a layout to be set before the first call. Until the holder has been given a size its
    // width means nothing, so the layout's plain hint is used.
    QSize sizeHint() const override
    {
        const QSize hint = layout()->sizeHint();
        if (!testAttribute(Qt::WA_Resized) || !layout()->hasHeightForWidth())
            return hint;
        return {hint.width(), layout()->totalHeightForWidth(width())};
    }
};

// Centres a child at most maxWidth wide with the page's side margins.
QWidget* centred(QWidget* child, double maxWidth, QWidget* parent)
{
    auto* holder = new BodyPart(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    // The child has the only stretch factor, so it grows first; what its maximum leaves over goes
    // to the two sides. A holder of 1000 has 960 inside its margins, and a child limited to 600
    // leaves 180 on each side.
    row->addStretch(0);
    child->setParent(holder);
    child->setMaximumWidth(int(maxWidth));
    row->addWidget(child, 1);
    row->addStretch(0);
    return holder;
}

} // namespace

// Sets up the three pages and the watchers first and starts the load last, so a result finds
// everything it touches in place. The recipe page stays an empty shell until applyLoad() calls
// rebuild().
RecipeScreen::RecipeScreen(AppContext& context, QString recipeId, Options options, QWidget* parent)
    : QWidget(parent), m_context(context), m_recipeId(std::move(recipeId)), m_options(std::move(options))
{
    setObjectName(QStringLiteral("recipeScreen"));
    // The setting gives only the starting unit mode. From then on setConversion() decides, and a
    // later settings change does not reset the reader's choice.
    m_conversion = context.settings().value().measurementSystem == MeasurementSystem::metric ? UnitConversion::toMetric
                                                                                            : UnitConversion::toImperial;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack);

    m_loadingPage = new QWidget(m_stack);
    auto* loading = new QVBoxLayout(m_loadingPage);
    loading->setContentsMargins(0, 0, 0, 0);
    // Leaves the height of a collapsed header free, so the ring is centred in the space below it.
    loading->addSpacing(int(RecipeScreenMetrics::kCollapsedHeight));
    loading->addStretch(1);
    loading->addWidget(new ProgressRing(32, [](const AppColors& c) { return c.accent; }, m_loadingPage), 0, Qt::AlignCenter);
    loading->addStretch(1);
    m_stack->addWidget(m_loadingPage);

    m_errorPage = new QWidget(m_stack);
    auto* error = new QVBoxLayout(m_errorPage);
    error->addStretch(1);
    m_errorText = new QLabel(m_errorPage);
    m_errorText->setObjectName(QStringLiteral("recipeLoadError"));
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    error->addWidget(m_errorText);
    m_retry = new QPushButton(m_errorPage);
    error->addWidget(m_retry, 0, Qt::AlignCenter);
    error->addStretch(1);
    m_stack->addWidget(m_errorPage);
    // Leaving the error page first also makes shown() report loading while the new attempt runs.
    connect(m_retry, &QPushButton::clicked, this, [this] {
        m_stack->setCurrentWidget(m_loadingPage);
        reload();
    });

    m_page = new QWidget(m_stack);
    m_pageLayout = new QVBoxLayout(m_page);
    m_pageLayout->setContentsMargins(0, 0, 0, 0);
    m_pageLayout->setSpacing(0);
    m_stack->addWidget(m_page);
    m_stack->setCurrentWidget(m_loadingPage);

    // Read-only follows the collaboration permissions; the header is rebuilt on each change.
    connect(&context.collab(), &CollabService::revisionChanged, this, [this] {
        // Before the first load there is nothing to rebuild; applyLoad() then builds the page with
        // the permissions of that moment.
        if (m_content)
            rebuild();
    });
    // Fresh settings go to the nutrition panel in place, which spares a rebuild of the page.
    watch(context.settings().state(), this, [this](const AppSettings&) { updateNutritionInputs(); });
    // Read now so the copy and move sheets find the list loaded.
    static_cast<void>(context.cookbooks().cookbooks().value());

    reload();
    markAsViewed(context, m_recipeId);
}

RecipeScreen::~RecipeScreen() = default;

// The error page is asked for first, since after a failed first load there is no content either
// and the second test would call that loading.
RecipeScreen::Shown RecipeScreen::shown() const
{
    if (m_stack->currentWidget() == m_errorPage)
        return Shown::error;
    return m_loading || !m_content ? Shown::loading : Shown::recipe;
}

// False while nothing is loaded. Otherwise only a recipe in a collaboration cookbook that the user
// may not edit is read-only.
bool RecipeScreen::isReadOnly() const
{
    if (!m_content)
        return false;
    const QString& cookbook = m_content->recipe.cookbookId;
    return m_context.collab().isCollabCookbook(cookbook) && !m_context.collab().canEditCookbook(cookbook);
}

// Loads may overlap: a new one does not cancel an earlier one, and each result is applied when it
// arrives. The counters record starts here and results in applyLoad().
void RecipeScreen::reload()
{
    ++m_loadsStarted;
    load(QPointer<RecipeScreen>(this));
}

QCoro::Task<void> RecipeScreen::load(QPointer<RecipeScreen> self)
{
    auto task = loadRecipeScreenContent(self->m_context.database().recipeDao(), self->m_recipeId);
    RecipeScreenLoad result = co_await task;
    // The screen can be destroyed during the await, so nothing of it may be touched before this
    // check.
    if (self)
        self->applyLoad(std::move(result));
}

// Takes the context and a copy of the id instead of the screen, so the write goes on when the page
// closes at once. A failure is only logged, as nothing on the page depends on it.
QCoro::Task<void> RecipeScreen::markAsViewed(AppContext& context, QString recipeId)
{
    try {
        auto task = context.database().recipeDao().updateLastViewed(recipeId);
        co_await task;
    } catch (...) {
        error_report::log(u"RecipeScreen", u"Could not mark the recipe as viewed", std::current_exception());
    }
}

// A loaded result replaces the content and rebuilds the page, a missing recipe closes it, and a
// failure depends on whether there is something to keep on screen.
void RecipeScreen::applyLoad(RecipeScreenLoad result)
{
    ++m_loadsFinished;
    const auto l10n = contextCatalogue(this);
    switch (result.status) {
    case RecipeScreenLoad::Status::loaded:
        m_content = std::move(result.content);
        m_loading = false;
        m_failed = false;
        rebuild();
        return;
    case RecipeScreenLoad::Status::missing:
        leave();
        return;
    case RecipeScreenLoad::Status::failed:
        logLine(u"RecipeScreen", QStringLiteral("Loading the recipe failed: %1").arg(result.error));
        if (m_content) {
            // A reload that fails keeps what is on screen.
            AppSnackbar::error(this, l10n->errorGeneric());
            return;
        }
        // Reached only when no load has succeeded yet, so there is no page to fall back on.
        m_failed = true;
        m_errorText->setText(l10n->errorGeneric());
        m_retry->setText(l10n->actionRetry());
        m_stack->setCurrentWidget(m_errorPage);
        return;
    }
}

// Both the actions menu and a load that finds no recipe end up here. m_leaving makes the second
// call do nothing, so the router is not sent back twice for one page.
void RecipeScreen::leave()
{
    if (m_leaving)
        return;
    if (m_options.embedded) {
        if (m_options.onClose) {
            // Set before the callback, which may lead back into this method or close the screen.
            m_leaving = true;
            m_options.onClose();
        }
        return;
    }
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (!navigator || !navigator->router)
        return;
    // Only this page goes: another page pushed over it meanwhile stays.
    if (navigator->router->currentLocation() != routeLocation(Route::Recipe, {m_recipeId}))
        return;
    m_leaving = true;
    // When there is nothing to go back to, the router goes to the initial location, so the page of
    // a missing recipe does not stay open.
    if (!navigator->router->back())
        navigator->router->go(QString::fromLatin1(kInitialLocation));
}

// The header's back action. Unlike leave() it sets no flag and has no fallback location. An
// embedded screen without onClose falls through to the router.
void RecipeScreen::goBack()
{
    if (m_options.embedded && m_options.onClose) {
        m_options.onClose();
        return;
    }
    if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
        navigator->router->back();
}

// Asks for the window's width, not the screen's: an embedded screen may be much narrower than its
// window, and its form has to match the rest of the window.
bool RecipeScreen::expandedSidebar() const
{
    const QWidget* win = window();
    return Responsive::useExpandedSidebar(ResponsiveContext{double(win ? win->width() : width()), 0, std::nullopt});
}

// Collects what decides which widgets the page is made of. rebuild() stores it and resizeEvent()
// compares against it, so anything new that changes the page's structure with the size belongs in
// here.
RecipeScreen::LayoutKey RecipeScreen::layoutKey() const
{
    LayoutKey key;
    key.expandedSidebar = expandedSidebar();
    key.twoColumns = RecipeScreenMetrics::usesTwoColumns(width(), key.expandedSidebar);
    key.embedded = m_options.embedded;
    // Left at its default for the desktop header; rebuild() and buildBody() read a value above 0
    // as the touch form. Whole pixels keep tiny differences from counting as a new layout.
    if (RecipeScreenMetrics::usesTouchHeader(key.expandedSidebar, key.embedded))
        key.touchHeight = int(RecipeScreenMetrics::touchExpandedHeight(width()));
    return key;
}

void RecipeScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_content)
        return;
    // Most widgets adapt to a new width by themselves. Only a different key, such as a switch
    // between tabs and two columns or another touch header height, costs a rebuild.
    if (m_builtFor != layoutKey()) {
        rebuild();
        return;
    }
    fitTabPage();
    placeOverlays();
}

// The order matters: remember the offset, drop the old widgets, let the new scroll area take its
// size, build and size the body, hand it over, settle it, and only then restore the offset. Safe
// to call at any time with content loaded; without content it does nothing.
void RecipeScreen::rebuild()
{
    if (!m_content)
        return;
    const int offset = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
    const LayoutKey key = layoutKey();
    m_builtFor = key;
    m_layout = key.twoColumns ? Layout::twoColumns : Layout::tabs;

    // Everything is made again from the state; the old parts go with their page.
    while (QLayoutItem* item = m_pageLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deleted later and not here, because the call may come from a callback of one of
            // these very widgets, such as the cook bar's scale control. Hidden now so the old page
            // is not seen until then.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Resize events arrive while the new page is half built, and the handlers tell by these null
    // pointers that there is nothing to place yet. The header and tab strip are children of the
    // old viewport and go with it.
    m_scroll = nullptr;
    m_header = nullptr;
    m_info = nullptr;
    m_cookBar = nullptr;
    m_tabStrip = nullptr;
    m_tabBar = nullptr;
    m_ingredients = nullptr;
    m_instructions = nullptr;
    m_nutrition = nullptr;
    m_tabSpacer = nullptr;
    m_tabPages = nullptr;
    m_tabWrappers = {nullptr, nullptr};

    m_scroll = new QScrollArea(m_page);
    m_scroll->setObjectName(QStringLiteral("recipeScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so the viewport keeps one width however tall the body is. A bar that came and
    // went would change the width and lay the lists out again.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lets eventFilter() refit the page when the viewport alone changes size.
    m_scroll->viewport()->installEventFilter(this);
    m_pageLayout->addWidget(m_scroll, 1);

    const RecipeScreenContent& content = *m_content;
    const double expanded = key.touchHeight > 0 ? key.touchHeight : RecipeScreenMetrics::desktopExpandedHeight(key.expandedSidebar);
    const bool touch = key.touchHeight > 0;
    const bool readOnly = isReadOnly();
    // A child of the viewport, not of the body, so it stays in place while the body scrolls
    // beneath it. No layout manages it; placeOverlays() sets its geometry.
    m_header = new RecipeHeader(m_context, content.recipe, touch ? RecipeHeader::Form::touch : RecipeHeader::Form::desktop,
        expanded, key.embedded, readOnly,
        {[this] { goBack(); }, [this] { navigateToEdit(); }, [this](QWidget* anchor) { openMenu(anchor); }},
        m_scroll->viewport());
    m_header->show();

    if (RecipeScreenMetrics::showsCookBar(key.expandedSidebar, key.embedded)) {
        // Sits below the scroll area in the page's layout and takes height from the viewport, so
        // it has to be added before the layout is activated and the viewport measured.
        m_cookBar = new CookBar(content.recipe.servings, m_scale,
            {[this](double scale) { setScale(scale); }, [this] { openScaleSheet(); }, [this] { cook(); }},
            m_context.haptics(), m_page);
        m_pageLayout->addWidget(m_cookBar);
    }
    m_stack->setCurrentWidget(m_page);
    // The scroll area takes its size before it gets the body: given the body at its first
    // default size, it lays every list out at a width it never shows, shaping all the text twice.
    m_pageLayout->activate();
    m_body = buildBody(key);
    // The tab page gets its least height before the scroll area first measures the body: set
    // after, it makes the scroll area measure the whole body again.
    sizeTabPage();
    // Gives the body its real width before the scroll area asks for its size: BodyPart::sizeHint()
    // then measures the height at that width.
    m_body->resize(m_scroll->viewport()->width(), m_body->height());
    m_scroll->setWidget(m_body);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeOverlays(); });
    settleBody();
    // The new body may be shorter: an offset of 900 with a new maximum of 600 becomes 600.
    m_scroll->verticalScrollBar()->setValue(std::min(offset, m_scroll->verticalScrollBar()->maximum()));
    // Called directly because setValue() sends no signal when the value stays the same, as with an
    // offset of 0.
    placeOverlays();
}

// Needs m_scroll to exist, since the tab strip becomes a child of its viewport. The body is
// returned without a parent; QScrollArea::setWidget() takes ownership of it.
QWidget* RecipeScreen::buildBody(const LayoutKey& key)
{
    const RecipeScreenContent& content = *m_content;
    auto* body = new BodyPart();
    body->setObjectName(QStringLiteral("recipeBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    // Has to give the same height as in rebuild(), where the header gets it: a smaller spacer
    // would leave the top of the info block under the header.
    const double expanded = key.touchHeight > 0 ? key.touchHeight : RecipeScreenMetrics::desktopExpandedHeight(key.expandedSidebar);
    m_headerSpacer = new QWidget(body);
    m_headerSpacer->setFixedHeight(int(expanded));
    column->addWidget(m_headerSpacer);

    RecipeInfoBlock::Inputs inputs{content.recipe, content.ingredients, m_scale, m_conversion, key.expandedSidebar,
        content.hasMetaInfo(), content.tags};
    m_info = new RecipeInfoBlock(m_context, std::move(inputs),
        {[this] { toggleFavorite(); }, [this] { openScaleSheet(); },
            [this](UnitConversion mode) { setConversion(mode); }, [this] { showAddToMealPlanSheet(); },
            [this] { openShoppingListWizard(); }, [this] { openShareSheet(); }},
        body);
    const double maxWidth = key.twoColumns ? RecipeScreenMetrics::kTwoColumnMaxWidth : RecipeScreenMetrics::kInfoMaxWidth;
    column->addWidget(centred(m_info, maxWidth, body));

    if (key.twoColumns) {
        column->addSpacing(16);
        auto* row = new BodyPart(body);
        auto* columns = new QHBoxLayout(row);
        columns->setContentsMargins(0, 0, 0, 0);
        columns->setSpacing(kColumnGap);
        // The 40 to 60 split applies to what the gap leaves: a row of 1000 has 976, so about 390
        // and 586. Top alignment keeps the shorter column at its own height.
        columns->addWidget(buildIngredientsColumn(true), 40, Qt::AlignTop);
        columns->addWidget(buildInstructionsColumn(true), 60, Qt::AlignTop);
        column->addWidget(centred(row, RecipeScreenMetrics::kTwoColumnMaxWidth, body));
        column->addStretch(1);
        return body;
    }

    // Besides holding the strip's room, its y tells pinOffset() and placeOverlays() where the
    // strip belongs in the scrolled body.
    m_tabSpacer = new QWidget(body);
    m_tabSpacer->setFixedHeight(kTabStripHeight);
    column->addWidget(m_tabSpacer);
    m_tabPages = new BodyPart(body);
    auto* pages = new QVBoxLayout(m_tabPages);
    pages->setContentsMargins(0, 8, 0, 0);
    pages->setSpacing(0);
    QWidget* ingredients = buildIngredientsColumn(false);
    QWidget* instructions = buildInstructionsColumn(false);
    // Tab pages pad and centre themselves.
    ingredients->setParent(m_tabPages);
    instructions->setParent(m_tabPages);
    m_tabWrappers[0] = ingredients;
    m_tabWrappers[1] = instructions;
    pages->addWidget(m_tabWrappers[0]);
    pages->addWidget(m_tabWrappers[1]);
    // The page can be taller than a short tab because of its minimum height; the stretch takes the
    // rest and keeps the rows at the top.
    pages->addStretch(1);
    // Only the current tab is in the layout, so the page is as long as that tab.
    m_tabWrappers[0]->setVisible(m_tab == Tab::ingredients);
    m_tabWrappers[1]->setVisible(m_tab == Tab::instructions);
    column->addWidget(m_tabPages, 1);

    const auto l10n = contextCatalogue(this);
    m_tabStrip = new PageGround(m_scroll->viewport());
    m_tabStrip->setObjectName(QStringLiteral("recipeTabStrip"));
    auto* strip = new QHBoxLayout(m_tabStrip);
    // The segmented track is its 36 px segments plus an inset on each side; centred in the strip so
    // the selected segment is not cut at the bottom.
    const int trackHeight = TouchSegmentButton::kHeight + 2 * TouchSegmentedBase::kTrackInset;
    const int stripPad = std::max(0, (kTabStripHeight - trackHeight) / 2);
    strip->setContentsMargins(kSideMargin, stripPad, kSideMargin, stripPad);
    // The ids 0 and 1 must equal the values of Tab: they are cast to and from it, and the same
    // numbers index m_tabWrappers and m_innerOffsets.
    auto* tabs = new TouchSegmented<int>({{0, l10n->ingredientsTitle(), {}}, {1, l10n->instructionsTitle(), {}}},
        int(m_tab), [this](const int& tab) { setCurrentTab(Tab(tab)); }, true, m_tabStrip);
    tabs->setMaximumWidth(int(RecipeScreenMetrics::kInfoMaxWidth));
    strip->addWidget(tabs);
    m_tabBar = tabs;
    m_tabStrip->show();
    return body;
}

RecipeWithChildren RecipeScreen::viewRecipe() const
{
    const RecipeScreenContent& content = *m_content;
    return RecipeWithChildren{content.recipe, content.ingredients, content.steps, {}, content.links};
}

// The face follows the window's width, while `column` says whether the view stands in the
// two-column row or is a tab page of its own. The view is made without a parent and gets one from
// the caller.
QWidget* RecipeScreen::buildIngredientsColumn(bool column)
{
    const QWidget* win = window();
    IngredientsViewInputs inputs{viewRecipe(), m_scale, m_conversion, recipeViewFaceFor(win ? win->width() : width()),
        column, m_context.recipeFontScale().value()};
    auto* view = new IngredientsView(m_context, std::move(inputs));
    view->setObjectName(QStringLiteral("ingredientsView"));
    // Nutrition belongs to the ingredients view, so in the tab layout it is shown and hidden
    // together with that tab.
    view->setTrailingSection(buildNutritionSection());
    connect(view, &IngredientsView::addToShoppingListRequested, this, &RecipeScreen::openShoppingListWizard);
    // The navigator is looked up at the click; where there is none the link does nothing.
    connect(view, &IngredientsView::linkedRecipeRequested, this, [this](const QString&, const QString& location) {
        if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
            navigator->router->push(location);
    });
    m_ingredients = view;
    return view;
}

QWidget* RecipeScreen::buildInstructionsColumn(bool column)
{
    const QWidget* win = window();
    InstructionsViewInputs inputs{viewRecipe(), m_scale, recipeViewFaceFor(win ? win->width() : width()), column,
        m_context.recipeFontScale().value()};
    auto* view = new InstructionsView(m_context, std::move(inputs));
    view->setObjectName(QStringLiteral("instructionsView"));
    m_instructions = view;
    return view;
}

// Made anew with each ingredients view. m_nutrition keeps the panel within reach so that later
// settings or a new calculation can update it without a rebuild.
QWidget* RecipeScreen::buildNutritionSection()
{
    auto* section = new QWidget();
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    auto* heading = new QLabel(contextCatalogue(this)->nutritionTitle(), section);
    QFont font = heading->font();
    font.setBold(true);
    font.setPixelSize(18);
    heading->setFont(font);
    column->addWidget(heading);
    // Made with its inputs: a panel made empty and then given them builds its parts twice.
    m_nutrition = new NutritionWidget(nutritionInputs(), section);
    column->addWidget(m_nutrition);
    return section;
}

void RecipeScreen::updateNutritionInputs()
{
    if (!m_nutrition || !m_content)
        return;
    m_nutrition->setInputs(nutritionInputs());
}

// The single place where the panel's inputs are put together, used both for building and for
// updating, so the two cannot drift apart. Without content the inputs are empty.
NutritionPanelInputs RecipeScreen::nutritionInputs()
{
    if (!m_content)
        return {};
    const AppSettings& settings = m_context.settings().value();
    NutritionPanelInputs inputs;
    inputs.nutrition = m_content->nutrition;
    inputs.servingsText = m_content->recipe.servings;
    inputs.scale = m_scale;
    inputs.chartStyle = settings.nutritionChartStyle;
    inputs.palette = settings.nutritionPalette;
    inputs.enabledNutrients = settings.enabledNutrients;
    inputs.showSettingsLink = true;
    // The panel keeps this callback, so it holds the screen weakly and does nothing once the
    // screen is gone.
    inputs.onCalculate = [self = QPointer<RecipeScreen>(this)] {
        if (self)
            self->showNutritionCalculation();
    };
    return inputs;
}

// Call it after any change to the body's height and before reading or setting an offset. The
// body's own layout is activated first, so the scroll area then measures up-to-date sizes.
void RecipeScreen::settleBody()
{
    if (!m_body || !m_scroll)
        return;
    // The scroll area sizes its widget on a layout request; have it now, not next frame, so an
    // offset set right after is clamped to the new range.
    m_body->layout()->activate();
    // Sent, not posted: the scroll area has handled it by the time the call returns.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(m_scroll, &request);
}

// Suppose a viewport of 800 and a collapsed header of 60: the room is 800 - 60 - 56 = 684. With
// the strip's spacer at y the body is then at least y + 56 + 684 tall and can scroll by y - 60 or
// more, which is just the offset pinOffset() gives.
void RecipeScreen::sizeTabPage()
{
    if (!m_tabPages || !m_scroll)
        return;
    // Tall enough that the header can always collapse and the bar pin, however short the tab.
    const int room = std::max(0, m_scroll->viewport()->height() - int(RecipeScreenMetrics::kCollapsedHeight) - kTabStripHeight);
    m_tabPages->setMinimumHeight(room);
}

// For a body already inside the scroll area. rebuild() calls sizeTabPage() alone, as its body is
// not handed over yet. In two columns there is no tab page and nothing happens.
void RecipeScreen::fitTabPage()
{
    if (!m_tabPages || !m_scroll)
        return;
    sizeTabPage();
    settleBody();
}

int RecipeScreen::scrollOffset() const
{
    return m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
}

void RecipeScreen::setScrollOffset(int offset)
{
    if (m_scroll)
        m_scroll->verticalScrollBar()->setValue(offset);
}

// Describes the current body only after settleBody(); before that it is still the range of the
// former height.
int RecipeScreen::maxScrollOffset() const
{
    return m_scroll ? m_scroll->verticalScrollBar()->maximum() : 0;
}

// The offset at which the tab strip meets the collapsed header and stops moving. With the spacer
// at 500 and a collapsed height of 60 it would be 440. Without a strip it is the offset at which
// the header has shrunk completely.
int RecipeScreen::pinOffset() const
{
    if (!m_header)
        return 0;
    const int spacer = m_tabSpacer ? m_tabSpacer->y() : int(m_header->expandedHeight());
    return std::max(0, spacer - int(RecipeScreenMetrics::kCollapsedHeight));
}

// Runs on each scroll step, so it only moves and resizes the two overlays and leaves the body's
// layout alone.
void RecipeScreen::placeOverlays()
{
    if (!m_scroll || !m_header)
        return;
    const int offset = m_scroll->verticalScrollBar()->value();
    const int width = m_scroll->viewport()->width();
    // Comes before setGeometry(), which reads the height set here.
    m_header->setCurrentHeight(RecipeScreenMetrics::headerHeight(m_header->expandedHeight(), offset));
    m_header->setGeometry(0, 0, width, m_header->height());
    if (m_tabStrip && m_tabSpacer) {
        // The strip rides with its spacer until it reaches the collapsed header. With the spacer
        // at 500 and a collapsed height of 60, an offset of 100 puts it at 400, and an offset of
        // 600 would give -100, so it stays at 60.
        const int y = std::max(int(RecipeScreenMetrics::kCollapsedHeight), m_tabSpacer->y() - offset);
        m_tabStrip->setGeometry(0, y, width, kTabStripHeight);
        m_tabStrip->raise();
    }
    // Raised last, so the stacking is body, strip, header. The body enters the viewport after both
    // overlays were made and would otherwise cover them.
    m_header->raise();
}

// The viewport can change size without the screen doing so, for instance when the page's layout
// makes room for the cook bar. The event is passed on, since the scroll area needs it too.
bool RecipeScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        fitTabPage();
        placeOverlays();
    }
    return QWidget::eventFilter(watched, event);
}

void RecipeScreen::setCurrentTab(Tab tab)
{
    if (tab == m_tab)
        return;
    // Both are read before the tabs change places: the new tab may be shorter, and the scroll bar
    // would then already have cut the offset.
    const int pin = pinOffset();
    const int offset = scrollOffset();
    m_innerOffsets[size_t(m_tab)] = RecipeScreenMetrics::innerOffset(offset, pin);
    // Set in the two-column layout too, where nothing visible changes, so that a later switch to
    // tabs opens the tab last chosen. It also comes before setSelected(), so a call back from the
    // tab bar ends at the check on top.
    m_tab = tab;
    if (m_layout != Layout::tabs || !m_tabWrappers[0] || !m_tabWrappers[1])
        return;
    m_tabWrappers[0]->setVisible(tab == Tab::ingredients);
    m_tabWrappers[1]->setVisible(tab == Tab::instructions);
    if (auto* tabs = dynamic_cast<TouchSegmented<int>*>(m_tabBar))
        tabs->setSelected(int(tab));
    // The scroll range has to be that of the new tab before maxScrollOffset() is read for the
    // restored offset.
    settleBody();
    const double restored = RecipeScreenMetrics::restoredOffset(offset, pin, m_innerOffsets[size_t(tab)], maxScrollOffset());
    setScrollOffset(int(std::lround(restored)));
    placeOverlays();
}

// The scale goes into the cook bar, info block, both lists and nutrition panel, so the page is
// made again. The early return keeps a control that reports its current value from causing a
// rebuild.
void RecipeScreen::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    rebuild();
}

void RecipeScreen::setConversion(UnitConversion conversion)
{
    if (conversion == m_conversion)
        return;
    m_conversion = conversion;
    rebuild();
}

void RecipeScreen::openMenu(QWidget* anchor)
{
    if (!m_content)
        return;
    const QPointer<RecipeScreen> self(this);
    // The callbacks are matched by position: reload, print, leave, share. All four have the same
    // form, so two swapped ones would still compile. Each checks the screen, which may be gone by
    // the time it is called.
    RecipeActionsMenu menu(m_context, this,
        {m_content->recipe, isReadOnly(), !m_content->links.isEmpty(), m_scale, m_conversion},
        {[self] {
             if (self)
                 self->reload();
         },
            [self] {
                if (self)
                    self->printRecipe();
            },
            [self] {
                if (self)
                    self->leave();
            },
            [self] {
                if (self)
                    self->openShareSheet();
            }});
    menu.open(anchor);
}

void RecipeScreen::openShareSheet()
{
    if (m_content)
        showRecipeShareSheet(this, m_context, m_content->recipe);
}

void RecipeScreen::toggleFavorite()
{
    runToggleFavorite(QPointer<RecipeScreen>(this));
}

QCoro::Task<void> RecipeScreen::runToggleFavorite(QPointer<RecipeScreen> self)
{
    if (!self->m_content)
        co_return;
    // A copy, because a load that finishes during the await replaces m_content.
    const Recipe recipe = self->m_content->recipe;
    std::exception_ptr failure;
    try {
        auto task = self->m_context.database().recipeDao().toggleFavorite(recipe.id, !recipe.isFavorite);
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        error_report::toast(self, u"RecipeScreen", u"Favourite failed", failure);
    else if (self)
        self->reload();
}

void RecipeScreen::openScaleSheet()
{
    if (!m_content)
        return;
    const QPointer<RecipeScreen> self(this);
    ScaleSheet::open(this, m_scale, m_content->recipe.servings, [self](double scale) {
        if (self)
            self->setScale(scale);
    });
}

void RecipeScreen::showAddToMealPlanSheet()
{
    AppDatabase& database = m_context.database().database();
    MealPlanSheetSource source{&m_context.database().mealPlanDao(), &database.idStamps(), &m_context.clock()};
    const QString title = m_content ? m_content->recipe.title : QString();
    const std::optional<QString> course = m_content ? m_content->recipe.courseId : std::nullopt;
    // Qualified because the method of the same name hides the free function here.
    quillmere::showAddToMealPlanSheet(this, source, m_recipeId, title, course);
}

void RecipeScreen::openShoppingListWizard()
{
    // The wizard watches this screen itself: it opens nothing when the screen is gone by then.
    launchShoppingListGenerator(this, m_context, m_recipeId, m_scale);
}

// The keys are the same in every language; only the values come from the catalogue.
QHash<QString, QString> RecipeScreen::printLabels(const AppLocalizations& l10n)
{
    return {{QStringLiteral("ingredients"), l10n.printLabelIngredients()},
        {QStringLiteral("instructions"), l10n.printLabelInstructions()},
        {QStringLiteral("notes"), l10n.printLabelNotes()}, {QStringLiteral("prep"), l10n.printLabelPrep()},
        {QStringLiteral("cook"), l10n.printLabelCook()}, {QStringLiteral("footer"), l10n.printLabelFooter()},
        {QStringLiteral("page"), l10n.printLabelPage()}, {QStringLiteral("of"), l10n.printLabelOf()}};
}

void RecipeScreen::printRecipe()
{
    runPrint(QPointer<RecipeScreen>(this));
}

QCoro::Task<void> RecipeScreen::runPrint(QPointer<RecipeScreen> self)
{
    if (!self->m_content)
        co_return;
    // Everything printed is copied into the request before the await, so a reload or a closed page
    // does not affect a job under way.
    RecipePrintRequest request;
    request.recipe = self->m_content->recipe;
    request.ingredients = self->m_content->ingredients;
    request.steps = self->m_content->steps;
    request.labels = printLabels(*contextCatalogue(self.data()));
    request.scale = self->m_scale;
    request.columnar = self->m_context.settings().value().ingredientLayout == IngredientLayout::columnar;
    auto printer = std::make_shared<RecipePrintJob>();
    RecipePrintService service(self->m_context.pdfFonts());
    auto task = service.printRecipe(*printer, std::move(request));
    const PrintOutcome outcome = co_await task;
    // Only a failure gets a message, and only while there is a screen to show it on; any other
    // outcome passes silently.
    if (self && outcome.status == PrintOutcome::Status::failed)
        AppSnackbar::error(self, outcome.error);
}

// Opens the editor and reloads once it has left the router's stack, however it was closed. The
// connection has this screen as its context, so it ends with the screen.
void RecipeScreen::navigateToEdit()
{
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (!navigator || !navigator->router)
        return;
    AppRouter* router = navigator->router;
    router->push(routeLocation(Route::RecipeEdit, {m_recipeId}));
    // Read directly after the push, while the editor is the current entry. The key names this one
    // entry, where a location could occur in the stack more than once.
    const quint64 key = router->current().key;
    // The handler has to disconnect itself, but its connection is known only after connect()
    // returns; the shared pointer lets it see the value filled in afterwards.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(router, &AppRouter::stackChanged, this, [this, router, key, connection] {
        // Looks through the whole stack and not just the top, so a page pushed over the editor
        // does not count as closing it.
        const bool open = std::any_of(router->stack().cbegin(), router->stack().cend(),
            [key](const RouterEntry& entry) { return entry.key == key; });
        if (open)
            return;
        // One edit gives one reload; left connected, each later navigation would load the recipe
        // again.
        disconnect(*connection);
        reload();
    });
}

void RecipeScreen::showNutritionCalculation()
{
    runNutritionCalculation(QPointer<RecipeScreen>(this));
}

// Shows the calculation sheet, stores its answer and updates the panel. The page may close during
// either await, so it is checked after both. A recipe without item rows has nothing to calculate
// from.
QCoro::Task<void> RecipeScreen::runNutritionCalculation(QPointer<RecipeScreen> self)
{
    if (!self->m_content)
        co_return;
    const QList<Ingredient> rows = self->m_content->itemRows();
    if (rows.isEmpty())
        co_return;
    // Missing and empty servings both count as one serving, so the sheet does not get an empty
    // text.
    const QString servings = self->m_content->recipe.servings.value_or(QString()).isEmpty()
        ? QStringLiteral("1")
        : *self->m_content->recipe.servings;
    // Context and id are taken out beforehand, so the code after the awaits can use them without
    // going through the screen.
    AppContext& context = self->m_context;
    const QString recipeId = self->m_recipeId;
    auto sheet = NutritionCalculationSheet::show(self, NutritionSheetServices::of(context), self->m_content->nutrition,
        rows, recipeId, servings);
    const std::optional<NutritionData> answer = co_await sheet;
    // An answer that comes back after the page is gone is not written.
    if (!answer || !self)
        co_return;
    RecipesCompanion fields;
    fields.nutritionJson = std::optional<QString>(QString::fromStdString(answer->toJson().dump()));
    try {
        auto write = context.database().recipeDao().updateRecipeFields(recipeId, fields);
        co_await write;
    } catch (...) {
        error_report::toast(self, u"RecipeScreen", u"Storing the nutrition failed", std::current_exception());
        co_return;
    }
    if (!self || !self->m_content)
        co_return;
    // The answer goes straight into the loaded content and the panel. That spares a reload, which
    // would rebuild the page.
    self->m_content->nutrition = answer;
    self->updateNutritionInputs();
}

// Passes on the current scale and unit mode, so cooking starts with the amounts chosen on this
// page.
void RecipeScreen::cook()
{
    launchCookingMode(this, m_context, m_recipeId, m_scale, m_conversion);
}

} // namespace quillmere

#include "moc_recipe_screen.cpp"
