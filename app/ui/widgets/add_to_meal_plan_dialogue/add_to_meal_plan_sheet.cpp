/*
 * Shows a form for planning one recipe and inserts the chosen meal through the DAO. Taps and
 * pickers change m_choices, and showChoices then rewrites the labels, marks and add button from
 * it, so each handler changes the choices first and calls showChoices after. The pickers and the
 * insert are coroutines that hold the form through a QPointer and test it after each wait, because
 * the sheet can be closed meanwhile. A successful insert finishes the surrounding sheet with true
 * and leaves a message on the window.
 */
#include "ui/widgets/add_to_meal_plan_dialogue/add_to_meal_plan_sheet.h"

#include "database/meal_plan_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/planner/meal_types.h"
#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/date_time_pickers/date_picker_sheet.h"
#include "ui/widgets/date_time_pickers/time_picker_sheet.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/sheet_chrome.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// The keys are the stored type names, not the translated labels. A type that is not in the map
// gets the restaurant icon.
QString mealIcon(const QString& type)
{
    static const QMap<QString, QString> icons = {
        {QStringLiteral("Breakfast"), QStringLiteral(":/icons/coffee.svg")},
        {QStringLiteral("Lunch"), QStringLiteral(":/icons/lunch_dining.svg")},
        {QStringLiteral("Dinner"), QStringLiteral(":/icons/dinner_dining.svg")},
        {QStringLiteral("Snack"), QStringLiteral(":/icons/cookie_outlined.svg")},
        {QStringLiteral("Appetizer"), QStringLiteral(":/icons/tapas.svg")},
        {QStringLiteral("Dessert"), QStringLiteral(":/icons/cake.svg")},
    };
    return icons.value(type, QStringLiteral(":/icons/restaurant.svg"));
}

// Gives the colour as #AARRGGBB, which style sheets understand, so transparency is kept: black at
// alpha 128 becomes #80000000.
QString css(const QColor& color)
{
    return color.name(QColor::HexArgb);
}

QLabel* iconLabel(const QString& icon, const QColor& tint, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Drawn at the parent's pixel ratio so that the icon stays sharp on scaled screens.
    label->setPixmap(AppIcons::pixmap(icon, size, tint, parent->devicePixelRatioF()));
    label->setFixedSize(size, size);
    // The label often lies on a button; letting the mouse through makes a press on the icon count
    // as a press on the button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QLabel* textLabel(const QString& text, int pixelSize, bool bold, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Recipe titles come through here, and plain text keeps characters such as < from being read
    // as markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(css(appColors(parent).ink)));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A tappable row: leading icon, a text that the sheet rewrites, trailing icon.
QPushButton* fieldButton(const QString& icon, const QString& trailing, const QString& objectName, QLabel*& text,
    QWidget* parent)
{
    const AppColors colors = appColors(parent);
    auto* button = new QPushButton(parent);
    // The style sheet below selects by this name, which keeps the border and background off the
    // labels inside the button.
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(48);
    button->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; border-radius: 12px; background: transparent; }"
                                         "#%1:hover { background: %3; }")
                              .arg(objectName, css(colors.border), css(colors.surfaceHigh)));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(14, 0, 12, 0);
    row->setSpacing(10);
    row->addWidget(iconLabel(icon, colors.accent, 20, button));
    // Handed back through the reference parameter, so the caller can keep the label and change its
    // text later.
    text = textLabel({}, 15, false, button);
    row->addWidget(text, 1);
    row->addWidget(iconLabel(trailing, colors.inkSecondary, 20, button));
    return button;
}

} // namespace

