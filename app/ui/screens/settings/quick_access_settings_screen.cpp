/*
 * Builds a settings page from cards: an introduction, a legend of badges, three switches and a
 * slider for the number of recent recipes. The switches and the slider write through the settings
 * notifier, and each result passes through stored. Redrawing runs the other way: a change of the
 * settings record calls showSettings, which copies the record into the controls. The slider's
 * signal is blocked during that copy, so a redraw does not turn into another write.
 */
#include "ui/screens/settings/quick_access_settings_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "ui/screens/settings/settings_page_frame.h"
#include "ui/screens/settings/settings_switch_row.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/touch_group.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

// The legend's colours are fixed, whatever the theme.
const QColor kMealPlanBadge(0xFF2196F3);
// Each badge colour and icon is used twice, in the legend and on the matching switch row, so a
// change here keeps the two in step.
const QColor kPinnedBadge(0xFFFF9800);
const QColor kRecentBadge(0xFF9E9E9E);
const QString kMealPlanIcon = QStringLiteral(":/icons/calendar_today.svg");
const QString kPinnedIcon = QStringLiteral(":/icons/push_pin.svg");
const QString kRecentIcon = QStringLiteral(":/icons/history.svg");

// The ink is a function of the colours rather than a finished colour, so the text is not tied to
// the palette of the moment it was built.
ElidedLabel* quickAccessText(const QString& value, double size, int weight, ElidedLabel::Ink ink, int lines, QWidget* parent)
{
    return new ElidedLabel(value, TextLook(size, weight), std::move(ink), lines, parent);
}

QColor quickAccessInk(const AppColors& c)
{
    return c.ink;
}

QColor quickAccessSecondary(const AppColors& c)
{
    return c.inkSecondary;
}

// Wraps a single widget in the same kind of group that holds the switch rows, so the text cards
// and the switches share one frame style.
TouchGroup* quickAccessCard(QWidget* body, QWidget* parent)
{
    return new TouchGroup({body}, QMargins(), parent);
}

