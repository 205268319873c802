/*
 * Lets the user replace what an ingredient was matched to, by picking a food from a search or by
 * typing its nutrition values. Typing in the search field goes through a debounce timer to
 * search(), a coroutine that fills m_results; showResults() then redraws the list from that state.
 * A card or the manual button ends in finish(), which hands an IngredientEditResult to the
 * surrounding sheet. open() creates that sheet, and ask() wraps it as an awaitable question. A
 * generation counter decides which search may still change the list.
 */
#include "ui/screens/nutrition/ingredient_match_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/nutrition/nutrition_sheet_session.h"
#include "services/nutrition/usda_service.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/nutrition/nutrition_style.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/sheet_answer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace quillmere {

// A null debounce gets a real timer of kDebounceMs; a caller can pass its own to control when
// searches start. The service is kept as a reference and has to outlive the dialog.
IngredientMatchDialog::IngredientMatchDialog(Inputs inputs, UsdaService& usda,
    std::unique_ptr<DebounceTimer> debounce, QWidget* parent)
    : QWidget(parent)
    , m_usda(usda)
    , m_debounce(debounce ? std::move(debounce) : std::make_unique<QtDebounceTimer>(kDebounceMs))
    , m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("ingredientMatchDialog"));
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->addWidget(plainTextLabel(l10n->nutritionEditIngredient(), 18, QFont::DemiBold, colors.ink, this));
    titles->addWidget(plainTextLabel(m_inputs.ingredientText, 13, QFont::Normal, colors.inkMuted, this));
    header->addLayout(titles, 1);
    m_close = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/close.svg"), colors.ink, 20), QString(), this);
    m_close->setFlat(true);
    m_close->setAccessibleName(l10n->actionCancel());
    header->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(header);

    m_tabs = new QTabBar(this);
    m_tabs->addTab(l10n->nutritionSearchUsda());
    m_tabs->addTab(l10n->nutritionEnterManually());
    m_tabs->setExpanding(true);
    column->addWidget(m_tabs);
    m_pages = new QStackedWidget(this);
    // The pages go in the same order as the tabs, because the tab index is used directly as the
    // page index below.
    m_pages->addWidget(buildSearchPage());
    m_pages->addWidget(buildManualPage());
    column->addWidget(m_pages, 1);
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });

    // Searches only if the field still holds the text that started the timer. After typing "flour"
    // and pressing the clear button, the field is empty, so a timer that fires late does nothing.
    m_debounce->setCallback([this] {
        if (m_search->text() == m_pendingText)
            search(m_pendingText);
    });
    // setText() does not emit textEdited, so the first search is started by hand and without the
    // delay. It has to come after both pages are built, because search() calls showResults(),
    // which uses the widgets of the search page.
    m_search->setText(m_inputs.ingredientName);
    search(m_inputs.ingredientName);
}

IngredientMatchDialog::~IngredientMatchDialog() = default;

// Builds the field, the count line, the scrolling list and the empty message. The list and the
// message both take the spare height, and showResults() shows one of them at a time.
QWidget* IngredientMatchDialog::buildSearchPage()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 12, 0, 0);
    auto* fieldRow = new QHBoxLayout;
    m_search = new QLineEdit(page);
    m_search->setPlaceholderText(l10n->nutritionSearchFood());
    m_search->addAction(AppIcons::icon(QStringLiteral(":/icons/search.svg"), colors.inkMuted), QLineEdit::LeadingPosition);
    fieldRow->addWidget(m_search, 1);
    m_clear = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/close.svg"), colors.inkMuted, 16), QString(), page);
    m_clear->setFlat(true);
    fieldRow->addWidget(m_clear);
    column->addLayout(fieldRow);
    m_count = plainTextLabel({}, 12, QFont::Normal, colors.inkMuted, page);
    column->addWidget(m_count);

    auto* scroller = new QScrollArea(page);
    m_scroller = scroller;
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    auto* listHost = new QWidget(scroller);
    m_list = new QVBoxLayout(listHost);
    m_list->setContentsMargins(0, 0, 0, 0);
    // The stretch stays the last item of the list and pushes the cards to the top; showResults()
    // inserts in front of it.
    m_list->addStretch(1);
    scroller->setWidget(listHost);
    column->addWidget(scroller, 1);
    m_empty = plainTextLabel({}, 14, QFont::Normal, colors.inkMuted, page);
    m_empty->setAlignment(Qt::AlignCenter);
    column->addWidget(m_empty, 1);

    connect(m_search, &QLineEdit::textEdited, this, &IngredientMatchDialog::textEdited);
    // Clearing the field from code emits no textEdited, so the results are emptied and redrawn
    // here.
    connect(m_clear, &QPushButton::clicked, this, [this] {
        m_search->clear();
        m_results.clear();
        // A search still in flight no longer counts.
        ++m_searchGeneration;
        m_isSearching = false;
        showResults();
    });
    return page;
}