// The choices start from the given course and the current local time. The clock may be null, in
// which case the system time is used, as in now().
AddToMealPlanSheet::AddToMealPlanSheet(MealPlanSheetSource source, QString recipeId, QString recipeTitle,
    std::optional<QString> courseId, QWidget* parent)
    : QWidget(parent)
    , m_source(source)
    , m_recipeId(std::move(recipeId))
    , m_l10n(contextCatalogue(parent))
    , m_choices(courseId, source.clock ? source.clock->nowLocal() : QDateTime::currentDateTime())
{
    const AppColors colors = appColors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 20);
    column->setSpacing(12);
    column->addWidget(new SheetHandle(8, 4, this));

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(iconLabel(QStringLiteral(":/icons/calendar_month.svg"), colors.accent, 24, this));
    header->addWidget(textLabel(m_l10n->mealPlanAddTitle(), 20, true, this), 1);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("mealPlanClose"));
    m_close->setIcon(AppIcons::icon(QStringLiteral(":/icons/close.svg"), colors.inkSecondary, 20));
    m_close->setFlat(true);
    m_close->setFixedSize(36, 36);
    // The button shows only an icon, so this name is what a screen reader can announce.
    m_close->setAccessibleName(m_l10n->actionCancel());
    header->addWidget(m_close);
    column->addLayout(header);

    auto* recipeBox = new QWidget(this);
    recipeBox->setObjectName(QStringLiteral("mealPlanRecipe"));
    recipeBox->setAttribute(Qt::WA_StyledBackground);
    recipeBox->setStyleSheet(
        QStringLiteral("#mealPlanRecipe { background: %1; border-radius: 12px; }").arg(css(colors.surfaceHigh)));
    auto* recipeRow = new QHBoxLayout(recipeBox);
    recipeRow->setContentsMargins(14, 12, 14, 12);
    recipeRow->setSpacing(10);
    recipeRow->addWidget(iconLabel(QStringLiteral(":/icons/restaurant.svg"), colors.inkSecondary, 20, recipeBox),
        0, Qt::AlignTop);
    m_recipeTitle = textLabel(recipeTitle, 15, true, recipeBox);
    m_recipeTitle->setWordWrap(true);
    // Two lines at most; a longer title is cut at the second.
    m_recipeTitle->setMaximumHeight(m_recipeTitle->fontMetrics().lineSpacing() * 2 + 2);
    recipeRow->addWidget(m_recipeTitle, 1);
    column->addWidget(recipeBox);

    column->addWidget(textLabel(m_l10n->mealPlanDate(), 13, true, this));
    m_dateField = fieldButton(QStringLiteral(":/icons/calendar_month_outlined.svg"),
        QStringLiteral(":/icons/arrow_drop_down.svg"), QStringLiteral("mealPlanDateField"), m_dateLabel, this);
    column->addWidget(m_dateField);

    auto* quick = new QHBoxLayout;
    quick->setSpacing(8);
    m_today = new QPushButton(m_l10n->today(), this);
    m_tomorrow = new QPushButton(m_l10n->dateTomorrow(), this);
    m_weekend = new QPushButton(m_l10n->mealPlanThisWeekend(), this);
    // Equal stretch gives the three shortcuts the same share of the row, whatever the length of
    // their translated texts.
    for (QPushButton* button : {m_today, m_tomorrow, m_weekend}) {
        button->setMinimumHeight(36);
        button->setCursor(Qt::PointingHandCursor);
        quick->addWidget(button, 1);
    }
    column->addLayout(quick);

    column->addWidget(textLabel(m_l10n->mealPlanMealLabel(), 13, true, this));
    auto* chips = new QGridLayout;
    chips->setSpacing(8);
    const QStringList& types = MealPlanChoices::offeredMealTypes();
    // Three chips to a row: index 4 lands in row 1, column 1, counting from 0.
    for (qsizetype i = 0; i < types.size(); ++i) {
        auto* chip = new QPushButton(MealTypes::label(*m_l10n, types[i]), this);
        chip->setObjectName(QStringLiteral("mealChip") + types[i]);
        // A click flips a checkable button by itself, so tapping the selected chip would clear it;
        // showChoices sets the check from m_choices again.
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setMinimumHeight(34);
        chips->addWidget(chip, int(i / 3), int(i % 3));
        m_mealChips.insert(types[i], chip);
        // The type is copied into the handler, which runs long after the loop has ended. The
        // translated label plays no part in the choice.
        connect(chip, &QPushButton::clicked, this, [this, type = types[i]] {
            m_choices.selectMealType(type);
            showChoices();
        });
    }
    column->addLayout(chips);

    m_timeChip = fieldButton(QStringLiteral(":/icons/schedule_outlined.svg"), QStringLiteral(":/icons/edit.svg"),
        QStringLiteral("mealPlanTimeChip"), m_timeLabel, this);
    column->addWidget(m_timeChip);

    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("mealPlanAdd"));
    m_add->setMinimumHeight(48);
    m_add->setCursor(Qt::PointingHandCursor);
    // The disabled rule gives the button half its opacity while an insert is running.
    m_add->setStyleSheet(QStringLiteral("#mealPlanAdd { background: %1; border: none; border-radius: 12px; }"
                                        "#mealPlanAdd:disabled { background: %2; }")
                             .arg(css(colors.accent), css(color::withOpacity(colors.accent, 0.5))));
    // The button has no text of its own. Its icon, spinner and label sit in this row, with a
    // stretch at both ends to centre them.
    auto* addRow = new QHBoxLayout(m_add);
    addRow->setSpacing(8);
    addRow->addStretch(1);
    m_addIcon = iconLabel(QStringLiteral(":/icons/add.svg"), colors.onAccent, 20, m_add);
    addRow->addWidget(m_addIcon);
    m_spinner = new ProgressRing(18, [](const AppColors& c) { return c.onAccent; }, m_add);
    m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    addRow->addWidget(m_spinner);
    m_addLabel = textLabel({}, 15, true, m_add);
    // Replaces the ink colour set by textLabel, as this label sits on the accent colour.
    m_addLabel->setStyleSheet(QStringLiteral("color: %1;").arg(css(colors.onAccent)));
    addRow->addWidget(m_addLabel);
    addRow->addStretch(1);
    column->addSpacing(4);
    column->addWidget(m_add);

    // Finishes with an empty value, which tells the caller that nothing was added. Outside an
    // AdaptiveSheet the button does nothing.
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle. The same holds for the time and add buttons.
    connect(m_dateField, &QPushButton::clicked, this, [this] { pickDay(this); });
    // The time is read at the click and not when the form opened, so a form left open past
    // midnight picks the new day.
    connect(m_today, &QPushButton::clicked, this, [this] {
        m_choices.chooseToday(now());
        showChoices();
    });
    connect(m_tomorrow, &QPushButton::clicked, this, [this] {
        m_choices.chooseTomorrow(now());
        showChoices();
    });
    connect(m_weekend, &QPushButton::clicked, this, [this] {
        m_choices.chooseWeekend(now());
        showChoices();
    });
    connect(m_timeChip, &QPushButton::clicked, this, [this] { pickTimeOfDay(this); });
    connect(m_add, &QPushButton::clicked, this, [this] { addToMealPlan(this); });
    // The date, time and add labels are created empty and get their first text here.
    showChoices();
}

