/*
 * Builds the editing sheet for one planned meal and carries out the edits started from its rows.
 * The constructor lays out header and rows and connects the action rows to static coroutines,
 * which take the sheet as a QPointer because it can be deleted while they wait. An edit asks a
 * picker where it needs an answer, checks that the sheet is still open, writes through the meal
 * plan DAO and closes on success. The colour path differs: setColorKey repaints first, starts the
 * write and leaves the sheet open. The coroutines share m_open, which the surrounding sheet's
 * finished signal clears; showEvent makes that connection, so a dismissal is noticed only after
 * the widget was shown inside an adaptive sheet.
 */
#include "ui/screens/planner/edit_meal_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/planner/meal_types.h"
#include "theme/app_icons.h"
#include "theme/emoji_font.h"
#include "theme/meal_card_colors.h"
#include "theme/theme_context.h"
#include "ui/screens/planner/meal_color_row.h"
#include "ui/screens/planner/meal_type_picker_sheet.h"
#include "ui/screens/planner/planner_texts.h"
#include "ui/screens/planner/recipe_picker_sheet.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/color_picker_dialog/color_picker_dialog.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/date_time_pickers/date_picker_sheet.h"
#include "ui/widgets/date_time_pickers/time_picker_sheet.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/recipe_cards/recipe_card_text.h"
#include "ui/widgets/recipe_image.h"
#include "ui/widgets/sheet_chrome.h"
#include "utils/clock.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

// Side of the square thumbnail. Its 2-pixel border on both sides leaves 44 - 4 = 40 for the
// picture.
constexpr int kHeaderThumb = 44;
// Upper limit for the minimum height set in showEvent: a body hinting 400 asks for 400, one
// hinting 700 asks for 520 and scrolls the rest.
constexpr int kMaxOpenHeight = 520;

// The 16-pixel side padding equals the rows' content margin, so a heading starts at the same left
// edge as the row icons below it.
QLabel* sheetSectionLabel(const QString& text, const AppColors& colors, QWidget* parent)
{
    auto* label = new QLabel(text.toUpper(), parent);
    label->setFont(controlFont(parent, {12, 700}));
    label->setStyleSheet(QStringLiteral("color: %1; padding: 10px 16px 2px 16px;").arg(colors.inkMuted.name()));
    return label;
}

// One row of the sheet: icon, text at medium weight and an optional trailing text.
QPushButton* sheetRow(const QString& objectName, const QString& icon, const QString& text, QLabel** trailing,
    const QString& trailingText, const QColor& ink, const QColor& iconInk, const AppColors& colors, QWidget* parent)
{
    // The object name also becomes the id selector of the style sheet, so it must be a valid
    // selector name. The selector keeps the rule off the child labels.
    auto* row = new QPushButton(parent);
    row->setObjectName(objectName);
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(48);
    row->setStyleSheet(QStringLiteral("#%1 { border: none; border-radius: 10px; background: transparent; }"
                                      "#%1:hover { background: %2; }")
                           .arg(objectName, colors.surfaceHigh.name(QColor::HexArgb)));
    // The button has no text of its own and its size hint does not count this layout, so the
    // minimum height of 48 is what gives the row its height.
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 0, 16, 0);
    line->setSpacing(16);
    auto* glyph = new QLabel(row);
    glyph->setPixmap(AppIcons::icon(icon, iconInk, 22).pixmap(22, 22));
    // Mouse events over the labels must reach the button beneath them, so each child label is made
    // transparent to the mouse.
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(glyph);
    auto* label = new QLabel(text, row);
    label->setFont(controlFont(parent, {15, 500}));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The stretch gives the spare width to the label, which pushes a trailing text to the right
    // edge.
    line->addWidget(label, 1);
    // A null pointer means no trailing label. Otherwise the caller gets a pointer to a label that
    // the row owns, valid only as long as the row.
    if (trailing) {
        *trailing = new QLabel(trailingText, row);
        (*trailing)->setFont(controlFont(parent, {14, 400}));
        (*trailing)->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkMuted.name()));
        (*trailing)->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(*trailing);
    }
    return row;
}

QFrame* sheetDivider(const AppColors& colors, QWidget* parent)
{
    auto* divider = new QFrame(parent);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(colors.border.name(QColor::HexArgb)));
    return divider;
}

void logWrite(const char* what, std::exception_ptr error)
{
    // Callers pass std::current_exception(), so this has to be called from inside a catch block.
    error_report::log(u"Planner", QString::fromLatin1(what), error);
}

} // namespace