// Builds six number fields filled from the current nutrition, if there is one. Labels, prefill
// values, m_fields and the values in saveManual() share one order: calories, protein,
// carbohydrates, fat, fiber, sugar.
QWidget* IngredientMatchDialog::buildManualPage()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    const NutritionInks inks = NutritionInks::of(this);
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 12, 0, 0);
    auto* hint = plainTextLabel(l10n->nutritionManualIngredientHint(), 13, QFont::Normal, colors.inkSecondary, page);
    hint->setWordWrap(true);
    hint->setObjectName(QStringLiteral("manualHint"));
    QColor tint = inks.primary;
    tint.setAlphaF(0.1);
    // The colour is written with its alpha (HexArgb), otherwise the tint of 0.1 would come out
    // opaque.
    hint->setStyleSheet(QStringLiteral("#manualHint { background: %1; border-radius: 8px; padding: 10px; }")
                            .arg(tint.name(QColor::HexArgb)));
    column->addWidget(hint);
    const std::array<std::pair<QString, QString>, 6> labels = {{{l10n->nutritionCalories(), QStringLiteral("kcal")},
        {l10n->nutritionProtein(), QStringLiteral("g")}, {l10n->nutritionCarbs(), QStringLiteral("g")},
        {l10n->nutritionFat(), QStringLiteral("g")}, {l10n->nutritionFiber(), QStringLiteral("g")},
        {l10n->nutritionSugar(), QStringLiteral("g")}}};
    const std::optional<NutritionData>& current = m_inputs.currentNutrition;
    // Without current nutrition the six values are empty, not 0, so the form does not claim
    // figures nobody entered.
    const std::array<std::optional<double>, 6> prefill = {current ? current->calories : std::nullopt,
        current ? current->protein : std::nullopt, current ? current->carbohydrates : std::nullopt,
        current ? current->fat : std::nullopt, current ? current->fiber : std::nullopt,
        current ? current->sugar : std::nullopt};
    for (int i = 0; i < 6; ++i) {
        auto* row = new QHBoxLayout;
        row->addWidget(plainTextLabel(labels[i].first, 14, QFont::Normal, colors.ink, page), 1);
        auto* field = new QLineEdit(page);
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        field->setFixedWidth(110);
        field->setAlignment(Qt::AlignRight);
        field->setText(NutritionSheetSession::wholeNumberText(prefill[i]));
        // The field itself is the context object, so the connection ends with it. As setText()
        // emits no textEdited, the filter does not call itself.
        connect(field, &QLineEdit::textEdited, field, [field](const QString& typed) {
            const QString kept = NutritionSheetSession::numericPrefix(typed);
            if (kept != typed)
                field->setText(kept);
        });
        m_fields[i] = field;
        row->addWidget(field);
        auto* unit = plainTextLabel(labels[i].second, 13, QFont::Normal, colors.inkMuted, page);
        unit->setFixedWidth(36);
        row->addWidget(unit);
        column->addLayout(row);
    }
    column->addStretch(1);
    m_applyManual = new QPushButton(l10n->nutritionApplyManual(), page);
    m_applyManual->setDefault(true);
    column->addWidget(m_applyManual);
    connect(m_applyManual, &QPushButton::clicked, this, &IngredientMatchDialog::saveManual);
    return page;
}

