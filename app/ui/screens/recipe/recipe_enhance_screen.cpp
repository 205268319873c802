#include "ui/screens/recipe/recipe_enhance_screen.h"

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/navigator_scope.h"
#include "services/import/assistant/ai_import_service.h"
#include "services/recipe_view/enhance_change_summary.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"
#include "ui/screens/recipe/enhance_compare_view.h"
#include "ui/screens/recipe/enhance_result_view.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/progress_ring.h"
#include "utils/async.h"
#include "utils/diagnostics.h"
#include "utils/responsive.h"

#include <QClipboard>
#include <QEvent>
#include <QEasingCurve>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <memory>

namespace quillmere {

namespace {

ColorScheme schemeOf(const QWidget* widget)
{
    const auto theme = themeOf(widget);
    return theme ? theme->colorScheme : ColorScheme{};
}

QLabel* wrapped(const QString& text, QWidget* parent, int pixelSize = 14, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// A numbered card: a disc with the number and a bold title, the content below.
QFrame* stepCard(int number, const QString& title, QWidget* content, QWidget* parent)
{
    auto* card = new QFrame(parent);
    card->setProperty("role", QStringLiteral("card"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(10);
    auto* head = new QHBoxLayout();
    head->setSpacing(10);
    const ColorScheme scheme = schemeOf(parent);
    auto* disc = new QLabel(QString::number(number), card);
    disc->setAlignment(Qt::AlignCenter);
    disc->setFixedSize(26, 26);
    disc->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 13px; font-weight: bold; }")
            .arg(scheme.primary.name(), scheme.onPrimary.name()));
    head->addWidget(disc);
    head->addWidget(wrapped(title, card, 15, true), 1);
    column->addLayout(head);
    content->setParent(card);
    column->addWidget(content);
    return card;
}

QColor toneColor(ChangeChipTone tone, const ColorScheme& scheme)
{
    switch (tone) {
    case ChangeChipTone::error: return scheme.error;
    case ChangeChipTone::tertiary: return scheme.tertiary.isValid() ? scheme.tertiary : scheme.primary;
    case ChangeChipTone::primary: break;
    }
    return scheme.primary;
}

QString rgba(QColor color, double alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

// A button reads "&" as the mark of its shortcut letter; a text's own "&" is doubled.
QString buttonText(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace

RecipeEnhanceScreen::RecipeEnhanceScreen(AppDatabase& database, QString recipeId, QWidget* parent)
    : QWidget(parent), m_database(database), m_recipeId(std::move(recipeId))
{
    setObjectName(QStringLiteral("recipeEnhanceScreen"));
    if (const auto theme = themeOf(parent)) {
        setPalette(WidgetTheme::palette(*theme));
        setAutoFillBackground(true);
    }
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* appBar = new QWidget(this);
    appBar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(appBar);
    barRow->setContentsMargins(8, 0, 8, 0);
    m_back = new QToolButton(appBar);
    m_back->setObjectName(QStringLiteral("enhanceBack"));
    m_back->setIcon(AppIcons::icon(QStringLiteral(":/icons/arrow_back.svg"), appColors(parent).ink, 22));
    m_back->setIconSize({22, 22});
    m_back->setAutoRaise(true);
    m_back->setAccessibleName(contextCatalogue(this)->backLabel());
    barRow->addWidget(m_back);
    auto* title = wrapped(contextCatalogue(this)->recipeEnhanceWithAi(), appBar, 18, true);
    title->setWordWrap(false);
    barRow->addWidget(title, 1);
    page->addWidget(appBar);
    connect(m_back, &QToolButton::clicked, this, [this] {
        if (view() == View::preview)
            backToInput();
        else
            close(false);
    });

    m_views = new QStackedWidget(this);
    page->addWidget(m_views, 1);

    m_loadingView = new QWidget(m_views);
    auto* loadingColumn = new QVBoxLayout(m_loadingView);
    loadingColumn->addWidget(new ProgressRing(36, [](const AppColors& c) { return c.accent; }, m_loadingView), 0,
        Qt::AlignCenter);
    m_views->addWidget(m_loadingView);

    m_notFoundView = new QWidget(m_views);
    auto* missing = new QVBoxLayout(m_notFoundView);
    missing->addStretch(1);
    auto* icon = new QLabel(m_notFoundView);
    icon->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/error_outlined.svg"), 48, schemeOf(parent).error, devicePixelRatioF()));
    missing->addWidget(icon, 0, Qt::AlignHCenter);
    auto* missingText = wrapped(contextCatalogue(this)->enhanceLoadFailed(), m_notFoundView, 15);
    missingText->setAlignment(Qt::AlignHCenter);
    missing->addWidget(missingText);
    m_goBack = new QPushButton(contextCatalogue(this)->shortcutGoBack(), m_notFoundView);
    m_goBack->setObjectName(QStringLiteral("enhanceGoBack"));
    missing->addWidget(m_goBack, 0, Qt::AlignHCenter);
    missing->addStretch(1);
    m_views->addWidget(m_notFoundView);
    connect(m_goBack, &QPushButton::clicked, this, [this] { close(false); });

    m_inputView = buildInput();
    m_views->addWidget(m_inputView);
    m_previewView = buildPreviewPage();
    m_views->addWidget(m_previewView);
    m_views->setCurrentWidget(m_loadingView);
    load();
}

RecipeEnhanceScreen::~RecipeEnhanceScreen() = default;

QWidget* RecipeEnhanceScreen::buildInput()
{
    auto* scroller = new CentredScrollColumn(int(Responsive::kMaxContentWidth), QMargins(16, 8, 16, 24), m_views);
    QWidget* host = scroller->columnWidget();
    QVBoxLayout* column = scroller->column();
    column->setSpacing(14);
    column->addWidget(wrapped(contextCatalogue(this)->enhanceHeadline(), host, 20, true));
    column->addWidget(wrapped(QStringLiteral("It adds section headers, writes the exact amounts into each step, and tidies the "
                                             "formatting — without changing your ingredients or method. Your photos, rating, "
                                             "and notes are kept."),
        host));

    m_copy = new QPushButton(contextCatalogue(this)->enhanceCopyButton());
    m_copy->setObjectName(QStringLiteral("enhanceCopy"));
    m_copy->setIcon(AppIcons::icon(QStringLiteral(":/icons/content_copy.svg"), appColors(this).onAccent, 18));
    column->addWidget(stepCard(1, contextCatalogue(this)->enhanceStepCopy(), m_copy, host));
    connect(m_copy, &QPushButton::clicked, this, &RecipeEnhanceScreen::copyBlob);

    column->addWidget(stepCard(2, contextCatalogue(this)->enhanceStepPaste(),
        wrapped(contextCatalogue(this)->enhanceStepPasteHint(), nullptr), host));

    auto* third = new QWidget();
    auto* thirdColumn = new QVBoxLayout(third);
    thirdColumn->setContentsMargins(0, 0, 0, 0);
    thirdColumn->setSpacing(8);
    m_paste = new QPlainTextEdit(third);
    m_paste->setObjectName(QStringLiteral("enhancePaste"));
    m_paste->setPlaceholderText(QStringLiteral("{\"title\": ...}"));
    const int line = m_paste->fontMetrics().lineSpacing();
    m_paste->setMinimumHeight(line * 5 + 16);
    m_paste->setMaximumHeight(line * 8 + 16);
    thirdColumn->addWidget(m_paste);
    m_errorRow = new QWidget(third);
    auto* errorLine = new QHBoxLayout(m_errorRow);
    errorLine->setContentsMargins(0, 0, 0, 0);
    errorLine->setSpacing(6);
    const QColor errorColor = schemeOf(parentWidget()).error;
    auto* errorIcon = new QLabel(m_errorRow);
    errorIcon->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/error_outlined.svg"), 18, errorColor, devicePixelRatioF()));
    errorLine->addWidget(errorIcon, 0, Qt::AlignTop);
    m_error = wrapped(QString(), m_errorRow, 13);
    m_error->setObjectName(QStringLiteral("enhanceError"));
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(errorColor.name()));
    errorLine->addWidget(m_error, 1);
    m_errorRow->hide();
    thirdColumn->addWidget(m_errorRow);
    m_previewButton = new QPushButton(contextCatalogue(this)->enhancePreviewChanges(), third);
    m_previewButton->setObjectName(QStringLiteral("enhancePreview"));
    thirdColumn->addWidget(m_previewButton);
    column->addWidget(stepCard(3, contextCatalogue(this)->enhanceStepPasteBack(), third, host));
    column->addStretch(1);
    connect(m_previewButton, &QPushButton::clicked, this, [this] { preview(); });
    connect(m_paste, &QPlainTextEdit::textChanged, this, [this] {
        if (m_errorRow->isVisible())
            showError(QString());
    });
    return scroller;
}

QWidget* RecipeEnhanceScreen::buildPreviewPage()
{
    auto* page = new QWidget(m_views);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* scroller = new CentredScrollColumn(int(Responsive::kMaxContentWidth), QMargins(16, 8, 16, 24), page);
    m_previewBody = scroller->columnWidget();
    m_previewColumn = scroller->column();
    m_previewColumn->setSpacing(12);
    outer->addWidget(scroller, 1);

    auto* bar = new QFrame(page);
    bar->setObjectName(QStringLiteral("enhanceBottomBar"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 10, 16, 14);
    barRow->setSpacing(12);
    m_discard = new QPushButton(contextCatalogue(this)->actionDiscard(), bar);
    m_discard->setObjectName(QStringLiteral("enhanceDiscard"));
    m_discard->setProperty("variant", QStringLiteral("outlined"));
    barRow->addWidget(m_discard, 1);
    m_accept = new QPushButton(buttonText(contextCatalogue(this)->enhanceAccept()), bar);
    m_accept->setObjectName(QStringLiteral("enhanceAccept"));
    m_accept->setIcon(AppIcons::icon(QStringLiteral(":/icons/check.svg"), appColors(this).onAccent, 18));
    barRow->addWidget(m_accept, 2);
    outer->addWidget(bar);
    connect(m_discard, &QPushButton::clicked, this, &RecipeEnhanceScreen::backToInput);
    connect(m_accept, &QPushButton::clicked, this, [this] { accept(); });

    // The switch lives across previews, so its place survives a return to the input view.
    m_switch = new QWidget(page);
    m_switch->hide();
    m_switch->setObjectName(QStringLiteral("enhanceSwitch"));
    m_switch->setFixedHeight(40);
    const ColorScheme scheme = schemeOf(parentWidget());
    m_switch->setAttribute(Qt::WA_StyledBackground, true);
    m_switch->setStyleSheet(QStringLiteral("QWidget#enhanceSwitch { border: 1px solid %1; border-radius: 20px; }")
            .arg(scheme.outline.name()));
    m_switchThumb = new QWidget(m_switch);
    m_switchThumb->setObjectName(QStringLiteral("enhanceSwitchThumb"));
    m_switchThumb->setAttribute(Qt::WA_StyledBackground, true);
    m_switchThumb->setStyleSheet(QStringLiteral("QWidget#enhanceSwitchThumb { background: %1; border-radius: 18px; }")
            .arg(scheme.primary.name()));
    auto* switchRow = new QHBoxLayout(m_switch);
    switchRow->setContentsMargins(2, 2, 2, 2);
    switchRow->setSpacing(0);
    m_resultButton = new QPushButton(contextCatalogue(this)->enhanceResult(), m_switch);
    m_compareButton = new QPushButton(contextCatalogue(this)->enhanceCompare(), m_switch);
    for (QPushButton* button : {m_resultButton, m_compareButton}) {
        button->setCheckable(true);
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; }"
                                             "QPushButton:checked { color: %2; font-weight: bold; }")
                .arg(scheme.onSurface.name(), scheme.onPrimary.name()));
        switchRow->addWidget(button, 1);
    }
    m_resultButton->setChecked(true);
    m_switchMotion = new QVariantAnimation(this);
    m_switchMotion->setDuration(kSwitchMs);
    m_switchMotion->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_switchMotion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { placeSwitch(value.toDouble()); });
    connect(m_resultButton, &QPushButton::clicked, this, [this] { setCompare(false); });
    connect(m_compareButton, &QPushButton::clicked, this, [this] { setCompare(true); });
    m_switch->installEventFilter(this);
    placeSwitch(0.0);
    return page;
}

void RecipeEnhanceScreen::placeSwitch(double position)
{
    const int half = (m_switch->width() - 4) / 2;
    m_switchThumb->setGeometry(2 + int(position * half), 2, qMax(half, 1), m_switch->height() - 4);
    m_switchThumb->lower();
}

bool RecipeEnhanceScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_switch && event->type() == QEvent::Resize && m_switchMotion->state() != QAbstractAnimation::Running)
        placeSwitch(m_compare ? 1.0 : 0.0);
    return QWidget::eventFilter(watched, event);
}