// The meal is moved into m_meal, so the colour key is read from m_meal and not from the parameter;
// that relies on m_meal being declared before m_colorKey. The day is cut to the start of its date,
// so 3 May 18:30 is kept as the start of 3 May.
EditMealSheet::EditMealSheet(AppContext& context, MealPlanWithRecipe meal, QDateTime day, QWidget* parent)
    : QWidget(parent), m_context(context), m_meal(std::move(meal)), m_day(day.date().startOfDay()),
      m_colorKey(m_meal.mealPlan.cardColor)
{
    setObjectName(QStringLiteral("plannerEditMealSheet"));
    const AppColors colors = appColors(parent ? parent : this);
    const auto l10n = contextCatalogue(parent ? static_cast<const QObject*>(parent) : this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new SheetHandle(8, 4, this));
    auto* scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroller);
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(8, 0, 8, 12);
    column->setSpacing(0);

    m_header = new QPushButton(body);
    m_header->setObjectName(QStringLiteral("plannerEditMealHeader"));
    m_header->setFixedHeight(68);
    // The app's button rule brings its own min-height, which would let a short sheet squeeze the
    // header; its own rule holds the height.
    m_header->setStyleSheet(QStringLiteral("#plannerEditMealHeader { border: none; border-radius: 10px; background: transparent;"
                                           " padding: 0; min-height: 68px; max-height: 68px; }"
                                           "#plannerEditMealHeader:hover { background: %1; }")
                                .arg(m_meal.recipe ? colors.surfaceHigh.name(QColor::HexArgb) : QStringLiteral("transparent")));
    auto* head = new QHBoxLayout(m_header);
    head->setContentsMargins(12, 8, 12, 8);
    head->setSpacing(12);
    m_thumb = new QFrame(m_header);
    m_thumb->setObjectName(QStringLiteral("plannerEditMealThumb"));
    m_thumb->setFixedSize(kHeaderThumb, kHeaderThumb);
    m_thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* inside = new QVBoxLayout(m_thumb);
    // Leaves room for the 2-pixel border that restyleHeader draws around the thumbnail.
    inside->setContentsMargins(2, 2, 2, 2);
    if (m_meal.recipe) {
        const Recipe& recipe = *m_meal.recipe;
        inside->addWidget(new RecipeImage(RecipeImageServices::of(context),
            RecipeImageSource{recipe.imagePath.value_or(QString()), recipe.id, recipe.title, recipe.courseId,
                recipe.categoryId, 160},
            double(kHeaderThumb - 4), double(kHeaderThumb - 4), m_thumb));
    } else {
        auto* emoji = new QLabel(MealTypes::emoji(m_meal.mealPlan.mealType), m_thumb);
        emoji->setAlignment(Qt::AlignCenter);
        emoji->setFont(withColorEmoji(controlFont(this, {20, 400})));
        inside->addWidget(emoji);
    }
    head->addWidget(m_thumb);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new QLabel(title(m_meal, *l10n), m_header);
    m_title->setFont(controlFont(this, {17, 700}));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(colors.ink.name()));
    // With an ignored width hint a long title is cut off instead of widening the sheet. The
    // subtitle follows the same rule.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(m_title);
    m_subtitle = new QLabel(subtitle(m_meal, *l10n), m_header);
    m_subtitle->setFont(controlFont(this, {13, 400}));
    m_subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkMuted.name()));
    m_subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(m_subtitle);
    head->addLayout(texts, 1);
    // Only a meal with a recipe gets the hand cursor, the chevron and a click handler; without one
    // the header does nothing when clicked.
    if (m_meal.recipe) {
        m_header->setCursor(Qt::PointingHandCursor);
        auto* chevron = new QLabel(m_header);
        chevron->setPixmap(AppIcons::icon(QStringLiteral(":/icons/chevron_right.svg"), colors.inkMuted, 20).pixmap(20, 20));
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        head->addWidget(chevron);
        QPointer<EditMealSheet> self(this);
        connect(m_header, &QPushButton::clicked, this, [self] {
            if (!self || !self->m_meal.recipe)
                return;
            // Navigator and route are fetched before closing, while the sheet is still in the
            // widget tree and its recipe can be read. The push afterwards uses only these local
            // copies, so it does not depend on the sheet surviving.
            const std::optional<Navigator> navigator = Navigator::of(self);
            const QString location = routeLocation(Route::Recipe, {self->m_meal.recipe->id});
            self->close();
            if (navigator && navigator->router)
                navigator->router->push(location);
        });
    }
    column->addWidget(m_header);
    column->addWidget(sheetDivider(colors, body));

    const QColor ink = colors.ink;
    const QColor muted = colors.inkMuted;
    const QLocale locale(l10n->catalogueLocale());
    column->addWidget(sheetSectionLabel(l10n->sectionSchedule(), colors, body));
    // The time label is needed only while the row is built, as is the type label further down. The
    // date label is kept in m_date for dateText().
    QLabel* timeText = nullptr;
    m_changeTime = sheetRow(QStringLiteral("plannerEditChangeTime"), QStringLiteral(":/icons/schedule_outlined.svg"),
        l10n->changeTime(), &timeText, TimePickerSheet::formatTime(timeOfDay(m_meal.mealPlan), locale), ink, muted, colors, body);
    column->addWidget(m_changeTime);
    m_move = sheetRow(QStringLiteral("plannerEditMove"), QStringLiteral(":/icons/calendar_today.svg"), l10n->plannerMoveToDate(),
        &m_date, dateLabel(m_day, m_context.clock().nowLocal().date(), *l10n), ink, muted, colors, body);
    column->addWidget(m_move);
    column->addWidget(sheetSectionLabel(l10n->meal(), colors, body));
    QLabel* typeText = nullptr;
    m_changeType = sheetRow(QStringLiteral("plannerEditChangeType"), QStringLiteral(":/icons/restaurant.svg"),
        l10n->plannerChangeMealType(), &typeText, MealTypes::label(*l10n, m_meal.mealPlan.mealType), ink, muted, colors, body);
    column->addWidget(m_changeType);
    m_replace = sheetRow(QStringLiteral("plannerEditReplace"), QStringLiteral(":/icons/swap_horiz.svg"), l10n->replaceMeal(),
        nullptr, {}, ink, muted, colors, body);
    column->addWidget(m_replace);
    QPointer<EditMealSheet> self(this);
    MealColorRow::Actions colorActions;
    // The colour row keeps these callbacks, so they hold a QPointer and do nothing once the sheet
    // is gone.
    colorActions.choose = [self](std::optional<QString> key) {
        if (self)
            self->setColorKey(std::move(key));
    };
    colorActions.pickCustom = [self] {
        if (self)
            pickCustomColor(self);
    };
    m_colorRow = new MealColorRow(m_colorKey, QColor::fromRgba(MealTypes::cardColor(m_meal.mealPlan.mealType)),
        std::move(colorActions), body);
    column->addWidget(m_colorRow);
    column->addWidget(sheetDivider(colors, body));
    m_remove = sheetRow(QStringLiteral("plannerEditRemove"), QStringLiteral(":/icons/delete_outlined.svg"), l10n->removeMeal(),
        nullptr, {}, colors.danger, colors.danger, colors, body);
    column->addWidget(m_remove);
    // Takes up spare height below the last row, so the rows are not spread apart in a tall sheet.
    column->addStretch();
    scroller->setWidget(body);
    m_scroller = scroller;
    m_body = body;
    outer->addWidget(scroller, 1);

    // The returned tasks are dropped on purpose: a QCoro task starts at once and runs on without
    // its handle. Each coroutine gets its own copy of the QPointer, since the lambda's may go away
    // with the sheet.
    connect(m_changeTime, &QPushButton::clicked, this, [self] { if (self) changeTime(self); });
    connect(m_move, &QPushButton::clicked, this, [self] { if (self) moveToDate(self); });
    connect(m_changeType, &QPushButton::clicked, this, [self] { if (self) changeMealType(self); });
    connect(m_replace, &QPushButton::clicked, this, [self] { if (self) replaceMeal(self); });
    connect(m_remove, &QPushButton::clicked, this, [self] { if (self) removeMeal(self); });
    // Comes last because it needs m_thumb; it gives the thumbnail its first border and fill.
    restyleHeader();
}

