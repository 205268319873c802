/*
 * Drives the nutrition sheet by turning clicks into calls on one NutritionSheetSession, whose
 * changed signal leads back to refresh(), where the widgets are brought in line with the session.
 * The first show starts a calculation, and results, errors and field texts are then read from the
 * session. The error page and the manual page are built on demand into placeholder slots, so their
 * widget pointers can be null. A tap on a result row leads to the linked recipe picker or the
 * match dialog, and either answer goes back to the session. finishSheet() closes the session, then
 * ends the adaptive sheet with a record or an empty value.
 */
#include "ui/screens/nutrition/nutrition_calculation_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/navigator_scope.h"
#include "services/nutrition/nutrition_calculator.h"
#include "services/nutrition/usda_service.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/nutrition/ingredient_match_dialog.h"
#include "ui/screens/nutrition/linked_recipe_picker.h"
#include "ui/screens/nutrition/nutrition_tips_dialog.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/nutrition/nutrition_results_view.h"
#include "ui/widgets/nutrition/nutrition_style.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Plain text is set before the text itself, so QLabel never guesses rich text and a message
// containing tags is shown literally. The colour goes through the palette's WindowText role, which
// leaves the label free of a style sheet.
QLabel* sheetLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// Keeps the first two characters of the locale, so "pt_BR" gives "pt".
QString languageOf(const QWidget* context)
{
    return contextCatalogue(context)->catalogueLocale().left(2);
}

} // namespace

// The calculator and food service are held by reference in the returned struct, so both must
// outlive any sheet opened with it.
NutritionSheetServices NutritionSheetServices::of(AppContext& app)
{
    return {app.nutritionCalculator(), app.usda(), app.database().recipeDao(), RecipeImageServices::of(app)};
}

NutritionCalculationSheet::NutritionCalculationSheet(NutritionSheetServices services,
    NutritionSheetSession::Inputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("nutritionCalculationSheet"));
    // Created before any widget, because the handlers below and refresh() use m_session without a
    // null check. It is built from m_services, as the services parameter has already been moved
    // from.
    m_session = new NutritionSheetSession(std::move(inputs), m_services.calculator, m_services.usda,
        m_services.recipes, this);
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    const NutritionInks inks = NutritionInks::of(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SheetHandle(0, 4, this));
    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 8, 12, 8);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/tune.svg"), 24, inks.primary, devicePixelRatioF()));
    header->addWidget(icon);
    header->addWidget(sheetLabel(l10n->nutritionCalculate(), 20, QFont::DemiBold, colors.ink, this), 1);
    m_close = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/close.svg"), colors.ink, 20), QString(), this);
    m_close->setFlat(true);
    // The button has an icon and no text, so this name is what a screen reader can announce.
    m_close->setAccessibleName(l10n->actionCancel());
    // Finishes with an invalid QVariant, which show() turns into "no record".
    connect(m_close, &QPushButton::clicked, this, [this] { finishSheet(); });
    header->addWidget(m_close);
    column->addLayout(header);

    m_tabs = new QTabBar(this);
    m_tabs->addTab(AppIcons::icon(QStringLiteral(":/icons/bolt.svg"), inks.primary), l10n->nutritionAutoCalculate());
    m_tabs->addTab(AppIcons::icon(QStringLiteral(":/icons/edit.svg"), inks.primary), l10n->nutritionManualEntry());
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    column->addWidget(m_tabs);
    m_pages = new QStackedWidget(this);
    // The page order must match the tab order, automatic at 0 and manual at 1, because the tab
    // handler passes its index straight to the stack.
    m_pages->addWidget(buildAutoPage());
    // The manual page is built the first time its tab comes up; its texts live in the session.
    m_pages->addWidget(new QWidget(m_pages));
    column->addWidget(m_pages, 1);
    // Only a click on a tab changes the mode.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) { m_session->setManualMode(index == 1); });
    // Connected only after both addTab() calls: adding the first tab already emits currentChanged,
    // at a time when m_pages is still null. m_copy doubles as the mark that the manual page
    // exists, since buildManualPage() sets it.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index == 1 && !m_copy) {
            QWidget* placeholder = m_pages->widget(1);
            m_pages->insertWidget(1, buildManualPage());
            // After the insert at 1 the placeholder sits at 2. removeWidget() takes it out of the
            // stack but does not delete it, hence the deleteLater() that follows.
            m_pages->removeWidget(placeholder);
            placeholder->deleteLater();
        }
        m_pages->setCurrentIndex(index);
        if (index == 1)
            m_session->manualTabShown();
        // Fills the fields of a page that was just built; earlier calls skipped them because their
        // pointers were null.
        refresh();
    });

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(20, 10, 20, 16);
    m_recalculate = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/refresh.svg"), inks.primary),
        l10n->nutritionRecalculate(), this);
    m_save = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/save.svg"), colors.onAccent),
        l10n->nutritionSave(), this);
    m_save->setDefault(true);
    m_save->setObjectName(QStringLiteral("nutritionSaveButton"));
    // The object name in the selector keeps these rules on this one button.
    m_save->setStyleSheet(QStringLiteral("#nutritionSaveButton { background: %1; color: %2; border-radius: 18px;"
                                         " padding: 8px 18px; font-weight: 600; }")
                              .arg(colors.accent.name(), colors.onAccent.name()));
    bar->addWidget(m_recalculate, 1);
    bar->addWidget(m_save, 1);
    column->addLayout(bar);
    connect(m_recalculate, &QPushButton::clicked, this, [this] { m_session->calculate(); });
    connect(m_save, &QPushButton::clicked, this, &NutritionCalculationSheet::save);
    // From here on a session change can run refresh(), which uses m_autoPages and m_recalculate
    // without null checks, so the connection has to come after both are built.
    connect(m_session, &NutritionSheetSession::changed, this, &NutritionCalculationSheet::refresh);
    refreshFields();
    refresh();
}