// Keeps the text for the timer callback, which compares it with the field before it searches.
void IngredientMatchDialog::textEdited(const QString& text)
{
    m_pendingText = text;
    m_debounce->start();
}

// Takes the text by value because the coroutine goes on after the caller has returned, and
// m_pendingText may change meanwhile. Whatever the outcome, a newer call makes this one's answer
// void.
QCoro::Task<> IngredientMatchDialog::search(QString text)
{
    // Counted up even for blank text, so that emptying the field also drops an answer still on its
    // way. If "flo" ran as 2 and "flour" as 3, the late answer for "flo" finds 2 != 3 and is
    // ignored.
    const quint64 generation = ++m_searchGeneration;
    if (text.trimmed().isEmpty()) {
        m_results.clear();
        m_isSearching = false;
        showResults();
        co_return;
    }
    m_isSearching = true;
    // Shows the busy state at once, while the previous results stay in the list until the answer
    // comes.
    showResults();
    // The dialog can be closed and deleted during the wait; this pointer then turns null.
    QPointer<IngredientMatchDialog> self(this);
    std::optional<QList<UsdaFoodResult>> found;
    try {
        auto searching = m_usda.searchFoods(text, kSearchLimit);
        found = co_await searching;
    } catch (...) {
        // A failed search keeps the list as it was.
        error_report::log(u"Nutrition", u"Food search failed", std::current_exception());
    }
    // The pointer is tested first, because reading m_searchGeneration would touch a deleted
    // dialog. A superseded search also leaves m_isSearching alone, as the flag now belongs to the
    // newer one.
    if (!self || generation != m_searchGeneration)
        co_return;
    // Empty after a failure, while a search that found nothing holds an empty list and does clear
    // the old results.
    if (found)
        m_results = std::move(*found);
    m_isSearching = false;
    showResults();
}

// Joins the parts that exist. Category "Dairy" with 61.4 calories gives "Dairy · 61 cal per 100
// g"; a food with neither gives an empty string, which showResults() takes as a card of one line.
QString IngredientMatchDialog::foodDetails(const UsdaFoodResult& food)
{
    QStringList parts;
    if (food.foodCategory && !food.foodCategory->isEmpty())
        parts.append(*food.foodCategory);
    // The food service holds energy per 100 g.
    if (const std::optional<double> calories = food.calories())
        parts.append(QString::number(std::llround(*calories)) + QStringLiteral(" cal per 100 g"));
    return parts.join(QStringLiteral(" · "));
}

// Redraws the list from m_results and m_isSearching, so both have to be set before the call. The
// cards are made anew each time.
void IngredientMatchDialog::showResults()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    qDeleteAll(m_cards);
    m_cards.clear();
    for (const UsdaFoodResult& food : m_results) {
        const QString details = foodDetails(food);
        auto* card = new QPushButton(m_list->parentWidget());
        card->setObjectName(QStringLiteral("foodResultCard"));
        card->setCursor(Qt::PointingHandCursor);
        card->setAccessibleName(food.description);
        card->setStyleSheet(QStringLiteral("#foodResultCard { text-align: left; background: %1; border: 1px solid %2;"
                                           " border-radius: 10px; padding: 8px 12px; }")
                                .arg(colors.surfaceHigh.name(), colors.border.name()));
        card->setText(details.isEmpty() ? food.description : food.description + u'\n' + details);
        // The lower height fits the description alone, the higher one the description with the
        // details line below it.
        card->setMinimumHeight(details.isEmpty() ? 40 : 56);
        // The food is copied into the closure, so the card does not depend on m_results, which a
        // later search replaces.
        connect(card, &QPushButton::clicked, this,
            [this, food] { finish(IngredientEditResult{.isManual = false, .food = food}); });
        // count() includes the stretch at the end, so count() - 1 is the place just before it: 0
        // for the first card, 2 when two cards are already there. The cards thus keep the order of
        // the results.
        m_list->insertWidget(m_list->count() - 1, card);
        m_cards.append(card);
    }
    m_count->setVisible(!m_results.isEmpty());
    m_count->setText(QString::number(m_results.size()) + QStringLiteral(" results found"));
    m_empty->setVisible(m_results.isEmpty());
    // Blank while a search runs, so that "no results" does not appear before the answer is in.
    m_empty->setText(m_isSearching ? QString() : l10n->nutritionNoResults());
    m_scroller->setVisible(!m_results.isEmpty());
    // While a search runs the button is disabled and shows the refresh icon as a sign of work.
    m_clear->setEnabled(!m_isSearching);
    m_clear->setIcon(m_isSearching ? AppIcons::icon(QStringLiteral(":/icons/refresh.svg"), colors.inkMuted, 16)
                                   : AppIcons::icon(QStringLiteral(":/icons/close.svg"), colors.inkMuted, 16));
}