AddToMealPlanSheet::~AddToMealPlanSheet() = default;

// With today on the 9th, the 10th reads as tomorrow, while the 8th and the 11th both go through
// the date format with weekday, short month and day number.
QString AddToMealPlanSheet::dayText(QDate day, QDate today, const AppLocalizations& l10n)
{
    if (day == today)
        return l10n.today();
    if (day == today.addDays(1))
        return l10n.dateTomorrow();
    // The names of days and months follow the language of the catalogue, which can differ from the
    // system's.
    const QLocale locale(l10n.catalogueLocale());
    return l10n.mealPlanDateFormat(locale.toString(day, QStringLiteral("dddd")),
        locale.toString(day, QStringLiteral("MMM")), day.day());
}

// Reads back what the label shows, so the answer is as old as the last showChoices.
QString AddToMealPlanSheet::dateText() const
{
    return m_dateLabel->text();
}

QString AddToMealPlanSheet::timeText() const
{
    return m_timeLabel->text();
}

QDateTime AddToMealPlanSheet::now() const
{
    return m_source.clock ? m_source.clock->nowLocal() : QDateTime::currentDateTime();
}

// Brings the widgets in line with m_choices and m_adding. It can be called at any time after
// construction and changes neither of them.
void AddToMealPlanSheet::showChoices()
{
    const AppColors colors = appColors(this);
    // Without a theme around the widget, the marked colours fall back to the plain surface and ink
    // colours.
    const std::optional<ThemeData> theme = themeOf(this);
    const QColor marked = theme ? theme->colorScheme.primaryContainer : colors.surfaceHigh;
    const QColor onMarked = theme ? theme->colorScheme.onPrimaryContainer : colors.ink;
    // One reading serves the date text and both day marks, so they agree even if midnight passes
    // during the call.
    const QDateTime current = now();
    m_dateLabel->setText(dayText(m_choices.chosenDate(), current.date(), *m_l10n));
    const auto mark = [&](QPushButton* button, bool on) {
        // Keeps the state readable on the button; the look comes from the style sheet chosen
        // below, not from this property.
        button->setProperty("marked", on);
        QFont font = button->font();
        font.setBold(on);
        button->setFont(font);
        button->setStyleSheet(on ? QStringLiteral("QPushButton { background: %1; color: %2; border: none; "
                                                  "border-radius: 10px; }")
                                       .arg(css(marked), css(onMarked))
                                 : QStringLiteral("QPushButton { background: transparent; color: %1; "
                                                  "border: 1px solid %2; border-radius: 10px; }")
                                       .arg(css(colors.ink), css(colors.border)));
    };
    // The three shortcuts are tested separately, and nothing here stops two of them from being
    // marked together.
    mark(m_today, m_choices.isToday(current));
    mark(m_tomorrow, m_choices.isTomorrow(current));
    mark(m_weekend, m_choices.isWeekend());
    for (auto it = m_mealChips.cbegin(); it != m_mealChips.cend(); ++it) {
        const bool on = it.key() == m_choices.mealType();
        // Setting the check from code does not emit clicked, so the chip's handler is not run
        // again.
        it.value()->setChecked(on);
        mark(it.value(), on);
        it.value()->setIcon(AppIcons::icon(mealIcon(it.key()), on ? onMarked : colors.inkSecondary, 18));
    }
    m_timeLabel->setText(TimePickerSheet::formatTime(m_choices.time(), QLocale(m_l10n->catalogueLocale())));
    // While a row is being inserted the button is disabled, and the spinner and the progress text
    // take the place of the icon and the title.
    m_add->setEnabled(!m_adding);
    m_addIcon->setVisible(!m_adding);
    m_spinner->setVisible(m_adding);
    m_addLabel->setText(m_adding ? m_l10n->mealPlanAdding() : m_l10n->mealPlanAddTitle());
}