NutritionCalculationSheet::~NutritionCalculationSheet()
{
    // The session is a child object and is deleted later, by the base class destructor. Closing it
    // here covers a sheet that is torn down without finishSheet(); after finishSheet() this is a
    // second close().
    m_session->close();
}

// Adds the three views in the order of the AutoView enum: loading at 0, error at 1, results at 2.
// autoView() and refresh() cast between the enum and the stack index, so a view added elsewhere in
// the order would show the wrong page.
QWidget* NutritionCalculationSheet::buildAutoPage()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    m_autoPages = new QStackedWidget(this);

    auto* loading = new QWidget(m_autoPages);
    auto* loadingColumn = new QVBoxLayout(loading);
    // One part of stretch above and two below place the content above the middle: 300 spare pixels
    // are split into 100 and 200.
    loadingColumn->addStretch(1);
    auto* spinner = new QProgressBar(loading);
    // An empty range from 0 to 0 turns the bar into a busy indicator without a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(160, 6);
    loadingColumn->addWidget(spinner, 0, Qt::AlignHCenter);
    auto* calculating = sheetLabel(l10n->nutritionCalculating(), 16, QFont::Medium, colors.ink, loading);
    loadingColumn->addWidget(calculating, 0, Qt::AlignHCenter);
    loadingColumn->addWidget(
        sheetLabel(l10n->nutritionMatchingIngredients(), 13, QFont::Normal, colors.inkMuted, loading), 0, Qt::AlignHCenter);
    loadingColumn->addStretch(2);
    m_autoPages->addWidget(loading);

    // The error page is built the first time a run fails; most sheets never show it.
    m_autoPages->addWidget(new QWidget(m_autoPages));

    auto* results = new QScrollArea(m_autoPages);
    // Lets the holder follow the viewport's width instead of keeping its own size.
    results->setWidgetResizable(true);
    results->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget(results);
    // Stays empty until refresh() puts the first results view into it.
    m_resultsHolder = new QVBoxLayout(holder);
    m_resultsHolder->setContentsMargins(0, 0, 0, 0);
    results->setWidget(holder);
    m_autoPages->addWidget(results);
    return m_autoPages;
}

