/*
 * Runs one recipe as a cooking session that fills its window. The constructor builds the fixed
 * widgets and starts load(), a coroutine that ends in showLoaded(), showFailure() or
 * closeCooking(). What is visible follows from a few flags (loading, failed, ingredients shown,
 * nutrition shown): actions flip them and refresh() brings the widgets in line. Step moves go
 * round through the pager: nextStep() and previousStep() ask it to slide, and its currentChanged
 * signal reaches onPageChanged(), which records the step. The timer and voice helpers report
 * through signals to refreshTimer() and refreshVoice(), so they can update without a full refresh.
 */
#include "ui/screens/cooking/cooking_mode_screen.h"

#include "l10n/context_catalogue.h"
#include "platform/haptics.h"
#include "platform/speech_recognition_client.h"
#include "platform/timer_alert_notifier.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "providers/recipe_font_scale_notifier.h"
#include "services/cooking/cooking_texts.h"
#include "services/cooking/cooking_timer.h"
#include "services/cooking/timer_tick_source.h"
#include "services/ingredients/instruction_scaler.h"
#include "services/ingredients/localized_units.h"
#include "services/nutrition/stored_nutrition.h"
#include "services/recipe_view/ingredient_display_line.h"
#include "services/recipe_view/recipe_sections.h"
#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/screens/cooking/cooking_bottom_bar.h"
#include "ui/screens/cooking/cooking_icon_button.h"
#include "ui/screens/cooking/cooking_immersion.h"
#include "ui/screens/cooking/cooking_ingredients_view.h"
#include "ui/screens/cooking/cooking_step_pager.h"
#include "ui/screens/cooking/cooking_step_view.h"
#include "ui/screens/cooking/cooking_timer_bar.h"
#include "ui/screens/cooking/cooking_top_bar.h"
#include "ui/screens/cooking/cooking_voice_control.h"
#include "ui/screens/cooking/nutrition_banner.h"
#include "ui/screens/cooking/timer_picker_sheet.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/font_size_sheet.h"
#include "ui/widgets/progress_ring.h"
#include "utils/responsive.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

// How long the bottom message stays, in milliseconds.
constexpr int kMessageMs = 4000;
// Shared by the button's fixed size and the arithmetic in placeOverlays(), so the two stay in
// step.
constexpr int kFabSize = 56;

// Works on its own copy, so a widget's font() can be passed in without changing the widget. Bold
// is set either way: leaving the argument out also clears an inherited bold.
QFont pixelFont(QFont font, int pixels, bool bold = false)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The eight-digit form #AARRGGBB keeps the alpha, which the translucent strip background needs;
// the plain six-digit name would make it opaque.
QString colorCss(const QColor& color)
{
    return color.name(QColor::HexArgb);
}

// The round floating microphone of narrow windows: accent while listening, raised otherwise.
class VoiceFab final : public QAbstractButton {
public:
    explicit VoiceFab(QWidget* parent) : QAbstractButton(parent)
    {
        setFixedSize(kFabSize, kFabSize);
        setCursor(Qt::PointingHandCursor);
        // A click must not take the keyboard focus away from the screen, whose keyPressEvent()
        // handles the arrows and Escape.
        setFocusPolicy(Qt::NoFocus);
        const QString tip = contextCatalogue(parent)->cookModeVoiceTitle();
        setToolTip(tip);
        setAccessibleName(tip);
    }

    void setListening(bool listening)
    {
        m_listening = listening;
        update();
    }
    bool isListening() const { return m_listening; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppColors colors = appColors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The shadow is a disc of the same size as the button's, two pixels lower: in the 56-pixel
        // square both are 52 across, one starting at y 4 and the other at y 2, so only a thin
        // lower edge shows.
        painter.setBrush(color::withOpacity(Qt::black, 0.18));
        painter.drawEllipse(rect().adjusted(2, 4, -2, 0));
        painter.setBrush(m_listening ? colors.accent : colors.surfaceHigh);
        painter.drawEllipse(rect().adjusted(2, 2, -2, -2));
        const QString icon = m_listening ? QStringLiteral(":/icons/mic.svg") : QStringLiteral(":/icons/mic_outlined.svg");
        // The 26-pixel icon is centred: (56 - 26) / 2 puts it 15 pixels in from the left and the
        // top.
        painter.drawPixmap(QRect((width() - 26) / 2, (height() - 26) / 2, 26, 26),
            AppIcons::pixmap(icon, 26, m_listening ? colors.onAccent : colors.ink, devicePixelRatioF()));
    }

private:
    bool m_listening = false;
};

} // namespace

