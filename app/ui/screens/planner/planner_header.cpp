/*
 * Lays out the planner's navigation buttons and paints the period on screen into the gap left of
 * them. The screen passes a complete input; setInput stores it, apply brings the buttons, their
 * tooltips and their visibility into line, and a repaint derives the texts again from the same
 * input. Title, subtitle and the Today rule are static functions of the input, so they can be
 * evaluated without a widget. The gap is measured from the current button geometry, and painting,
 * the subtitle's width test and the title tap all share that one measurement.
 */
#include "ui/screens/planner/planner_header.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/screens/planner/planner_view_switcher.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "utils/locale_dates.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace quillmere {

namespace {

constexpr int kPlannerHeaderHeight = 56;
constexpr double kTitleChevron = 18;

QString monthAndYear(const QDateTime& day, const QString& locale)
{
    // Only the month name is the locale's; the year follows as plain digits in every language.
    return formatSkeleton(day, u"MMMM", locale) + QLatin1Char(' ') + QString::number(day.date().year());
}

// The compact form shows the month alone, in a larger size than the wide form's month and year.
QFont headerTitleFont(const QWidget* widget, bool wide)
{
    return controlFont(widget, {wide ? 20.0 : 22.0, 700, 0, QStringLiteral("Fraunces")});
}

} // namespace

// A week is named after its first day: one running from 30 March to 5 April is titled March, with
// the year of 30 March.
QString PlannerHeader::title(const Input& input, const QString& locale)
{
    switch (input.mode) {
    case PlannerViewMode::day: return monthAndYear(input.selected, locale);
    case PlannerViewMode::week: return monthAndYear(input.weekStart, locale);
    case PlannerViewMode::month: return monthAndYear(input.monthAnchor, locale);
    }
    // Reached only if the mode holds none of the three values handled above.
    return {};
}

QString PlannerHeader::subtitle(const Input& input, const QString& locale)
{
    switch (input.mode) {
    case PlannerViewMode::day: return formatSkeleton(input.selected, u"MMMMEEEEd", locale);
    case PlannerViewMode::week:
        // The week's last day is the start plus 6, since both ends are shown: 30 March pairs with
        // 5 April.
        return formatSkeleton(input.weekStart, u"MMMd", locale) + QStringLiteral(" \u2013 ")
            + formatSkeleton(PlannerState::addDays(input.weekStart, 6), u"MMMd", locale);
    case PlannerViewMode::month: return {};
    }
    return {};
}

QString PlannerHeader::compactMonth(const Input& input, const QString& locale)
{
    return formatSkeleton(input.selected, u"MMMM", locale);
}

// The minimum itself counts as wide enough: an area of exactly 380 shows the subtitle, 379 does
// not. Month mode has an empty subtitle and so fails at any width.
bool PlannerHeader::showsSubtitle(double titleAreaWidth, const QString& subtitle)
{
    return !subtitle.isEmpty() && titleAreaWidth >= kSubtitleMinWidth;
}

// The week is half-open, from its start up to but excluding the start plus 7 days. For a week
// starting 6 April, Today is hidden on 12 April and shown on 13 April. The compact form applies
// this test whatever the mode is.
bool PlannerHeader::showsToday(const Input& input)
{
    if (input.wide)
        return true;
    const QDate start = input.weekStart.date();
    return input.today < start || input.today >= PlannerState::addDays(input.weekStart, 7).date();
}