void RecipeEnhanceScreen::setCompare(bool compare)
{
    m_resultButton->setChecked(!compare);
    m_compareButton->setChecked(compare);
    if (compare == m_compare)
        return;
    m_compare = compare;
    m_switchMotion->stop();
    m_switchMotion->setStartValue(compare ? 0.0 : 1.0);
    m_switchMotion->setEndValue(compare ? 1.0 : 0.0);
    m_switchMotion->start();
    if (m_previewPages)
        m_previewPages->setCurrentIndex(compare ? 1 : 0);
}

RecipeEnhanceScreen::View RecipeEnhanceScreen::view() const
{
    if (m_loading)
        return View::loading;
    if (!m_recipe)
        return View::notFound;
    return m_enhanced ? View::preview : View::input;
}

QString RecipeEnhanceScreen::errorText() const
{
    return m_errorRow->isVisible() ? m_error->text() : QString();
}

QCoro::Task<void> RecipeEnhanceScreen::load()
{
    QPointer<RecipeEnhanceScreen> self(this);
    RecipeDao dao = m_database.recipeDao();
    const QString id = m_recipeId;
    std::optional<Recipe> recipe;
    QList<Ingredient> ingredients;
    QList<Step> steps;
    try {
        recipe = co_await dao.getRecipeById(id);
        if (recipe) {
            ingredients = co_await dao.getIngredientsForRecipe(id);
            steps = co_await dao.getStepsForRecipe(id);
        }
    } catch (...) {
        // Any failure leaves the not-found view.
        error_report::log(u"Enhance", u"Reading the recipe failed", std::current_exception());
        recipe.reset();
    }
    if (!self)
        co_return;
    m_recipe = std::move(recipe);
    m_ingredients = std::move(ingredients);
    m_steps = std::move(steps);
    m_loading = false;
    m_views->setCurrentWidget(m_recipe ? m_inputView : m_notFoundView);
}

