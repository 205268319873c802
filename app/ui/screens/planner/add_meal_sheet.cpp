/*
 * Builds the form for planning one meal and writes it when a recipe is tapped. The chips and the
 * time pill change m_mealType and m_time, and addRecipeToMealPlan() reads both at the moment of
 * the tap. The two coroutines are static and hold the sheet through a QPointer, since it can be
 * destroyed while they wait. After each wait they check that pointer first and then m_open, which
 * showEvent() ties to the surrounding adaptive sheet.
 */
#include "ui/screens/planner/add_meal_sheet.h"

#include "database/app_database.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "services/planner/meal_types.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/planner/meal_type_chip.h"
#include "ui/screens/planner/recipe_search_list.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/date_time_pickers/time_picker_sheet.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/sheet_chrome.h"
#include "utils/id_stamps.h"
#include "utils/locale_dates.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

AddMealSheet::AddMealSheet(AppContext& context, QDateTime day, std::optional<QTime> initialTime, QWidget* parent)
    : QWidget(parent), m_context(context), m_day(std::move(day)), m_time(initialTime)
{
    setObjectName(QStringLiteral("plannerAddMealSheet"));
    // The type must be set before the chips are built, because each chip compares its word with it
    // to start selected.
    m_mealType = initialTime ? mealTypeForHour(initialTime->hour()) : QStringLiteral("Dinner");
    const AppColors colors = appColors(parent ? parent : this);
    const auto l10n = contextCatalogue(parent ? static_cast<const QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 0);
    column->setSpacing(14);
    column->addWidget(new SheetHandle(8, 0, this));
    m_title = new QLabel(l10n->addToDay(formatSkeleton(m_day, u"EEEE", l10n->catalogueLocale())), this);
    m_title->setObjectName(QStringLiteral("plannerAddMealTitle"));
    m_title->setFont(controlFont(this, {22, 700}));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(colors.ink.name()));
    column->addWidget(m_title);

    auto* chips = new QWidget(this);
    auto* flow = new FlowLayout(8, 8, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const MealTypeInfo& type : MealTypes::known()) {
        auto* chip = new MealTypeChip(type.emoji, MealTypes::label(*l10n, type.word), type.word == m_mealType,
            [this, word = type.word] { selectMealType(word); }, chips);
        // The untranslated word is kept on the chip as its key; chip() and selectMealType() look
        // it up there, so they do not depend on the label's language.
        chip->setProperty("mealType", type.word);
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    column->addWidget(chips);

    m_timePill = new QPushButton(this);
    m_timePill->setObjectName(QStringLiteral("plannerTimePill"));
    m_timePill->setCursor(Qt::PointingHandCursor);
    m_timePill->setFixedHeight(36);
    auto* pill = new QHBoxLayout(m_timePill);
    pill->setContentsMargins(12, 0, 8, 0);
    pill->setSpacing(6);
    m_timeIcon = new QLabel(m_timePill);
    // Both labels let mouse events through, so a click on the icon or text reaches the pill. The
    // clear button keeps its own clicks, so clearing the time does not open the picker.
    m_timeIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    pill->addWidget(m_timeIcon);
    m_timeLabel = new QLabel(m_timePill);
    m_timeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    pill->addWidget(m_timeLabel);
    m_clearTime = new QToolButton(m_timePill);
    m_clearTime->setObjectName(QStringLiteral("plannerClearTime"));
    m_clearTime->setAutoRaise(true);
    m_clearTime->setCursor(Qt::PointingHandCursor);
    m_clearTime->setIcon(AppIcons::icon(QStringLiteral(":/icons/close.svg"), Qt::white, 14));
    m_clearTime->setFixedSize(20, 20);
    m_clearTime->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    pill->addWidget(m_clearTime);
    connect(m_clearTime, &QToolButton::clicked, this, [this] { chooseTime(std::nullopt); });
    connect(m_timePill, &QPushButton::clicked, this, [this] { pickTimeOfDay(this); });
    column->addWidget(m_timePill, 0, Qt::AlignLeft);

    // The callback holds a guarded pointer and hands it on to the coroutine, which may still be
    // running after the sheet is gone.
    QPointer<AddMealSheet> self(this);
    m_recipes = new RecipeSearchList(context, [self](const Recipe& recipe) {
        if (self)
            addRecipeToMealPlan(self, recipe);
    }, this);
    column->addWidget(m_recipes, 1);
    // Runs last because it fills and measures the pill's children created above.
    showTime();
}

void AddMealSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The surrounding sheet is looked up on showing rather than in the constructor, where this
    // widget may not sit inside it yet. The flag keeps repeated show events from connecting twice.
    AdaptiveSheet* sheet = AdaptiveSheet::of(this);
    if (sheet && !m_watchingSheet) {
        m_watchingSheet = true;
        connect(sheet, &AdaptiveSheet::finished, this, [this] { m_open = false; });
    }
}

QString AddMealSheet::mealTypeForHour(int hour)
{
    // The bounds are inclusive and tested in rising order, so each test relies on the earlier ones
    // having failed: 10 is breakfast, 11 lunch, 16 a snack and 17 dinner. Hours after midnight
    // count as breakfast.
    if (hour <= 10)
        return QStringLiteral("Breakfast");
    if (hour <= 14)
        return QStringLiteral("Lunch");
    if (hour <= 16)
        return QStringLiteral("Snack");
    if (hour <= 20)
        return QStringLiteral("Dinner");
    return QStringLiteral("Dessert");
}

QTime AddMealSheet::defaultTimeForMeal(const QString& mealType)
{
    return MealTypes::defaultTime(mealType);
}