// A recipe wins even over a meal name. Empty strings count as absent, so an empty name with the
// custom text "Leftovers" gives "Leftovers".
QString EditMealSheet::title(const MealPlanWithRecipe& meal, const AppLocalizations& l10n)
{
    if (meal.recipe)
        return meal.recipe->title;
    for (const std::optional<QString>& text : {meal.mealPlan.name, meal.mealPlan.customMeal}) {
        if (text && !text->isEmpty())
            return *text;
    }
    return l10n.meal();
}

QTime EditMealSheet::timeOfDay(const MealPlan& meal)
{
    // The stored moment is converted to local time before its clock part is taken, and seconds are
    // dropped: 18:45:30 local becomes 18:45.
    if (meal.time) {
        const QTime at = meal.time->toLocalTime().time();
        return {at.hour(), at.minute()};
    }
    return MealTypes::defaultTime(meal.mealType);
}

QString EditMealSheet::subtitle(const MealPlanWithRecipe& meal, const AppLocalizations& l10n)
{
    QStringList parts{MealTypes::label(l10n, meal.mealPlan.mealType),
        TimePickerSheet::formatTime(timeOfDay(meal.mealPlan), QLocale(l10n.catalogueLocale()))};
    if (meal.recipe) {
        // The servings part is left out when there is no label, so no separator is left dangling
        // at the end.
        if (const std::optional<QString> servings = servingsLabel(l10n, meal.recipe->servings))
            parts.append(*servings);
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString EditMealSheet::dateLabel(const QDateTime& day, const QDate& today, const AppLocalizations& l10n)
{
    return day.date() == today ? l10n.today() : plannerShortDate(day);
}

// For 10 June 2025 this gives 1 January 2024 to 1 January 2028. Using 1 January at both ends also
// keeps the dates valid when today is 29 February.
std::pair<QDate, QDate> EditMealSheet::pickableRange(const QDate& today)
{
    return {QDate(today.year() - 1, 1, 1), QDate(today.year() + 3, 1, 1)};
}

// Reads m_colorKey, not the key in m_meal, so a colour chosen in this sheet counts at once. The
// meal type's colour is passed along as the fallback.
QColor EditMealSheet::cardColor() const
{
    return resolveMealCardColor(m_colorKey, appColors(this), QColor::fromRgba(MealTypes::cardColor(m_meal.mealPlan.mealType)));
}

// A picture covers the inside of the thumbnail, so only the border carries the card colour there;
// behind an emoji the colour fills the whole square. It must run again whenever m_colorKey
// changes.
void EditMealSheet::restyleHeader()
{
    const QString fill = m_meal.recipe ? QStringLiteral("transparent") : cardColor().name(QColor::HexArgb);
    m_thumb->setStyleSheet(QStringLiteral("#plannerEditMealThumb { border: 2px solid %1; border-radius: 10px; background: %2; }")
                               .arg(cardColor().name(QColor::HexArgb), fill));
}

void EditMealSheet::setColorKey(std::optional<QString> key)
{
    // The member is set first because restyleHeader reads it through cardColor().
    m_colorKey = std::move(key);
    m_colorRow->setKey(m_colorKey);
    restyleHeader();
    // Started, not awaited: the sheet stays open and keeps the new colour whatever comes back.
    [](AppContext* context, QString id, std::optional<QString> key) -> QCoro::Task<void> {
        // The lambda captures nothing: the closure is a temporary that is gone after the first
        // suspension, while parameters are copied into the coroutine frame. No one awaits the
        // task, so the exception has to be caught and logged here.
        try {
            co_await context->database().mealPlanDao().updateMealPlanCardColor(id, key);
        } catch (...) {
            logWrite("Setting a card colour failed", std::current_exception());
        }
    }(&m_context, id(), m_colorKey);
}

void EditMealSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Measured once shown, with the sheet's fonts: every row shows where the window has the room.
    m_scroller->setMinimumHeight(std::min(m_body->sizeHint().height(), kMaxOpenHeight));
    AdaptiveSheet* sheet = AdaptiveSheet::of(this);
    // A widget can be shown more than once; the flag keeps the finished signal connected a single
    // time. The lookup waits until now because the constructor may run before the widget sits
    // inside its sheet.
    if (sheet && !m_watchingSheet) {
        m_watchingSheet = true;
        connect(sheet, &AdaptiveSheet::finished, this, [this] { m_open = false; });
    }
}

// Hides QWidget::close, so self->close() in the coroutines ends the surrounding sheet and not just
// this widget. Outside an adaptive sheet it does nothing, and it leaves m_open to the finished
// handler.
void EditMealSheet::close()
{
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(true);
}

// Like the other edits, it needs a live sheet on entry, because self is used before the first
// wait.
QCoro::Task<void> EditMealSheet::changeTime(QPointer<EditMealSheet> self)
{
    auto picking = pickTime(self, timeOfDay(self->m_meal.mealPlan), QLocale(contextCatalogue(self)->catalogueLocale()));
    const std::optional<QTime> picked = co_await picking;
    // The sheet may have been deleted or dismissed while the picker was up, so this check comes
    // before self is used again. An empty answer means nothing was picked, and nothing is written.
    if (!stillOpen(self) || !picked)
        co_return;
    // The picker returns only a clock time, so it is joined with the planned day: 19:30 on a 3 May
    // sheet is stored as 3 May 19:30.
    const QDateTime time(self->m_day.date(), QTime(picked->hour(), picked->minute()));
    AppContext* context = &self->m_context;
    bool written = false;
    try {
        co_await context->database().mealPlanDao().updateMealPlanTime(self->id(), time);
        // Reached only when the write did not throw, so a failure leaves the flag false and the
        // sheet open for another try.
        written = true;
    } catch (...) {
        logWrite("Changing a meal's time failed", std::current_exception());
    }
    // Checked a second time because the sheet can also be dismissed during the write; the written
    // change stays, only the closing is skipped.
    if (stillOpen(self) && written)
        self->close();
}

QCoro::Task<void> EditMealSheet::moveToDate(QPointer<EditMealSheet> self)
{
    const std::pair<QDate, QDate> range = pickableRange(self->m_context.clock().nowLocal().date());
    auto picking = pickDate(self, self->m_day.date(), range.first, range.second);
    const std::optional<QDate> picked = co_await picking;
    if (!stillOpen(self) || !picked)
        co_return;
    const QDateTime date = picked->startOfDay();
    // The meal's time carries a date of its own, so it is moved along with the day and both go
    // into one update.
    const std::optional<QDateTime> time = MealPlanDao::movedTime(self->m_meal.mealPlan.time, date);
    AppContext* context = &self->m_context;
    bool written = false;
    try {
        co_await context->database().mealPlanDao().updateMealPlanSchedule(self->id(), date, time);
        written = true;
    } catch (...) {
        logWrite("Moving a meal failed", std::current_exception());
    }
    if (!stillOpen(self) || !written)
        co_return;
    // The message is raised before closing, while window() still leads to the window that holds
    // the sheet.
    AppSnackbar::success(self->window(), plannerMovedTo(date));
    self->close();
}

QCoro::Task<void> EditMealSheet::changeMealType(QPointer<EditMealSheet> self)
{
    auto picking = pickMealType(self);
    const std::optional<QString> word = co_await picking;
    if (!stillOpen(self) || !word)
        co_return;
    AppContext* context = &self->m_context;
    bool written = false;
    try {
        // A meal without its own time gets one from its type in timeOfDay, so a new type can also
        // change the time shown for it.
        co_await context->database().mealPlanDao().updateMealPlanType(self->id(), *word);
        written = true;
    } catch (...) {
        logWrite("Changing a meal type failed", std::current_exception());
    }
    if (stillOpen(self) && written)
        self->close();
}

QCoro::Task<void> EditMealSheet::replaceMeal(QPointer<EditMealSheet> self)
{
    auto picking = pickRecipe(self, &self->m_context);
    const std::optional<QString> recipeId = co_await picking;
    // Leaving the picker without a recipe keeps the meal as it is and the sheet open.
    if (!stillOpen(self) || !recipeId)
        co_return;
    AppContext* context = &self->m_context;
    bool written = false;
    try {
        co_await context->database().mealPlanDao().updateMealPlanRecipe(self->id(), *recipeId);
        written = true;
    } catch (...) {
        logWrite("Replacing a meal failed", std::current_exception());
    }
    if (stillOpen(self) && written)
        self->close();
}

// There is no picker and no question first: a click on the row deletes the meal straight away.
QCoro::Task<void> EditMealSheet::removeMeal(QPointer<EditMealSheet> self)
{
    AppContext* context = &self->m_context;
    bool written = false;
    try {
        co_await context->database().mealPlanDao().deleteMealPlan(self->id());
        written = true;
    } catch (...) {
        logWrite("Removing a meal failed", std::current_exception());
    }
    if (!stillOpen(self) || !written)
        co_return;
    AppSnackbar::info(self->window(), contextCatalogue(self)->plannerMealRemoved());
    self->close();
}

// Starts from the colour now shown and neither writes nor closes itself. The picked colour becomes
// a key and takes the same path as a choice in the colour row, through setColorKey.
QCoro::Task<void> EditMealSheet::pickCustomColor(QPointer<EditMealSheet> self)
{
    auto picking = showColorPickerDialog(self, self->cardColor(), contextCatalogue(self)->cardColor());
    const std::optional<QColor> picked = co_await picking;
    if (!stillOpen(self) || !picked)
        co_return;
    self->setColorKey(customColorKey(*picked));
}

} // namespace quillmere

#include "moc_edit_meal_sheet.cpp"