QWidget* quickAccessLegendRow(const QColor& badge, const QString& icon, const QString& title, const QString& subtitle, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("quickAccessLegendRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(12);
    auto* mark = new QWidget(row);
    mark->setFixedSize(28, 28);
    // Asks Qt to draw the background from the style, so the colour and rounded corners set below
    // show on this bare widget.
    mark->setAttribute(Qt::WA_StyledBackground);
    // name() gives #rrggbb without alpha, which loses nothing for these opaque colours: the meal
    // plan badge becomes #2196f3.
    mark->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;").arg(badge.name()));
    auto* glyph = new QHBoxLayout(mark);
    // Margins of 5 px on each side of the 28 px box leave 18 px, exactly the icon's size.
    glyph->setContentsMargins(5, 5, 5, 5);
    glyph->addWidget(new IconView(icon, 18, [](const AppColors&) { return QColor(Qt::white); }, mark));
    layout->addWidget(mark, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(quickAccessText(title, 14, 600, quickAccessInk, 1, row));
    texts->addWidget(quickAccessText(subtitle, 12, 400, quickAccessSecondary, 1, row));
    layout->addLayout(texts, 1);
    return row;
}

} // namespace

// Builds the cards from top to bottom and connects the writers, then ends with showSettings,
// because the switches and the count are created without their stored values.
QuickAccessSettingsScreen::QuickAccessSettingsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("quickAccessSettingsScreen"));
    setFocusPolicy(Qt::StrongFocus);
    const auto l10n = contextCatalogue(parent);
    const SettingsPageFrame frame = buildSettingsPageFrame(this, l10n->settingsQuickAccess());
    QWidget* content = frame.content;

    auto* intro = new QWidget(content);
    auto* introLayout = new QVBoxLayout(intro);
    introLayout->setContentsMargins(16, 14, 16, 14);
    introLayout->setSpacing(4);
    auto* introTitle = new QHBoxLayout;
    introTitle->setSpacing(8);
    introTitle->addWidget(new IconView(QStringLiteral(":/icons/bolt.svg"), 22, [](const AppColors& c) { return c.accent; }, intro));
    introTitle->addWidget(quickAccessText(l10n->settingsQuickAccess(), 16, 700, quickAccessInk, 1, intro), 1);
    introLayout->addLayout(introTitle);
    introLayout->addWidget(quickAccessText(l10n->quickAccessSubtitle(), 13, 400, quickAccessSecondary, 2, intro));
    frame.column->addWidget(quickAccessCard(intro, content));

    auto* legend = new QWidget(content);
    auto* legendLayout = new QVBoxLayout(legend);
    legendLayout->setContentsMargins(16, 14, 16, 14);
    legendLayout->setSpacing(6);
    legendLayout->addWidget(quickAccessText(l10n->quickAccessHelpIntro(), 13, 400, quickAccessSecondary, 2, legend));
    legendLayout->addWidget(quickAccessLegendRow(kMealPlanBadge, kMealPlanIcon, l10n->quickAccessHelpMealPlan(), l10n->homeMealPlan(), legend));
    legendLayout->addWidget(quickAccessLegendRow(kPinnedBadge, kPinnedIcon, l10n->quickAccessHelpPinned(), l10n->homePinnedRecipes(), legend));
    legendLayout->addWidget(quickAccessLegendRow(kRecentBadge, kRecentIcon, l10n->quickAccessHelpRecent(), l10n->homeRecentRecipes(), legend));
    frame.column->addWidget(quickAccessCard(legend, content));

    frame.column->addSpacing(4);
    frame.column->addWidget(settingsSectionHeader(l10n->displayOptions(), content));
    SettingsNotifier& settings = context.settings();
    // Capturing the local reference binds the lambda to the notifier itself, so it stays valid
    // after the constructor returns. The notifier has to outlive the page.
    m_mealPlan = new SettingsSwitchRow({kMealPlanIcon, kMealPlanBadge, l10n->showMealPlan(), l10n->showMealPlanSubtitle()},
        [this, &settings](bool on) { stored(settings.setQuickAccessShowMealPlan(on)); }, content);
    m_pinned = new SettingsSwitchRow({kPinnedIcon, kPinnedBadge, l10n->showPinnedRecipes(), l10n->showPinnedSubtitle()},
        [this, &settings](bool on) { stored(settings.setQuickAccessShowPinned(on)); }, content);
    m_history = new SettingsSwitchRow({kRecentIcon, kRecentBadge, l10n->showRecentHistory(), l10n->showRecentSubtitle()},
        [this, &settings](bool on) { stored(settings.setQuickAccessShowHistory(on)); }, content);
    frame.column->addWidget(new TouchGroup({m_mealPlan, m_pinned, m_history}, QMargins(), content));

    auto* count = new QWidget(content);
    count->setObjectName(QStringLiteral("quickAccessHistoryCount"));
    auto* countLayout = new QVBoxLayout(count);
    countLayout->setContentsMargins(16, 14, 16, 14);
    countLayout->setSpacing(4);
    countLayout->addWidget(quickAccessText(l10n->historyCount(), 15, 700, quickAccessInk, 1, count));
    countLayout->addWidget(quickAccessText(l10n->historyCountSubtitle(), 13, 400, quickAccessSecondary, 2, count));
    auto* countRow = new QHBoxLayout;
    countRow->setSpacing(12);
    m_count = quickAccessText({}, 28, 700, [](const AppColors& c) { return c.accent; }, 1, count);
    // Reserves width so that the slider beside it need not shift when the count goes from one
    // digit to two, as from 9 to 10.
    m_count->setMinimumWidth(44);
    countRow->addWidget(m_count);
    m_slider = new QSlider(Qt::Horizontal, count);
    m_slider->setObjectName(QStringLiteral("quickAccessHistorySlider"));
    // A new slider stands at 0, so setting the range moves it to 3 and emits valueChanged. The
    // signal is connected further down, after this, so building the page stores nothing.
    m_slider->setRange(kMinHistory, kMaxHistory);
    m_slider->setSingleStep(1);
    // Qt's default page step is 10, which would cross the range in two jumps, 3 to 13 to 20. With
    // 1, Page Up moves by one recipe like the arrow keys.
    m_slider->setPageStep(1);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(1);
    countRow->addWidget(m_slider, 1);
    countLayout->addLayout(countRow);
    // Tracking is on: every whole number the handle passes while dragging is stored.
    connect(m_slider, &QSlider::valueChanged, this, [this, &settings](int value) {
        // The slider keeps its value within the range already; the clamp repeats the limit at the
        // point of writing.
        stored(settings.setQuickAccessHistoryCount(std::clamp(value, kMinHistory, kMaxHistory)));
    });
    // The whole card is kept, not just its body, because showSettings hides it together with its
    // frame.
    m_countCard = quickAccessCard(count, content);
    frame.column->addWidget(m_countCard);
    frame.column->addStretch(1);

    watch(context.settings().state(), this, [this](const AppSettings&) { showSettings(); });
    showSettings();
}

// Reads the record afresh instead of taking it as an argument, so the constructor, the watch and
// the write report can all share it.
void QuickAccessSettingsScreen::showSettings()
{
    const AppSettings& settings = m_context.settings().value();
    m_mealPlan->setOn(settings.quickAccessShowMealPlan);
    m_pinned->setOn(settings.quickAccessShowPinned);
    m_history->setOn(settings.quickAccessShowHistory);
    // Hiding the card leaves the stored count as it is, so it is back unchanged when recent
    // history is switched on again.
    m_countCard->setVisible(settings.quickAccessShowHistory);
    // A stored count outside the slider's range shows clamped; it is rewritten only when moved.
    const int shown = std::clamp(settings.quickAccessHistoryCount, kMinHistory, kMaxHistory);
    {
        // setValue would otherwise emit valueChanged and write the shown number back: a stored 50
        // would become 20 just by opening the page. The handle still moves while signals are
        // blocked, and the braces end the block right after.
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(shown);
    }
    // The tooltip and the label take the same clamped number as the handle, so the three agree
    // even when the stored count lies outside the range.
    m_slider->setToolTip(QString::number(shown));
    m_count->setText(QString::number(shown));
}

// Shared end of the page's four writers. The callback redraws from the record, so a control can go
// back to the stored value.
void QuickAccessSettingsScreen::stored(const PreferenceWriteResult& result)
{
    reportSettingWrite(this, result, [this] { showSettings(); });
}

// Escape goes back and is not passed on, so no parent widget acts on the same key press. Other
// keys get the default handling.
void QuickAccessSettingsScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        guardedBackFrom(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_quick_access_settings_screen.cpp"