MealTypeChip* AddMealSheet::chip(const QString& word) const
{
    for (MealTypeChip* chip : m_chips) {
        if (chip->property("mealType").toString() == word)
            return chip;
    }
    // Null for a word without a chip; callers have to check.
    return nullptr;
}

void AddMealSheet::selectMealType(const QString& word)
{
    // The word is stored unchecked; one that matches no chip leaves all chips unselected but is
    // still written with the meal.
    m_mealType = word;
    for (MealTypeChip* chip : m_chips)
        chip->setSelected(chip->property("mealType").toString() == word);
}

void AddMealSheet::chooseTime(std::optional<QTime> time)
{
    m_time = time;
    showTime();
}

QString AddMealSheet::timeText() const
{
    return m_timeLabel->text();
}

// Brings the whole pill in line with m_time: icon, text, clear button, background and width.
// Whatever changes m_time must call this afterwards, as chooseTime() does.
void AddMealSheet::showTime()
{
    const AppColors colors = appColors(this);
    const std::optional<ThemeData> theme = themeOf(this);
    // Without a theme in reach the unchosen state falls back to the app colours.
    const QColor plain = theme ? theme->colorScheme.surfaceContainerHigh : colors.surfaceHigh;
    const QColor onPlain = theme ? theme->colorScheme.onSurface : colors.ink;
    const bool chosen = m_time.has_value();
    const QColor ink = chosen ? QColor(Qt::white) : onPlain;
    m_timeIcon->setPixmap(AppIcons::icon(QStringLiteral(":/icons/schedule.svg"), ink, 18).pixmap(18, 18));
    // "Set time" is the sheet's own fixed text.
    m_timeLabel->setText(chosen ? TimePickerSheet::formatTime(*m_time, QLocale(contextCatalogue(this)->catalogueLocale()))
                                : QStringLiteral("Set time"));
    m_timeLabel->setStyleSheet(QStringLiteral("color: %1; font-weight: %2;").arg(ink.name(), chosen ? QStringLiteral("700")
                                                                                                    : QStringLiteral("400")));
    // The visibility must be settled before the width is measured at the end, since a layout
    // leaves hidden widgets out of its size hint.
    m_clearTime->setVisible(chosen);
    m_timePill->setStyleSheet(QStringLiteral("#plannerTimePill { background: %1; border: none; border-radius: 18px; }")
                                  .arg((chosen ? colors.accent : plain).name(QColor::HexArgb)));
    // A button does not size itself by the layout inside it.
    m_timePill->setFixedWidth(m_timePill->layout()->sizeHint().width());
}

// Opens the time picker and takes over its answer. It starts at the chosen time, or at the meal
// type's default when none is set.
QCoro::Task<void> AddMealSheet::pickTimeOfDay(QPointer<AddMealSheet> self)
{
    const QTime start = self->m_time.value_or(defaultTimeForMeal(self->m_mealType));
    auto picking = pickTime(self, start, QLocale(contextCatalogue(self)->catalogueLocale()));
    const std::optional<QTime> time = co_await picking;
    // No answer leaves the earlier time as it was; clearing goes through the clear button only.
    // The pointer is tested first because the sheet may have been destroyed during the wait.
    if (!self || !self->m_open || !time)
        co_return;
    self->chooseTime(*time);
}

QCoro::Task<void> AddMealSheet::addRecipeToMealPlan(QPointer<AddMealSheet> self, Recipe recipe)
{
    // One meal per sheet: a second tap while the first insert runs would plan it twice.
    if (!self || self->m_adding)
        co_return;
    self->m_adding = true;
    // Taken from the sheet now, so the code after this point does not need the sheet to reach the
    // database.
    AppContext* context = &self->m_context;
    AppDatabase& db = context->database().database();
    MealPlansCompanion row = MealPlansCompanion::insert(db.idStamps().nextId(QStringLiteral("meal_")), self->m_day);
    row.mealType = self->m_mealType;
    row.recipeId = std::optional<QString>(recipe.id);
    // The stored time joins the planner day's date with hour and minute, dropping seconds:
    // 18:30:45 is saved as 18:30:00 on that day. Without a chosen time the column stays empty.
    row.time = self->m_time ? std::optional(QDateTime(self->m_day.date(), QTime(self->m_time->hour(), self->m_time->minute())))
                            : std::nullopt;
    // Copied before the wait, because another chip can be tapped while the insert runs and the
    // message must name the type that was written.
    const QString mealType = self->m_mealType;
    std::exception_ptr failure;
    try {
        co_await context->database().mealPlanDao().insertMealPlan(std::move(row));
    } catch (...) {
        // The exception is kept rather than handled here, so success and failure share the same
        // checks below.
        failure = std::current_exception();
    }
    // Logged before the sheet is checked, so a failure is recorded even when the sheet has gone.
    if (failure)
        error_report::log(u"Planner", u"Adding a meal failed", failure);
    if (!self)
        co_return;
    // Released on failure as well, so the user can tap a recipe again.
    self->m_adding = false;
    // A sheet dismissed during the insert is already closing: it must not be finished a second
    // time, and no message appears, though the meal has been written.
    if (failure || !self->m_open)
        co_return;
    const auto l10n = contextCatalogue(self);
    // The window is fetched before the sheet finishes, since the message has to appear on it
    // afterwards.
    QWidget* window = self->window();
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(self))
        sheet->finish(true);
    AppSnackbar::success(window, l10n->plannerMealAdded(recipe.title, mealType));
}

} // namespace quillmere

#include "moc_add_meal_sheet.cpp"