// The pointer is passed by value, so it lives in the coroutine and turns null when the form is
// deleted. The form must exist at the call, as the first lines use it untested.
QCoro::Task<void> AddToMealPlanSheet::pickDay(QPointer<AddToMealPlanSheet> self)
{
    // Both limits of the picker come from the same moment.
    const QDateTime current = self->now();
    auto picking = pickDate(self, self->m_choices.chosenDate(), MealPlanChoices::firstPickableDate(current),
        MealPlanChoices::lastPickableDate(current));
    const std::optional<QDate> day = co_await picking;
    // An empty answer means no day was picked; the earlier choice then stays and nothing is
    // redrawn.
    if (!self || !day)
        co_return;
    self->m_choices.chooseDate(*day);
    self->showChoices();
}

QCoro::Task<void> AddToMealPlanSheet::pickTimeOfDay(QPointer<AddToMealPlanSheet> self)
{
    // The picker opens at the current choice and uses the catalogue's locale, like the text on the
    // time button.
    auto picking = pickTime(self, self->m_choices.time(), QLocale(self->m_l10n->catalogueLocale()));
    const std::optional<QTime> time = co_await picking;
    if (!self || !time)
        co_return;
    self->m_choices.pickTime(*time);
    self->showChoices();
}

// Inserts the meal and reports the outcome. The form stays open with its choices after a failure,
// so the user can try again, and closes after a success.
QCoro::Task<void> AddToMealPlanSheet::addToMealPlan(QPointer<AddToMealPlanSheet> self)
{
    // A second call during an insert would add the meal twice. Without a DAO or an id source the
    // call ends before anything on the form changes.
    if (self->m_adding || !self->m_source.dao || !self->m_source.ids)
        co_return;
    self->m_adding = true;
    self->showChoices();
    // The row is complete before the wait, so later taps on the form cannot alter what is stored.
    MealPlansCompanion row = self->m_choices.newMealRow(self->m_recipeId, *self->m_source.ids);
    MealPlanDao* dao = self->m_source.dao;
    std::exception_ptr failure;
    try {
        auto inserting = dao->insertMealPlan(std::move(row));
        co_await inserting;
    } catch (...) {
        // Kept for use after the handler, where it is needed twice: for the log and for the user's
        // message.
        failure = std::current_exception();
    }
    // Logged before the form is tested, so a failure is recorded even if the user has closed the
    // sheet. The message below needs the form and is skipped then.
    if (failure)
        error_report::log(u"MealPlan", u"Adding to the plan failed", failure);
    if (!self)
        co_return;
    // Cleared before showChoices runs on the failure path, which would otherwise leave the button
    // disabled and the spinner on.
    self->m_adding = false;
    if (failure) {
        AppSnackbar::info(self, self->m_l10n->errorWithMessage(error_report::userText(*self->m_l10n, failure)));
        self->showChoices();
        co_return;
    }
    // The text and the window are taken before finish, which hides the sheet, tells its listeners
    // and schedules the form for deletion along with it.
    const QString message = self->m_l10n->addedToMealPlan(MealTypes::label(*self->m_l10n, self->m_choices.mealType()),
        dayText(self->m_choices.chosenDate(), self->now().date(), *self->m_l10n));
    QWidget* window = self->window();
    // The value true sets an added meal apart from a dismissal, which gives an empty value.
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(self))
        sheet->finish(true);
    // Shown on the window, because a message tied to the form would vanish with the sheet.
    AppSnackbar::success(window, message);
}

// Returns null when context has no window. The builder copies its arguments and runs before this
// returns; listeners connect to finished on the returned sheet to learn whether a meal was added.
AdaptiveSheet* showAddToMealPlanSheet(QWidget* context, MealPlanSheetSource source, const QString& recipeId,
    const QString& recipeTitle, const std::optional<QString>& courseId)
{
    return showAdaptiveSheet(context, [=](QWidget* host) {
        return new AddToMealPlanSheet(source, recipeId, recipeTitle, courseId, host);
    });
}

} // namespace quillmere

#include "moc_add_to_meal_plan_sheet.cpp"