// A field without a readable number stays empty in the result and is not turned into 0.
void IngredientMatchDialog::saveManual()
{
    std::array<std::optional<double>, 6> values;
    for (int i = 0; i < 6; ++i)
        values[i] = NutritionSheetSession::readNumber(m_fields[i]->text());
    // At least one of calories, protein, carbohydrates and fat must be given; fiber or sugar alone
    // brings the warning and leaves the dialog open. Presence is tested, not size, so a value of 0
    // counts as given.
    if (!values[0] && !values[1] && !values[2] && !values[3]) {
        AppSnackbar::warning(this, contextCatalogue(this)->nutritionEnterIngredientValues());
        return;
    }
    finish(IngredientEditResult{.isManual = true,
        .nutrition = NutritionData{.calories = values[0],
            .protein = values[1],
            .carbohydrates = values[2],
            .fat = values[3],
            .fiber = values[4],
            .sugar = values[5]}});
}

// The one way out with an answer, for cards and manual entry alike. The result travels in a
// QVariant, which ask() unpacks again.
void IngredientMatchDialog::finish(const IngredientEditResult& result)
{
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(QVariant::fromValue(result));
}

// Returns null when there is no window to show the dialog over. The inputs are kept in the
// builder, but the service is captured by reference and must stay alive while the dialog is open.
AdaptiveSheet* IngredientMatchDialog::open(QWidget* context, Inputs inputs, UsdaService& usda,
    std::unique_ptr<DebounceTimer> debounce)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = window->width();
    // The dialog may take three quarters of the window's height, and the content asks for nearly
    // that: in a window 800 high the limit is 600 and the minimum 600 - 32 = 568. It thus keeps
    // its size when the list is empty.
    options.desktopMaxHeight = window->height() * 0.75;
    // A unique_ptr captured directly would make the builder impossible to copy, so a shared_ptr
    // holds it. The builder moves the timer out; were it run again, it would pass null and the
    // constructor would make its own timer.
    auto timer = std::make_shared<std::unique_ptr<DebounceTimer>>(std::move(debounce));
    auto* sheet = new AdaptiveSheet(window, SheetForm::Dialog,
        [inputs = std::move(inputs), &usda, timer](QWidget* host) {
            auto* dialog = new IngredientMatchDialog(inputs, usda, std::move(*timer), host);
            dialog->setMinimumHeight(int(host->window()->height() * 0.75) - 32);
            return dialog;
        },
        options);
    sheet->show();
    sheet->raise();
    sheet->setFocus(Qt::PopupFocusReason);
    return sheet;
}

// Waits until the sheet is finished. The result is empty when no window was found or when the
// answer holds no IngredientEditResult, as after the close button, so a caller can treat both as
// "no change".
QCoro::Task<std::optional<IngredientEditResult>> IngredientMatchDialog::ask(QWidget* context, Inputs inputs,
    UsdaService& usda)
{
    AdaptiveSheet* sheet = open(context, std::move(inputs), usda);
    if (!sheet)
        co_return std::nullopt;
    auto waiting = sheetResult(sheet);
    const QVariant answer = co_await waiting;
    if (!answer.canConvert<IngredientEditResult>())
        co_return std::nullopt;
    co_return answer.value<IngredientEditResult>();
}

} // namespace quillmere

#include "moc_ingredient_match_dialog.cpp"