// Called once, from showErrorPage(). It sets m_errorText, and that pointer being non-null is how
// the other methods know that the page exists.
QWidget* NutritionCalculationSheet::buildErrorPage()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* error = new QWidget(m_autoPages);
    auto* errorColumn = new QVBoxLayout(error);
    errorColumn->setContentsMargins(24, 24, 24, 24);
    errorColumn->addStretch(1);
    auto* errorIcon = new QLabel(error);
    errorIcon->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/error.svg"), 56, colors.error, devicePixelRatioF()));
    errorColumn->addWidget(errorIcon, 0, Qt::AlignHCenter);
    errorColumn->addWidget(sheetLabel(l10n->nutritionCalculationFailed(), 17, QFont::DemiBold, colors.ink, error), 0,
        Qt::AlignHCenter);
    // Starts empty; refresh() writes the session's error into it right after the page is shown.
    m_errorText = sheetLabel({}, 13, QFont::Normal, colors.inkMuted, error);
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    // Limits the message to five lines: with a line spacing of 16 pixels the label stops at 80, so
    // a long error cannot push Retry off the page.
    m_errorText->setMaximumHeight(m_errorText->fontMetrics().lineSpacing() * 5);
    errorColumn->addWidget(m_errorText);
    m_retry = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/refresh.svg"), colors.accent), l10n->actionRetry(),
        error);
    connect(m_retry, &QPushButton::clicked, this, [this] { m_session->calculate(); });
    errorColumn->addWidget(m_retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch(2);
    return error;
}