void RecipeEnhanceScreen::copyBlob()
{
    if (!m_recipe)
        return;
    QGuiApplication::clipboard()->setText(AiImportService::buildEnhanceBlob(*m_recipe, m_ingredients, m_steps));
    AppSnackbar::success(this, contextCatalogue(this)->enhanceCopied());
}

void RecipeEnhanceScreen::showError(const QString& error)
{
    m_error->setText(error);
    m_errorRow->setVisible(!error.isEmpty());
}

QCoro::Task<void> RecipeEnhanceScreen::preview()
{
    const QString text = m_paste->toPlainText().trimmed();
    if (text.isEmpty() || !m_recipe || m_reading) {
        emit previewEnded();
        co_return;
    }
    QPointer<RecipeEnhanceScreen> self(this);
    m_reading = true;
    m_previewButton->setEnabled(false);
    // A pasted answer can be megabytes: read and compared off the UI thread, against copies.
    struct Read {
        EnhancedRecipeResult parsed;
        LineDiffResult ingredientDiff;
        LineDiffResult stepDiff;
    };
    auto read = [text, ingredients = m_ingredients, steps = m_steps]() {
        Read done{AiImportService::parseSingleEnhancedRecipe(text), {}, {}};
        if (!done.parsed.ok())
            return done;
        const Json& answer = done.parsed.recipe;
        const auto listOf = [&answer](const char* key) {
            return answer.is_object() && answer.contains(key) ? answer[key] : Json::array();
        };
        done.ingredientDiff = lineDiff(ingredientDiffLines(ingredients), enhancedIngredientDiffLines(listOf("ingredients")));
        done.stepDiff = lineDiff(stepDiffLines(steps), enhancedStepDiffLines(listOf("steps")));
        return done;
    };
    Read done = co_await runOnWorker(std::move(read));
    if (!self || m_closed)
        co_return;
    m_reading = false;
    m_previewButton->setEnabled(true);
    if (!done.parsed.ok()) {
        showError(done.parsed.error);
        emit previewEnded();
        co_return;
    }
    m_enhanced = std::move(done.parsed.recipe);
    // Made once here, not on every build of the comparison.
    m_ingredientDiff = std::move(done.ingredientDiff);
    m_stepDiff = std::move(done.stepDiff);
    ++m_diffsMade;
    showError(QString());
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    buildPreview();
    m_views->setCurrentWidget(m_previewView);
    m_back->setToolTip(contextCatalogue(this)->enhanceBackToEdit());
    emit previewEnded();
}