PlannerHeader::PlannerHeader(Input input, Actions actions, QWidget* parent)
    : QWidget(parent), m_input(std::move(input)), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("plannerHeader"));
    setFixedHeight(kPlannerHeaderHeight);
    const auto l10n = contextCatalogue(parent ? static_cast<const QObject*>(parent) : this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(4);
    // Calling an empty std::function throws, so each button gets a wrapper that tests its action
    // first. The wrapper owns a copy, taken here at construction.
    const auto run = [](const std::function<void()>& action) {
        return [action] {
            if (action)
                action();
        };
    };
    m_back = new HeaderBackButton([back = m_actions.back](const QWidget*) {
        if (back)
            back();
    }, this);
    row->addWidget(m_back);
    // The stretch keeps the buttons to the right and leaves the gap that the title is painted
    // into; there is no label widget for it.
    row->addStretch(1);
    m_switcher = new PlannerViewSwitcher(m_input.mode, m_actions.viewMode, this);
    row->addWidget(m_switcher);
    row->addSpacing(8);
    // The tooltip starts empty because it depends on the mode; apply sets it, and does the same
    // for the next button.
    m_previous = new ToolbarIconButton(QStringLiteral(":/icons/chevron_left.svg"), QString(), run(m_actions.previous), {}, this);
    row->addWidget(m_previous);
    const QString todayText = l10n->today();
    m_today = new Clickable(
        [this, todayText](QPainter& painter, const QRect& box, bool highlighted) {
            const AppColors colors = appColors(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(ChromeTones::of(colors).hairline, 1));
            painter.setBrush(highlighted ? ChromeTones::of(colors).hoverFill : QColor(Qt::transparent));
            // Half a pixel in on each side keeps the 1 wide outline inside the box. At the
            // button's height of 32 the pill is 31 high, with a corner radius of 15.5.
            const QRectF pill = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
            painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
            painter.setFont(controlFont(this, {13, 600}));
            painter.setPen(colors.ink);
            painter.drawText(box, Qt::AlignCenter, todayText);
        },
        run(m_actions.today), todayText, this);
    m_today->setObjectName(QStringLiteral("plannerTodayButton"));
    m_today->setFixedSize(int(std::ceil(QFontMetricsF(controlFont(this, {13, 600})).horizontalAdvance(todayText))) + 28, 32);
    row->addWidget(m_today);
    m_next = new ToolbarIconButton(QStringLiteral(":/icons/chevron_right.svg"), QString(), run(m_actions.next), {}, this);
    row->addWidget(m_next);
    m_more = new ToolbarIconButton(QStringLiteral(":/icons/more_horiz.svg"), l10n->plannerMoreOptions(),
        run(m_actions.more), {}, this);
    row->addWidget(m_more);
    setCursor(Qt::ArrowCursor);
    // Must come last: apply dereferences the buttons created above.
    apply();
}

// Hides QWidget::locale() within this class, so dates are formatted in the language of the
// catalogue that supplies the tooltips.
QString PlannerHeader::locale() const
{
    return contextCatalogue(this)->catalogueLocale();
}

void PlannerHeader::setInput(const Input& input)
{
    m_input = input;
    apply();
}

// Brings the buttons into line with m_input. The final update is needed because the title is
// painted here, and a new date alone would not change any button.
void PlannerHeader::apply()
{
    const auto l10n = contextCatalogue(this);
    m_back->setVisible(!m_input.wide && m_input.showBack);
    m_switcher->setVisible(m_input.wide);
    m_switcher->setMode(m_input.mode);
    m_today->setVisible(showsToday(m_input));
    switch (m_input.mode) {
    case PlannerViewMode::day:
        m_previous->setToolTip(l10n->plannerPrevDay());
        m_next->setToolTip(l10n->plannerNextDay());
        break;
    case PlannerViewMode::week:
        m_previous->setToolTip(l10n->plannerPrevWeek());
        m_next->setToolTip(l10n->plannerNextWeek());
        break;
    case PlannerViewMode::month:
        m_previous->setToolTip(l10n->plannerPrevMonth());
        m_next->setToolTip(l10n->plannerNextMonth());
        break;
    }
    update();
}

void PlannerHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    update();
}