// Creates the inputs and registers them in m_fields, but leaves them empty: the tab handler calls
// refresh() afterwards, which copies the session's texts in.
QWidget* NutritionCalculationSheet::buildManualPage()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    const NutritionInks inks = NutritionInks::of(this);
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 12, 20, 12);
    auto* card = new QFrame(page);
    card->setObjectName(QStringLiteral("manualEntryCard"));
    card->setStyleSheet(QStringLiteral("#manualEntryCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                            .arg(colors.surfaceHigh.name(), colors.border.name()));
    auto* cardColumn = new QVBoxLayout(card);
    auto* cardHeader = new QHBoxLayout;
    auto* icon = new QLabel(card);
    icon->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/edit.svg"), 20, inks.primary, devicePixelRatioF()));
    cardHeader->addWidget(icon);
    cardHeader->addWidget(sheetLabel(l10n->nutritionManualEntryTitle(), 15, QFont::DemiBold, colors.ink, card), 1);
    cardColumn->addLayout(cardHeader);
    auto* description = sheetLabel(l10n->nutritionManualEntryDescription(), 13, QFont::Normal, colors.inkSecondary, card);
    description->setWordWrap(true);
    cardColumn->addWidget(description);
    column->addWidget(card);
    m_copy = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/swap_horiz.svg"), inks.primary),
        l10n->nutritionCopyFromAuto(), page);
    // The fields are refreshed directly, so the copied numbers appear whether or not the session
    // also emits changed.
    connect(m_copy, &QPushButton::clicked, this, [this] {
        m_session->copyFromAutoCalculated();
        refreshFields();
    });
    column->addWidget(m_copy);

    using Field = NutritionSheetSession::Field;
    // The order here is the order on screen. The two headings hang on calories and fiber, so each
    // of these must remain the first row of its group.
    const struct {
        Field field;
        QString label;
        QString unit;
    } rows[] = {{Field::calories, l10n->nutritionCalories(), QStringLiteral("kcal")},
        {Field::protein, l10n->nutritionProtein(), QStringLiteral("g")},
        {Field::carbohydrates, l10n->nutritionCarbs(), QStringLiteral("g")},
        {Field::fat, l10n->nutritionFat(), QStringLiteral("g")},
        {Field::fiber, l10n->nutritionFiber(), QStringLiteral("g")},
        {Field::sugar, l10n->nutritionSugar(), QStringLiteral("g")},
        {Field::sodium, l10n->nutritionSodium(), QStringLiteral("mg")}};
    for (const auto& row : rows) {
        if (row.field == Field::calories)
            column->addWidget(sheetLabel(l10n->nutritionMainNutrients(), 14, QFont::DemiBold, colors.ink, page));
        if (row.field == Field::fiber)
            column->addWidget(sheetLabel(l10n->nutritionOtherNutrients(), 14, QFont::DemiBold, colors.ink, page));
        auto* line = new QHBoxLayout;
        line->addWidget(sheetLabel(row.label, 14, QFont::Normal, colors.ink, page), 1);
        auto* field = new QLineEdit(page);
        // This is a hint for on-screen keyboards and filters nothing; what a field may hold is
        // decided by setFieldText() below.
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        field->setAlignment(Qt::AlignRight);
        field->setFixedWidth(120);
        const Field which = row.field;
        // textEdited is emitted for the user's typing but not for setText(), so writing the kept
        // text back does not call this handler again. If the session answers "12" to a typed
        // "12a", the field falls back to "12". Equal texts are left alone, because setText() would
        // move the cursor to the end.
        connect(field, &QLineEdit::textEdited, this, [this, field, which](const QString& typed) {
            const QString kept = m_session->setFieldText(which, typed);
            if (kept != typed)
                field->setText(kept);
        });
        // The slot is the enum value, not the row number, which is how refreshFields() and field()
        // look it up.
        m_fields[int(which)] = field;
        line->addWidget(field);
        auto* unit = sheetLabel(row.unit, 13, QFont::Normal, colors.inkMuted, page);
        unit->setFixedWidth(36);
        line->addWidget(unit);
        column->addLayout(line);
    }
    column->addStretch(1);
    return page;
}

// The calculation waits for the first show rather than starting in the constructor. Show events
// come again whenever the sheet is hidden and shown, and m_didStart keeps those from starting
// another run.
void NutritionCalculationSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_didStart)
        return;
    m_didStart = true;
    m_session->calculate();
}

NutritionCalculationSheet::AutoView NutritionCalculationSheet::autoView() const
{
    return AutoView(m_autoPages->currentIndex());
}

// Runs on each session change and each tab switch, so it must be cheap to repeat. Loading wins
// over an error, so a retry shows the spinner even if the session still holds the last failure.
// With neither, the results view shows, and stays blank until there is a result.
void NutritionCalculationSheet::refresh()
{
    if (m_session->isLoading())
        m_autoPages->setCurrentIndex(int(AutoView::loading));
    else if (m_session->error())
        showErrorPage();
    else
        m_autoPages->setCurrentIndex(int(AutoView::results));
    // Null until the first failure. Once built, the text is emptied again when the session has no
    // error.
    if (m_errorText)
        m_errorText->setText(m_session->error().value_or(QString()));

    // The results view is rebuilt only when appliedResults() differs from the number drawn last,
    // so unrelated changes, such as a typed digit, leave the current view in place. If the number
    // goes from 1 to 2, the view is replaced once and later calls skip this block.
    if (m_session->result() && m_session->appliedResults() != m_shownResults) {
        m_shownResults = m_session->appliedResults();
        // Deleting a widget also removes it from its layout, so the new view is alone in
        // m_resultsHolder. On the first pass the pointer is null, which delete accepts.
        delete m_results;
        m_results = new NutritionResultsView({*m_session->result(), m_session->manuallyEdited(),
                                                 m_session->chosenScales(), m_session->linkScales(),
                                                 m_session->inputs().servingsText},
            m_resultsHolder->parentWidget());
        m_resultsHolder->addWidget(m_results);
        connect(m_results, &NutritionResultsView::ingredientTapped, this, &NutritionCalculationSheet::openRow);
        connect(m_results, &NutritionResultsView::howToFixRequested, this, [this] { showNutritionTips(this); });
    }
    // Depends on the session's mode rather than on the visible tab.
    m_recalculate->setVisible(!m_session->isManualMode());
    if (m_copy)
        m_copy->setVisible(bool(m_session->result()));
    refreshFields();
}