void RecipeEnhanceScreen::buildPreview()
{
    // The switch is kept; everything else is made anew for this answer.
    m_switch->setParent(nullptr);
    while (QLayoutItem* item = m_previewColumn->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    m_chips.clear();
    const ColorScheme scheme = schemeOf(parentWidget());
    const EnhanceChangeSummary summary = enhanceChangeSummary(*m_recipe, m_ingredients, m_steps, *m_enhanced);
    m_previewColumn->addWidget(wrapped(contextCatalogue(this)->enhanceWhatChanged(), m_previewBody, 15, true));
    auto* chips = new QWidget(m_previewBody);
    auto* flow = new FlowLayout(8, 8, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const ChangeChip& chip : summary.chips) {
        const QColor color = toneColor(chip.tone, scheme);
        auto* label = new QLabel(chip.label, chips);
        label->setObjectName(QStringLiteral("enhanceChip"));
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 14px; padding: 5px 12px;"
                                            " font-weight: bold; }")
                .arg(rgba(color, 0.12), color.name()));
        if (chip.warningIcon) {
            label->setText(QStringLiteral("⚠ ") + chip.label);
            label->setProperty("chipLabel", chip.label);
        }
        flow->addWidget(label);
        m_chips.append(label);
    }
    m_previewColumn->addWidget(chips);
    m_warning = nullptr;
    if (summary.ingredientCountChanged) {
        m_warning = wrapped(QStringLiteral("Heads up: the ingredient count changed — double-check nothing was dropped before "
                                           "accepting."),
            m_previewBody, 13);
        m_warning->setObjectName(QStringLiteral("enhanceCountWarning"));
        m_warning->setStyleSheet(QStringLiteral("color: %1;").arg(scheme.error.name()));
        m_previewColumn->addWidget(m_warning);
    }
    m_switch->setParent(m_previewBody);
    m_previewColumn->addWidget(m_switch);
    m_switch->show();

    m_previewPages = new QStackedWidget(m_previewBody);
    m_resultView = new EnhanceResultView(*m_enhanced, m_recipe->title, m_previewPages);
    m_compareView = new EnhanceCompareView(m_ingredientDiff, m_stepDiff, m_previewPages);
    m_previewPages->addWidget(m_resultView);
    m_previewPages->addWidget(m_compareView);
    m_previewPages->setCurrentIndex(m_compare ? 1 : 0);
    m_previewColumn->addWidget(m_previewPages);
    m_previewColumn->addStretch(1);
    QTimer::singleShot(0, this, [this] { placeSwitch(m_compare ? 1.0 : 0.0); });
}

