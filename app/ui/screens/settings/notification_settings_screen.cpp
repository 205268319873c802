/*
 * Shows five notification switches and writes each flip straight to the preferences notifier. The
 * write's result goes to stored(), while a watch on the notifier's state calls showPreferences(),
 * which sets the switches again from the notifier's current record. The page holds no copy of the
 * values, so both routes redraw from the same source.
 */
#include "ui/screens/settings/notification_settings_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "ui/screens/settings/settings_page_frame.h"
#include "ui/screens/settings/settings_switch_row.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/touch_group.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace quillmere {

NotificationSettingsScreen::NotificationSettingsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("notificationSettingsScreen"));
    // Lets the page itself take the keyboard focus, so that Escape can reach keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    const auto l10n = contextCatalogue(parent);
    const SettingsPageFrame frame = buildSettingsPageFrame(this, l10n->settingsNotifications());
    QWidget* content = frame.content;
    // The switch callbacks below keep this reference, so the notifier has to outlive the page.
    NotificationPreferencesNotifier& prefs = context.notificationPreferences();

    frame.column->addWidget(settingsSectionHeader(l10n->settingsNotifCooking(), content));
    m_cooking = new SettingsSwitchRow({QStringLiteral(":/icons/schedule.svg"), {}, l10n->settingsNotifCooking(),
                                          l10n->settingsNotifCookingSubtitle()},
        [this, &prefs](bool on) { stored(prefs.setCookingReminders(on)); }, content);
    frame.column->addWidget(new TouchGroup({m_cooking}, QMargins(), content));

    frame.column->addSpacing(8);
    frame.column->addWidget(settingsSectionHeader(l10n->settingsNotifCommunity(), content));
    m_community = new SettingsSwitchRow({QStringLiteral(":/icons/people.svg"), {}, l10n->settingsNotifCommunity(),
                                            l10n->settingsNotifCommunitySubtitle()},
        [this, &prefs](bool on) { stored(prefs.setCommunityUpdates(on)); }, content);
    frame.column->addWidget(new TouchGroup({m_community}, QMargins(), content));
    // The three kinds have no icon and sit in a group of their own, indented by 24 on the left, so
    // that one call can show or hide them together.
    m_downloads = new SettingsSwitchRow({{}, {}, l10n->settingsNotifNewDownloads(), l10n->settingsNotifNewDownloadsSubtitle()},
        [this, &prefs](bool on) { stored(prefs.setCommunityDownloads(on)); }, content);
    m_ratings = new SettingsSwitchRow({{}, {}, l10n->settingsNotifRatingUpdates(), l10n->settingsNotifRatingUpdatesSubtitle()},
        [this, &prefs](bool on) { stored(prefs.setCommunityRatings(on)); }, content);
    m_comments = new SettingsSwitchRow({{}, {}, l10n->settingsNotifComments(), l10n->settingsNotifCommentsSubtitle()},
        [this, &prefs](bool on) { stored(prefs.setCommunityComments(on)); }, content);
    // Hiding the kinds leaves their stored values as they are.
    m_kinds = new TouchGroup({m_downloads, m_ratings, m_comments}, QMargins(24, 0, 0, 0), content);
    m_kinds->setObjectName(QStringLiteral("notificationCommunityKinds"));
    frame.column->addWidget(m_kinds);
    frame.column->addStretch(1);

    // The record passed in is ignored, because showPreferences() reads the notifier itself. That
    // lets the watch, the first fill below and stored() share one function.
    watch(prefs.state(), this, [this](const NotificationPreferences&) { showPreferences(); });
    showPreferences();
}

// The kinds get their stored values even while hidden. With community updates off and ratings on,
// the ratings switch is set on out of sight, and shows as on once updates are turned on again.
void NotificationSettingsScreen::showPreferences()
{
    const NotificationPreferences& prefs = m_context.notificationPreferences().value();
    m_cooking->setOn(prefs.cookingReminders);
    m_community->setOn(prefs.communityUpdates);
    m_downloads->setOn(prefs.communityDownloads);
    m_ratings->setOn(prefs.communityRatings);
    m_comments->setOn(prefs.communityComments);
    m_kinds->setVisible(prefs.communityUpdates);
}

// The callback rereads the notifier instead of remembering the switch's earlier position, so a
// redraw after a write shows what is really held.
void NotificationSettingsScreen::stored(const PreferenceWriteResult& result)
{
    reportSettingWrite(this, result, [this] { showPreferences(); });
}

void NotificationSettingsScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Returning without calling the base class leaves the event accepted, so Escape does not
        // travel on to a parent widget. Other keys go to QWidget, which passes them up.
        guardedBackFrom(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_notification_settings_screen.cpp"