// Fills the first five members only. makeTicks stays empty, so the constructor falls back to
// TimerTickSource, and the notification service keeps its default name.
CookingModeServices CookingModeServices::of(AppContext& app)
{
    return {app.database().recipeDao(), app.haptics(), app.clock(), app.recipeFontScale(), app.plugins()};
}

// The order matters: the timer, the voice control, the bars and the body stack must all exist
// before the first refresh(), which uses them without null checks. The ingredients view and the
// bottom message are the exceptions; they are made later and start out null.
CookingModeScreen::CookingModeScreen(CookingModeServices services, QString recipeId, double scale,
    UnitConversion conversion, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_recipeId(std::move(recipeId)), m_scale(scale),
      m_conversion(conversion)
{
    setObjectName(QStringLiteral("cookingModeScreen"));
    setFocusPolicy(Qt::StrongFocus);
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    const AppColors colors = appColors(parent ? parent : this);

    // Made before the countdown, which is handed a reference to it.
    m_ticks = m_services.makeTicks ? m_services.makeTicks() : std::make_unique<TimerTickSource>();
    m_timer = new CookingTimer(*m_ticks, m_services.clock, this);
    connect(m_timer, &CookingTimer::changed, this, &CookingModeScreen::refreshTimer);
    connect(m_timer, &CookingTimer::urgencyReached, this, [this] { m_services.haptics.mediumImpact(); });
    connect(m_timer, &CookingTimer::finished, this, &CookingModeScreen::onTimerFinished);
    m_alert = new TimerAlertNotifier(m_services.notificationsService, QDBusConnection::sessionBus(), this);
    // The callbacks are positional: next, previous, stop timer, start timer, is the timer running,
    // voice unavailable. Spoken commands end in the same methods as the buttons and keys, so they
    // meet the same limits at the first and last step.
    m_voice = new CookingVoiceControl(SpeechRecognitionClient(m_services.plugins),
        {[this] { nextStep(); }, [this] { previousStep(); }, [this] { stopTimer(); },
            [this](int seconds) { startTimer(seconds); }, [this] { return m_timer->isRunning(); },
            [this] { showBottomMessage(contextCatalogue(this)->cookModeVoiceUnavailable()); }},
        this);
    connect(m_voice, &CookingVoiceControl::changed, this, &CookingModeScreen::refreshVoice);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_topBar = new CookingTopBar(QString(), {[this] { closeCooking(); }, [this] { toggleIngredients(); },
                                                [this] { toggleNutrition(); }, [this] { openTextSize(); },
                                                [this] { [[maybe_unused]] auto toggling = m_voice->toggle(); }},
        this);
    column->addWidget(m_topBar);

    m_voiceStrip = new QWidget(this);
    m_voiceStrip->setObjectName(QStringLiteral("cookingVoiceStrip"));
    // Lets this plain widget paint the background from its style sheet; the selector by object
    // name keeps that background off the labels inside.
    m_voiceStrip->setAttribute(Qt::WA_StyledBackground);
    m_voiceStrip->setStyleSheet(QStringLiteral("QWidget#cookingVoiceStrip { background: %1; }")
                                    .arg(colorCss(color::withOpacity(colors.accent, 0.18))));
    auto* strip = new QHBoxLayout(m_voiceStrip);
    strip->setContentsMargins(16, 6, 16, 6);
    strip->setSpacing(8);
    auto* wave = new QLabel(m_voiceStrip);
    wave->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/graphic_eq.svg"), 16, colors.accent, devicePixelRatioF()));
    strip->addWidget(wave);
    m_voiceStripLabel = new QLabel(m_voiceStrip);
    m_voiceStripLabel->setFont(pixelFont(font(), 12));
    m_voiceStripLabel->setStyleSheet(QStringLiteral("color: %1;").arg(colorCss(colors.inkSecondary)));
    m_voiceStripLabel->setMinimumWidth(0);
    // With an ignored width hint a long heard phrase cannot widen the strip or the window;
    // refreshVoice() cuts the text to the width the label gets.
    m_voiceStripLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    strip->addWidget(m_voiceStripLabel, 1);
    m_voiceStrip->hide();
    column->addWidget(m_voiceStrip);

    m_nutritionBanner = new NutritionBanner({}, this);
    m_nutritionBanner->hide();
    column->addWidget(m_nutritionBanner);

    m_timerBar = new CookingTimerBar([this] { stopTimer(); }, this);
    m_timerBar->hide();
    column->addWidget(m_timerBar);

    m_bodyStack = new QStackedWidget(this);
    m_loadingView = new QWidget(m_bodyStack);
    auto* loading = new QVBoxLayout(m_loadingView);
    loading->addWidget(new ProgressRing(36, [](const AppColors& c) { return c.accent; }, m_loadingView), 0,
        Qt::AlignCenter);
    m_bodyStack->addWidget(m_loadingView);

    m_errorView = new QWidget(m_bodyStack);
    auto* error = new QVBoxLayout(m_errorView);
    error->setSpacing(12);
    // One share of the spare height goes above the block and two below, so it sits above the
    // middle: of 300 spare pixels about 100 are on top.
    error->addStretch(1);
    auto* errorTitle = new QLabel(l10n->errorGeneric(), m_errorView);
    errorTitle->setFont(pixelFont(font(), 20, true));
    errorTitle->setAlignment(Qt::AlignCenter);
    errorTitle->setStyleSheet(QStringLiteral("color: %1;").arg(colorCss(colors.ink)));
    error->addWidget(errorTitle);
    m_errorDetail = new QLabel(m_errorView);
    m_errorDetail->setWordWrap(true);
    m_errorDetail->setAlignment(Qt::AlignCenter);
    m_errorDetail->setMaximumWidth(520);
    m_errorDetail->setStyleSheet(QStringLiteral("color: %1;").arg(colorCss(colors.inkSecondary)));
    error->addWidget(m_errorDetail, 0, Qt::AlignHCenter);
    auto* errorButtons = new QHBoxLayout;
    errorButtons->addStretch(1);
    m_errorClose = new QPushButton(l10n->closeLabel(), m_errorView);
    m_errorClose->setProperty("variant", QStringLiteral("outlined"));
    m_retry = new QPushButton(l10n->actionRetry(), m_errorView);
    errorButtons->addWidget(m_errorClose);
    errorButtons->addWidget(m_retry);
    errorButtons->addStretch(1);
    error->addLayout(errorButtons);
    error->addStretch(2);
    connect(m_errorClose, &QPushButton::clicked, this, &CookingModeScreen::closeCooking);
    connect(m_retry, &QPushButton::clicked, this, [this] {
        // Both flags change before refresh(), so body() answers loading and the ring is back while
        // load() reads again.
        m_failed = false;
        m_loading = true;
        refresh();
        [[maybe_unused]] auto reloading = load();
    });
    m_bodyStack->addWidget(m_errorView);

    m_pager = new CookingStepPager(m_bodyStack);
    connect(m_pager, &CookingStepPager::currentChanged, this, &CookingModeScreen::onPageChanged);
    m_bodyStack->addWidget(m_pager);

    m_emptyText = new QLabel(l10n->instructionsEmpty(), m_bodyStack);
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setFont(pixelFont(font(), 18));
    m_emptyText->setStyleSheet(QStringLiteral("color: %1;").arg(colorCss(colors.ink)));
    m_bodyStack->addWidget(m_emptyText);
    column->addWidget(m_bodyStack, 1);

    m_bottomBar = new CookingBottomBar(
        {[this] { previousStep(); }, [this] { nextStep(); }, [this] { openTimerPicker(); }, [this] { closeCooking(); }},
        this);
    column->addWidget(m_bottomBar);

    // Not part of the column layout: it floats over the body, and placeOverlays() has to position
    // it.
    auto* fab = new VoiceFab(this);
    connect(fab, &QAbstractButton::clicked, this, [this] { [[maybe_unused]] auto toggling = m_voice->toggle(); });
    m_voiceFab = fab;

    m_messageTimer = new QTimer(this);
    m_messageTimer->setSingleShot(true);
    m_messageTimer->setInterval(kMessageMs);
    connect(m_messageTimer, &QTimer::timeout, this, [this] {
        if (m_message)
            m_message->hide();
    });

    watch(m_services.fontScale.state(), this, [this](double) { applyFontScale(); });
    // Lets eventFilter() see the parent's resizes, since no layout is relied on when the parent is
    // a whole window.
    if (parent)
        parent->installEventFilter(this);

    m_immersion = std::make_unique<CookingImmersion>(m_services.plugins);
    refresh();
    // A QCoro task starts at once and runs on after its Task object is dropped, so nothing has to
    // hold it. The refresh() before it has already put up the loading ring.
    [[maybe_unused]] auto loadingTask = load();
}

CookingModeScreen::~CookingModeScreen()
{
    // The tick goes before the view it would update; the immersion (keep-awake, full screen),
    // the recogniser and the alert are undone by their owners' destructors.
    m_ticks->stop();
    // The countdown is a child, but it holds the ticks that are a member: it goes first.
    delete m_timer;
    m_timer = nullptr;
    // The dialog's parent is window(), which is usually not this screen, so it would otherwise
    // stay open after the screen has gone.
    if (m_doneDialog)
        delete m_doneDialog.data();
}

// Reads the recipe and, only if there is one, its ingredients and steps. The screen can be
// destroyed while a read is suspended, so the DAO and the id are copied into locals first, and
// members are touched again only after the guarded pointer has been checked.
QCoro::Task<void> CookingModeScreen::load()
{
    QPointer<CookingModeScreen> self(this);
    const RecipeDao recipes = m_services.recipes;
    const QString id = m_recipeId;
    std::optional<Recipe> recipe;
    QList<Ingredient> ingredients;
    QList<Step> steps;
    std::exception_ptr failure;
    try {
        auto readRecipe = recipes.getRecipeById(id);
        recipe = co_await readRecipe;
        if (recipe) {
            auto readIngredients = recipes.getIngredientsForRecipe(id);
            ingredients = co_await readIngredients;
            auto readSteps = recipes.getStepsForRecipe(id);
            steps = co_await readSteps;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Called whether or not the screen is still there, so a failure is reported even after the
        // cook has left; only showing it needs the screen.
        const QString shown = error_report::logged(self, u"Cooking", u"reading the recipe failed", failure);
        if (self)
            showFailure(shown);
        co_return;
    }
    if (!self)
        co_return;
    if (!recipe) {
        // A recipe that is gone (or in the trash) closes cooking mode without a word.
        m_loading = false;
        // Emitted before closing, because the close action is free to remove this screen and
        // nothing may touch it afterwards.
        emit loadFinished();
        closeCooking();
        co_return;
    }
    // Section headings are dropped before anything counts the steps: five rows with two headings
    // give three pages, numbered 1 to 3. Ingredient headings are kept, because the check-off list
    // shows them.
    steps.removeIf([](const Step& step) { return isSectionHeading(step.notes); });
    // Has to come before the next line, which moves the recipe away.
    m_nutrition = readStoredNutrition(recipe->nutritionJson);
    m_recipe = std::move(recipe);
    m_ingredients = std::move(ingredients);
    m_steps = std::move(steps);
    m_loading = false;
    m_failed = false;
    showLoaded();
    emit loadFinished();
}

void CookingModeScreen::showFailure(const QString& error)
{
    m_loading = false;
    m_failed = true;
    m_errorDetail->setText(error);
    refresh();
    emit loadFinished();
}

void CookingModeScreen::showLoaded()
{
    // The cast holds because the constructor installs a QVBoxLayout on this widget.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // The title and the nutrition pills are only known now.
    auto* topBar = new CookingTopBar(m_recipe->title, {[this] { closeCooking(); }, [this] { toggleIngredients(); },
                                                          [this] { toggleNutrition(); }, [this] { openTextSize(); },
                                                          [this] { [[maybe_unused]] auto toggling = m_voice->toggle(); }},
        this);
    // replaceWidget() hands back the old layout item, which the caller owns, and leaves the old
    // widget alive; hence two deletes, one for each.
    delete layout->replaceWidget(m_topBar, topBar);
    delete m_topBar;
    m_topBar = topBar;
    const auto l10n = contextCatalogue(this);
    auto* banner = new NutritionBanner(
        m_nutrition ? NutritionBanner::pills(*m_nutrition, m_scale, *l10n) : QList<NutritionBanner::Pill>{}, this);
    // A layout shows the widgets it takes in unless they were hidden explicitly. refresh() decides
    // later whether the banner appears.
    banner->hide();
    delete layout->replaceWidget(m_nutritionBanner, banner);
    delete m_nutritionBanner;
    m_nutritionBanner = banner;
    buildPages();
    refresh();
}

// Makes one page per step, in the order of m_steps, so that a page index, a step index and the
// matcher's index are the same number. The check-off list is built from the same ingredients with
// the same text function, so chips and rows read alike.
void CookingModeScreen::buildPages()
{
    m_matcher.emplace(m_ingredients, m_steps);
    const auto l10n = contextCatalogue(this);
    const double fontScale = m_services.fontScale.value();
    const QStringList names = ingredientNamesForScaling(m_ingredients);
    // Amounts as the recipe screen shows them: its scale, then its unit conversion.
    const LocalizedUnits units = LocalizedUnits::of(this);
    const auto shown = [&](const Ingredient& ingredient) {
        return ingredientDisplayText(ingredientDisplayLine(ingredient, m_scale, m_conversion, units, {}), ingredient.name);
    };
    QList<QWidget*> pages;
    for (int i = 0; i < m_steps.size(); ++i) {
        CookingStepView::Content content;
        // The index counts from 0 and the line from 1: the last of four steps has index 3 and
        // passes 4 and 4.
        content.stepLine = cookingStepLine(*l10n, i + 1, int(m_steps.size()), m_scale);
        for (const Ingredient& ingredient : m_matcher->ingredientsForStep(i))
            content.chips.append(shown(ingredient));
        // At a scale of exactly 1.0 the instruction is shown as stored and the scaler is skipped;
        // any other value goes through it.
        content.instruction = m_scale == 1.0 ? m_steps[i].instruction
                                             : scaleInstructionText(m_steps[i].instruction, names, m_scale);
        pages.append(new CookingStepView(std::move(content), fontScale, m_pager));
    }
    m_pager->setPages(pages);
    m_currentStep = 0;

    QList<CookingIngredientsView::Row> rows;
    for (const Ingredient& ingredient : m_ingredients) {
        const bool heading = isSectionHeading(ingredient.notes);
        rows.append({ingredient.id, heading ? ingredient.name : shown(ingredient), heading});
    }
    if (m_ingredientsView) {
        // removeWidget() only takes the view out of the stack, so it is deleted by hand. The ticks
        // are kept in the screen and are not lost with it.
        m_bodyStack->removeWidget(m_ingredientsView);
        delete m_ingredientsView;
    }
    m_ingredientsView = new CookingIngredientsView(std::move(rows), [this](const QString& id) { toggleIngredient(id); },
        m_bodyStack);
    m_ingredientsView->setFontScale(fontScale);
    m_bodyStack->addWidget(m_ingredientsView);
}

// The order of the checks is the precedence: loading hides a failure, and both hide the content.
// The open ingredients list wins over the steps, so it can be seen even for a recipe that has no
// steps.
CookingModeScreen::Body CookingModeScreen::body() const
{
    if (m_loading)
        return Body::loading;
    if (m_failed)
        return Body::failed;
    if (m_showIngredients)
        return Body::ingredients;
    return m_steps.isEmpty() ? Body::empty : Body::steps;
}

// A stored record with none of the four values counts as no nutrition, and refresh() then keeps
// the banner hidden even if it was asked for.
bool CookingModeScreen::hasNutrition() const
{
    return m_nutrition && (m_nutrition->calories || m_nutrition->protein || m_nutrition->carbohydrates || m_nutrition->fat);
}

// Chooses between the two microphones: refreshVoice() shows the floating one only when this is
// false. The window's width is measured, not the screen's own, which may be narrower.
bool CookingModeScreen::voiceInTopBar() const
{
    const QWidget* host = window();
    return Responsive::useExpandedSidebar({double(host ? host->width() : width()), 0, std::nullopt});
}

CookingStepView* CookingModeScreen::stepView(int index) const
{
    // The cast holds because buildPages() puts nothing but CookingStepView pages into the pager.
    return static_cast<CookingStepView*>(m_pager->page(index));
}

// Returns the text as cut to fit the strip; the whole text is in the label's tooltip and its
// fullText property.
QString CookingModeScreen::voiceStripText() const
{
    return m_voiceStripLabel->text();
}

void CookingModeScreen::refresh()
{
    // The recipe is checked as well because one that was not found ends loading without a failure;
    // the bars must stay hidden then too.
    const bool shown = !m_loading && !m_failed && m_recipe;
    m_topBar->setVisible(shown);
    m_bottomBar->setVisible(shown);
    m_topBar->setState({m_showIngredients, hasNutrition(), m_showNutrition, voiceInTopBar(), m_voice->isListening()});
    m_nutritionBanner->setVisible(shown && m_showNutrition && hasNutrition());
    m_bottomBar->setStep(m_currentStep, int(m_steps.size()));
    switch (body()) {
    case Body::loading:
        m_bodyStack->setCurrentWidget(m_loadingView);
        break;
    case Body::failed:
        m_bodyStack->setCurrentWidget(m_errorView);
        break;
    case Body::ingredients:
        // The ticks are handed over each time the list comes up, as a newly built view knows none
        // of them.
        m_ingredientsView->setChecked(m_checkedIngredientIds);
        m_bodyStack->setCurrentWidget(m_ingredientsView);
        break;
    case Body::steps:
        m_bodyStack->setCurrentWidget(m_pager);
        break;
    case Body::empty:
        m_bodyStack->setCurrentWidget(m_emptyText);
        break;
    }
    // These two come last: refreshVoice() ends in placeOverlays(), which needs to know whether the
    // bottom bar is visible by now.
    refreshTimer();
    refreshVoice();
}

// Also runs on every change the countdown reports. Hiding the bar does not stop the countdown; it
// only leaves the bar's figures alone until the bar is shown again.
void CookingModeScreen::refreshTimer()
{
    const bool shown = !m_loading && !m_failed && m_recipe && m_timer->isShown();
    if (shown)
        m_timerBar->setCountdown(m_timer->remainingSeconds(), m_timer->totalSeconds());
    m_timerBar->setVisible(shown);
}

// Also runs on every resize and show, because the cut text, the choice of microphone and the
// overlay positions all depend on the width.
void CookingModeScreen::refreshVoice()
{
    const bool shown = !m_loading && !m_failed && m_recipe;
    const bool listening = m_voice->isListening();
    m_voiceStrip->setVisible(shown && listening);
    const QString text = m_voice->lastHeard().isEmpty()
        ? contextCatalogue(this)->cookModeVoiceListening()
        : QLatin1Char('"') + m_voice->lastHeard() + QLatin1Char('"');
    // The floor of 40 pixels keeps some text when the label has hardly any width, as before its
    // first layout: a label 10 pixels wide gets text cut for 40.
    m_voiceStripLabel->setText(
        m_voiceStripLabel->fontMetrics().elidedText(text, Qt::ElideRight, std::max(40, m_voiceStripLabel->width())));
    m_voiceStripLabel->setToolTip(text);
    m_voiceStripLabel->setProperty("fullText", text);
    // The member has the base type because VoiceFab is local to this source file; the constructor
    // stores nothing else in it, so the cast holds.
    auto* fab = static_cast<VoiceFab*>(m_voiceFab);
    fab->setListening(listening);
    fab->setVisible(shown && !voiceInTopBar());
    m_topBar->setState({m_showIngredients, hasNutrition(), m_showNutrition, voiceInTopBar(), listening});
    placeOverlays();
}

// Changes the pages in place. Rebuilding them would set the current step back to the first.
void CookingModeScreen::applyFontScale()
{
    const double scale = m_services.fontScale.value();
    for (int i = 0; i < m_pager->count(); ++i)
        stepView(i)->setFontScale(scale);
    if (m_ingredientsView)
        m_ingredientsView->setFontScale(scale);
}

void CookingModeScreen::nextStep()
{
    if (m_showIngredients) {
        // The list stands over the pages: back and next first bring them back.
        toggleIngredients();
        return;
    }
    // Covers the empty recipe too: with no steps the limit is -1 and step 0 is already past it.
    // With four steps the limit is 3, so the last page stays put.
    if (m_currentStep >= int(m_steps.size()) - 1)
        return;
    // The current step is not changed here; onPageChanged() does that once the pager reports the
    // new page.
    m_pager->slideTo(m_currentStep + 1);
    m_services.haptics.lightImpact();
}

// Mirrors nextStep(): an open ingredients list is only closed, and the first page is the lower
// limit.
void CookingModeScreen::previousStep()
{
    if (m_showIngredients) {
        toggleIngredients();
        return;
    }
    if (m_currentStep <= 0)
        return;
    m_pager->slideTo(m_currentStep - 1);
    m_services.haptics.lightImpact();
}

// The one place where a page move is recorded. No visibility flag changes, so updating the bottom
// bar is enough and a full refresh() is not needed.
void CookingModeScreen::onPageChanged(int index)
{
    m_currentStep = index;
    m_services.haptics.selectionClick();
    m_bottomBar->setStep(m_currentStep, int(m_steps.size()));
}

void CookingModeScreen::startTimer(int seconds)
{
    m_timer->start(seconds);
}

void CookingModeScreen::stopTimer()
{
    m_timer->stop();
}

// Reports the end in three ways: a heavy haptic, a desktop notification and a dialog.
void CookingModeScreen::onTimerFinished()
{
    m_services.haptics.heavyImpact();
    const auto l10n = contextCatalogue(this);
    const QString title = QStringLiteral("\u23F0 ") + l10n->cookingTimerDone();
    m_alert->show(title, l10n->cookingTimerFinished());
    // A dialog left over from an earlier countdown is removed, so two never stack. The guarded
    // pointer is null if that one has been closed and deleted since.
    if (m_doneDialog)
        delete m_doneDialog.data();
    auto* dialog = new QDialog(window());
    dialog->setObjectName(QStringLiteral("cookingTimerDoneDialog"));
    dialog->setWindowTitle(title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* heading = new QLabel(title, dialog);
    heading->setFont(pixelFont(font(), 20, true));
    column->addWidget(heading);
    column->addWidget(new QLabel(l10n->cookingTimerFinished(), dialog));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* done = new QPushButton(l10n->actionDone(), dialog);
    done->setDefault(true);
    buttons->addWidget(done);
    column->addLayout(buttons);
    connect(done, &QPushButton::clicked, dialog, &QDialog::accept);
    // finished follows the button, Escape and the window's close control alike, so the desktop
    // notification is withdrawn whichever way the cook dismisses the dialog.
    connect(dialog, &QDialog::finished, this, [this] { m_alert->close(); });
    m_doneDialog = dialog;
    // open() makes the dialog modal to its window and returns at once; exec() would run a nested
    // event loop inside the timer's signal.
    dialog->open();
}

// Opening the list closes the nutrition strip, and toggleNutrition() does the reverse, so at most
// one of the two flags is set. Closing either one leaves the other closed.
void CookingModeScreen::toggleIngredients()
{
    m_showIngredients = !m_showIngredients;
    if (m_showIngredients)
        m_showNutrition = false;
    refresh();
}

void CookingModeScreen::toggleNutrition()
{
    m_showNutrition = !m_showNutrition;
    if (m_showNutrition)
        m_showIngredients = false;
    refresh();
}

void CookingModeScreen::toggleIngredient(const QString& id)
{
    // remove() tells whether the id was in the set: the first click finds nothing and inserts it,
    // the second removes it.
    if (!m_checkedIngredientIds.remove(id))
        m_checkedIngredientIds.insert(id);
    if (m_ingredientsView)
        m_ingredientsView->setChecked(m_checkedIngredientIds);
}

void CookingModeScreen::openTimerPicker()
{
    // The sheet keeps the callback and may answer after the screen has gone, so the callback holds
    // a guarded pointer instead of a bare this.
    QPointer<CookingModeScreen> self(this);
    TimerPickerSheet::open(this, [self](int seconds) {
        if (self)
            self->startTimer(seconds);
    });
}

// Only hands the notifier to the sheet. A new scale comes back through the watch set up in the
// constructor, which calls applyFontScale().
void CookingModeScreen::openTextSize()
{
    showFontSizeSheet(this, m_services.fontScale);
}

void CookingModeScreen::closeCooking()
{
    // Several routes lead here, and Escape can be pressed twice; only the first call acts. The
    // flag is never cleared, so closing is final.
    if (m_closing)
        return;
    m_closing = true;
    // Without a close action the deletion is deferred, since this often runs inside a callback
    // from one of the screen's own child buttons.
    if (m_closeAction)
        m_closeAction();
    else
        deleteLater();
}

void CookingModeScreen::showBottomMessage(const QString& text)
{
    if (!m_message) {
        m_message = new QLabel(this);
        m_message->setObjectName(QStringLiteral("cookingBottomMessage"));
        m_message->setWordWrap(true);
        m_message->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        m_message->setContentsMargins(16, 12, 16, 12);
    }
    // The toolkit's plain message: the inverse surface, no icon, no kind.
    const AppColors colors = appColors(this);
    m_message->setStyleSheet(QStringLiteral("QLabel#cookingBottomMessage { background: %1; color: %2;"
                                            " border-radius: 6px; }")
                                 .arg(colorCss(colors.ink), colorCss(colors.canvas)));
    m_message->setText(text);
    // Shown before placeOverlays(), which skips a message that is not visible.
    m_message->show();
    m_message->raise();
    placeOverlays();
    // Starting a running timer restarts it: a second message 3 seconds after the first gets its
    // own full 4 seconds.
    m_messageTimer->start();
}

// Puts the microphone and the message just above the bottom bar, or above the lower edge when
// there is no bar. At width 400 with the bar's top at 700, the microphone goes to x 324, y 632.
void CookingModeScreen::placeOverlays()
{
    const int bottom = m_bottomBar->isVisible() ? m_bottomBar->geometry().top() : height();
    m_voiceFab->move(width() - kFabSize - 20, bottom - kFabSize - 12);
    m_voiceFab->raise();
    if (m_message && m_message->isVisible()) {
        // Leaves 16 pixels on each side up to a width of 560: a 400-pixel screen gives 368, a
        // 1000-pixel one gives 560 starting at x 220. The height then follows from how the text
        // wraps at that width.
        const int w = std::min(width() - 32, 560);
        const int h = m_message->heightForWidth(w);
        m_message->setGeometry((width() - w) / 2, bottom - h - 12, w, h);
        // Raised after the microphone, so the message lies on top where the two overlap.
        m_message->raise();
    }
}

void CookingModeScreen::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        previousStep();
        return;
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        nextStep();
        return;
    case Qt::Key_Escape:
        closeCooking();
        return;
    default:
        // Keys not handled above go to the base class, which ignores them so that they can travel
        // on to the parent.
        QWidget::keyPressEvent(event);
    }
}

void CookingModeScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    refreshVoice();
}

void CookingModeScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Fills the whole area, so whatever lies beneath the screen in the same window does not show
    // through.
    painter.fillRect(rect(), appColors(this).canvas);
}

void CookingModeScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Takes the focus so that the arrow keys and Escape work before the first click.
    setFocus(Qt::OtherFocusReason);
    // Only a parent that is itself a window is covered completely; inside any other parent the
    // geometry is left to that parent.
    if (parentWidget() && parentWidget()->isWindow())
        setGeometry(parentWidget()->rect());
    // Places the overlays again: while the screen was hidden the bottom bar did not count as
    // visible, so they were measured from the full height.
    refreshVoice();
}

bool CookingModeScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Over a whole window: follow its size (full screen on, full screen off).
    if (watched == parentWidget() && parentWidget()->isWindow() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The event is only observed, so the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

} // namespace quillmere

#include "moc_cooking_mode_screen.cpp"