// Starts 8 after the back button, or at 12 without one, and ends 8 before the first visible
// control. The candidates are listed in layout order, so the first visible one is the leftmost and
// the search can stop. With no back button and the switcher at 400, the area runs from 12 to 392,
// exactly the 380 a subtitle needs. A negative width becomes 0.
QRectF PlannerHeader::titleArea() const
{
    const double left = m_back->isVisible() ? m_back->geometry().right() + 8.0 : 12.0;
    double right = width() - 12.0;
    for (const QWidget* control : {static_cast<const QWidget*>(m_switcher), static_cast<const QWidget*>(m_previous),
             static_cast<const QWidget*>(m_today)}) {
        if (control->isVisible()) {
            right = std::min(right, double(control->geometry().left()) - 8);
            break;
        }
    }
    return {left, 0, std::max(0.0, right - left), double(height())};
}

// The compact title is the month alone; paintEvent adds the year after it in a smaller font.
QString PlannerHeader::shownTitle() const
{
    return m_input.wide ? title(m_input, locale()) : compactMonth(m_input, locale());
}

QString PlannerHeader::shownSubtitle() const
{
    if (!m_input.wide)
        return {};
    const QString text = subtitle(m_input, locale());
    return showsSubtitle(titleArea().width(), text) ? text : QString();
}

void PlannerHeader::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = titleArea();
    const QFont titleFont = headerTitleFont(this, m_input.wide);
    const QFontMetricsF titleMetrics(titleFont);
    const QString subtitleText = shownSubtitle();
    // The subtitle keeps its own width; the title is cut first.
    const QFont subtitleFont = controlFont(this, {13, 500});
    // At most half the area, including the gap of 12 before the text. In an area of 400, a
    // subtitle 130 wide reserves 142, and one 300 wide is held to 200.
    const double subtitleWidth = subtitleText.isEmpty()
        ? 0
        : std::min(area.width() / 2, QFontMetricsF(subtitleFont).horizontalAdvance(subtitleText) + 12);
    QString year;
    QFont yearFont = controlFont(this, {14, 600});
    double yearWidth = 0;
    if (!m_input.wide) {
        year = QString::number(m_input.selected.date().year());
        yearWidth = QFontMetricsF(yearFont).horizontalAdvance(year) + 6;
    }
    // What the title may use once the chevron, its gap of 4, the subtitle and the year are taken
    // off: 400 - 18 - 4 - 142 leaves 236. Longer titles are elided, and the later items follow the
    // elided width.
    const double room = std::max(0.0, area.width() - kTitleChevron - 4 - subtitleWidth - yearWidth);
    const QString titleText = titleMetrics.elidedText(shownTitle(), Qt::ElideRight, room);
    const double titleWidth = titleMetrics.horizontalAdvance(titleText);
    painter.setFont(titleFont);
    painter.setPen(colors.ink);
    painter.drawText(QRectF(area.left(), 0, titleWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, titleText);
    double x = area.left() + titleWidth + 4;
    if (!year.isEmpty()) {
        painter.setFont(yearFont);
        painter.setPen(colors.inkMuted);
        painter.drawText(QRectF(x, 2, yearWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, year);
        x += yearWidth;
    }
    paintIcon(painter, this, QRectF(x, (height() - kTitleChevron) / 2, kTitleChevron, kTitleChevron),
        QStringLiteral(":/icons/expand_more.svg"), kTitleChevron, colors.inkMuted);
    x += kTitleChevron + 12;
    if (!subtitleText.isEmpty()) {
        painter.setFont(subtitleFont);
        painter.setPen(colors.inkMuted);
        // Elided against the space actually left, so a short title gives a capped subtitle more
        // room than the half reserved for it.
        painter.drawText(QRectF(x, 0, area.right() - x, height()), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(subtitleFont).elidedText(subtitleText, Qt::ElideRight, area.right() - x));
    }
}

void PlannerHeader::mouseReleaseEvent(QMouseEvent* event)
{
    // The whole area reacts, including the empty space beside the text. This action is not wrapped
    // like the buttons' ones, so it is tested for being empty here.
    if (event->button() == Qt::LeftButton && titleArea().contains(event->position()) && m_actions.titleTap)
        m_actions.titleTap();
}

} // namespace quillmere

#include "moc_planner_header.cpp"