// Swaps the placeholder for the real page on first use. Inserting at 1 moves the placeholder to 2
// and the results to 3; removing the placeholder brings the results back to 2, where AutoView
// expects them.
void NutritionCalculationSheet::showErrorPage()
{
    if (!m_errorText) {
        QWidget* placeholder = m_autoPages->widget(int(AutoView::error));
        m_autoPages->insertWidget(int(AutoView::error), buildErrorPage());
        m_autoPages->removeWidget(placeholder);
        placeholder->deleteLater();
    }
    m_autoPages->setCurrentIndex(int(AutoView::error));
}

// Writes only texts that differ. A change signal can arrive while the user types, and an
// unconditional setText() would throw the cursor to the end of the field.
void NutritionCalculationSheet::refreshFields()
{
    for (int i = 0; i < NutritionSheetSession::kFieldCount; ++i) {
        if (!m_fields[i])
            continue;
        const QString text = m_session->fieldText(NutritionSheetSession::Field(i));
        if (m_fields[i]->text() != text)
            m_fields[i]->setText(text);
    }
}

// The index refers to ingredientResults of the current result; without a result, or with an index
// outside it, the tap does nothing.
void NutritionCalculationSheet::openRow(int index)
{
    const std::optional<NutritionCalculationResult>& result = m_session->result();
    if (!result || index < 0 || index >= result->ingredientResults.size())
        return;
    // Copied rather than referenced, because the session can replace its result while the dialog
    // is open.
    const IngredientNutritionResult row = result->ingredientResults[index];
    if (!row.isLinkedRecipe) {
        // The returned task is dropped on purpose: a QCoro task starts at once and keeps running
        // without its handle.
        editIngredient(row);
        return;
    }
    const NutritionSheetSession::PickerChoice choice = m_session->pickerChoiceFor(row);
    // The picker's callbacks can fire after this sheet is gone, so they hold a guarded pointer and
    // check it before each use.
    QPointer<NutritionCalculationSheet> self(this);
    LinkedRecipePicker::Inputs inputs{choice.ingredientName, choice.links, choice.selectedRecipeId, choice.scale,
        [self, name = choice.ingredientName](std::optional<QString> id, double scale) {
            if (self)
                self->m_session->applyLinkedChoice(name, std::move(id), scale);
        },
        [self](QString id) {
            if (self)
                self->openLinkedRecipe(id);
        },
        m_services.images};
    m_picker = LinkedRecipePicker::open(this, std::move(inputs));
}

// Ends the picker first, then the sheet, then navigates, so no sheet is left on top of the recipe
// page. The sheet finishes without a record, so leaving this way saves nothing.
void NutritionCalculationSheet::openLinkedRecipe(const QString& recipeId)
{
    if (m_picker)
        m_picker->finish();
    // Looked up through this widget before finishSheet() ends the sheet that holds it.
    const std::optional<Navigator> navigator = Navigator::of(this);
    finishSheet();
    if (navigator && navigator->router)
        navigator->router->push(QStringLiteral("/recipe/") + recipeId);
}