QStringList RecipeEnhanceScreen::chipLabels() const
{
    QStringList out;
    for (const QLabel* chip : m_chips)
        out << (chip->property("chipLabel").isValid() ? chip->property("chipLabel").toString() : chip->text());
    return out;
}

bool RecipeEnhanceScreen::showsCountWarning() const
{
    return m_warning != nullptr;
}

void RecipeEnhanceScreen::backToInput()
{
    if (m_saving)
        return;
    m_enhanced.reset();
    m_back->setToolTip(QString());
    m_views->setCurrentWidget(m_inputView);
}

QCoro::Task<void> RecipeEnhanceScreen::accept()
{
    if (!m_enhanced || m_saving)
        co_return;
    QPointer<RecipeEnhanceScreen> self(this);
    m_saving = true;
    m_accept->setEnabled(false);
    m_discard->setEnabled(false);
    m_accept->setIcon(QIcon());
    m_accept->setText(contextCatalogue(this)->enhanceSaving());
    EnhancementApplyResult result = co_await AiImportService::applyEnhancement(m_database, *m_enhanced, m_recipeId);
    if (!self)
        co_return;
    // A recipe deleted meanwhile is not a rewrite: say so rather than claim an update.
    const auto l10n = contextCatalogue(this);
    QString reason;
    if (!result.ok()) {
        logLine(u"Enhance", QStringLiteral("Updating the recipe failed: ") + result.error);
        reason = result.failure ? error_report::userText(*l10n, result.failure) : l10n->errorDataUnreadable();
    } else if (!result.applied) {
        reason = l10n->errorNoLongerExists();
    }
    if (reason.isEmpty()) {
        AppSnackbar::success(this, contextCatalogue(this)->enhanceUpdated());
        close(true);
        co_return;
    }
    m_saving = false;
    m_accept->setEnabled(true);
    m_discard->setEnabled(true);
    m_accept->setText(buttonText(contextCatalogue(this)->enhanceAccept()));
    m_accept->setIcon(AppIcons::icon(QStringLiteral(":/icons/check.svg"), appColors(this).onAccent, 18));
    AppSnackbar::error(this, l10n->enhanceUpdateFailed(reason));
}

void RecipeEnhanceScreen::close(bool rewritten)
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_closer)
        m_closer(rewritten);
}

bool openRecipeEnhance(QWidget* context, AppContext& app, const QString& recipeId, std::function<void()> rewritten)
{
    const std::optional<Navigator> navigator = Navigator::of(context);
    if (!navigator || !navigator->router)
        return false;
    QPointer<AppRouter> router = navigator->router;
    auto key = std::make_shared<quint64>(0);
    *key = router->pushPage([&app, recipeId, router, key, rewritten = std::move(rewritten)](QWidget* parent) -> QWidget* {
        auto* screen = new RecipeEnhanceScreen(app.database().database(), recipeId, parent);
        screen->setCloser([router, key, rewritten](bool done) {
            // After the click that asked for it has returned: the router deletes the page.
            if (!router)
                return;
            QTimer::singleShot(0, router.data(), [router, key, rewritten, done] {
                if (router)
                    router->closePage(*key);
                if (done && rewritten)
                    rewritten();
            });
        });
        return screen;
    });
    return true;
}

} // namespace quillmere

#include "moc_recipe_enhance_screen.cpp"