// The row is taken by value because it must live in the coroutine's frame across both waits; a
// reference could dangle by then. The sheet may be destroyed during either wait, so self is
// checked after each one before a member is touched.
QCoro::Task<> NutritionCalculationSheet::editIngredient(IngredientNutritionResult row)
{
    QPointer<NutritionCalculationSheet> self(this);
    auto asking = IngredientMatchDialog::ask(this, {row.ingredient.name, row.displayText(), row.nutrition},
        m_services.usda);
    const std::optional<IngredientEditResult> edit = co_await asking;
    // No edit means the dialog was left without an answer, and the session stays as it was.
    if (!self || !edit)
        co_return;
    auto applying = m_session->applyIngredientEdit(row, *edit);
    const std::optional<QString> failure = co_await applying;
    if (self && failure)
        AppSnackbar::error(this, *failure);
}

// Without a record the sheet stays open. Manual mode then asks for at least one value, while
// automatic mode does nothing.
void NutritionCalculationSheet::save()
{
    const std::optional<NutritionData> record = m_session->saveRecord();
    if (!record) {
        if (m_session->isManualMode())
            AppSnackbar::info(this, contextCatalogue(this)->nutritionEnterAtLeastOne());
        return;
    }
    // The type inside the QVariant must be NutritionData, since show() tests for exactly that
    // conversion.
    finishSheet(QVariant::fromValue(*record));
}

// The default argument is an invalid QVariant and means "closed without saving". Outside an
// adaptive sheet there is nothing to finish, and only the session is closed.
void NutritionCalculationSheet::finishSheet(const QVariant& result)
{
    m_session->close();
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(result);
}

QSize NutritionCalculationSheet::sizeHint() const
{
    return {kDialogWidth, kDialogHeight};
}

// findChild() searches all levels, so the content is found although the draggable sheet and its
// scroll area lie in between.
NutritionCalculationSheet* NutritionCalculationSheet::in(AdaptiveSheet* sheet)
{
    return sheet ? sheet->findChild<NutritionCalculationSheet*>() : nullptr;
}

AdaptiveSheet* NutritionCalculationSheet::open(QWidget* context, NutritionSheetServices services,
    NutritionSheetSession::Inputs inputs)
{
    // Both an empty code and "en" are replaced by the interface language: under a "de" locale "en"
    // becomes "de", while "fr" is kept as passed.
    if (inputs.languageCode.isEmpty() || inputs.languageCode == QLatin1String("en"))
        inputs.languageCode = languageOf(context);
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = kDialogWidth;
    options.desktopMaxHeight = kDialogHeight;
    // The builders own their captures, so they do not depend on open()'s parameters still existing
    // when they run. The content gets copies of services and inputs.
    return showAdaptiveSheet(context, [services = std::move(services), inputs = std::move(inputs)](QWidget* host) {
        return new AdaptiveDraggableSheet({0.9, 0.5, 0.95, true}, [services, inputs](QScrollArea* scroller) {
            return new NutritionCalculationSheet(services, inputs, scroller);
        }, host);
    }, options);
}

// The arguments are taken by value because the coroutine can outlive the caller's statement;
// context is used only before the first wait, so it need not live until the answer comes.
QCoro::Task<std::optional<NutritionData>> NutritionCalculationSheet::show(QWidget* context,
    NutritionSheetServices services, std::optional<NutritionData> existing, QList<Ingredient> rows,
    std::optional<QString> recipeId, QString servingsText)
{
    AdaptiveSheet* sheet = open(context, std::move(services),
        {std::move(existing), std::move(rows), std::move(recipeId), std::move(servingsText), languageOf(context)});
    if (!sheet)
        co_return std::nullopt;
    auto waiting = sheetResult(sheet);
    const QVariant answer = co_await waiting;
    // Closing without saving delivers an invalid QVariant, which cannot convert and so becomes an
    // empty optional.
    if (!answer.canConvert<NutritionData>())
        co_return std::nullopt;
    co_return answer.value<NutritionData>();
}

} // namespace quillmere

#include "moc_nutrition_calculation_sheet.cpp"
