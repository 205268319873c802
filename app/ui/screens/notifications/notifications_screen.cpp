/*
 * Loads the inbox into memory once and builds the page from that copy. rebuild() makes a new
 * header and body from m_contents and swaps them for the old ones, so no widget is updated in
 * place. Marking an entry follows one order: change the copy, save it, publish the unread count to
 * the app context, rebuild. A tap on a row does this and then opens the entry's route.
 */
#include "ui/screens/notifications/notifications_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "router/navigator_scope.h"
#include "theme/color_math.h"
#include "ui/screens/notifications/notification_row.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/page_header.h"
#include "utils/diagnostics.h"
#include "utils/responsive.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

// The contents have to be loaded before rebuild(), which reads nothing but m_contents and the
// clock for the entries.
NotificationsScreen::NotificationsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_inbox(context.preferences())
{
    setObjectName(QStringLiteral("notificationsScreen"));
    m_page = new QVBoxLayout(this);
    m_page->setContentsMargins(0, 0, 0, 0);
    m_page->setSpacing(0);
    // The store answers at once, so the page never shows a loading state.
    m_contents = m_inbox.load();
    rebuild();
}

// Makes the new header and body first and replaces the old pair at the end. The member pointers to
// the button, the rows and the empty view are reset on the way, because the widgets they point to
// go away with the old pair.
void NotificationsScreen::rebuild()
{
    const bool anyUnread = m_contents.unreadCount() > 0;
    PageHeader::Parts parts;
    const auto l10n = contextCatalogue(this);
    parts.title = l10n->settingsNotifications();
    parts.backButton = new HeaderBackButton(guardedBackFrom);
    // Stays null when nothing is unread, which is what markAllReadButton() promises.
    m_markAll = nullptr;
    if (anyUnread) {
        m_markAll = new QPushButton(l10n->notificationsMarkAllRead());
        m_markAll->setObjectName(QStringLiteral("markAllRead"));
        m_markAll->setProperty("variant", QStringLiteral("text"));
        m_markAll->setCursor(Qt::PointingHandCursor);
        connect(m_markAll, &QPushButton::clicked, this, &NotificationsScreen::markAllRead);
        parts.actions.push_back(m_markAll);
    }
    auto* header = new PageHeader(std::move(parts), this);

    QWidget* body = nullptr;
    m_rows.clear();
    m_empty = nullptr;
    if (m_contents.entries.isEmpty()) {
        m_empty = new QWidget(this);
        m_empty->setObjectName(QStringLiteral("notificationsEmpty"));
        // A stretch above and one below keep the icon and text in the middle of the free height.
        auto* column = new QVBoxLayout(m_empty);
        column->addStretch(1);
        const auto faint = [](const AppColors& c) { return color::withOpacity(c.inkMuted, 0.4); };
        column->addWidget(new IconView(QStringLiteral(":/icons/notifications_outlined.svg"), 64, faint, m_empty), 0, Qt::AlignHCenter);
        column->addSpacing(16);
        auto* text = new ElidedLabel(l10n->notificationsEmpty(), TextLook(16, 400),
            [](const AppColors& c) { return c.inkMuted; }, 1, m_empty);
        text->setAlignment(Qt::AlignHCenter);
        column->addWidget(text, 0, Qt::AlignHCenter);
        column->addStretch(1);
        body = m_empty;
    } else {
        auto* list = new CentredScrollColumn(int(Responsive::kMaxContentWidth), QMargins(0, 0, 0, 24), this);
        // Read once before the loop, so the ages on the page are measured from the same moment.
        const qint64 now = m_context.clock().nowMs();
        for (int i = 0; i < m_contents.entries.size(); ++i) {
            const InboxEntry& entry = m_contents.entries[i];
            // Dividers go between rows: three entries get two.
            if (i > 0) {
                auto* divider = new QFrame(list->columnWidget());
                divider->setFrameShape(QFrame::HLine);
                list->column()->addWidget(divider);
            }
            // The row keeps its position in the entries, not a pointer to the entry. The position
            // stays right because marking changes entries in place and each rebuild makes new
            // rows.
            auto* row = new NotificationRow(entry, inboxTimeAgo(entry.timestamp(), now), [this, i] { tap(i); },
                list->columnWidget());
            list->column()->addWidget(row);
            m_rows.append(row);
        }
        list->column()->addStretch(1);
        body = list;
    }

    // On the first build there is nothing to replace, so the parts are added in order, header
    // above body. Later builds put the new widget where the old one was.
    if (m_header) {
        m_page->replaceWidget(m_header, header);
        m_header->deleteLater();
    } else {
        m_page->addWidget(header);
    }
    if (m_body) {
        m_page->replaceWidget(m_body, body);
        // Deleted later, not at once, because a rebuild can be running inside the click of a row
        // in this very body. The header is treated alike for its "Mark all read" button.
        m_body->deleteLater();
    } else {
        m_page->addWidget(body, 1);
    }
    m_header = header;
    m_body = body;
}

// An index outside the list is ignored. An entry that is already read still opens its route, since
// markRead() just returns for it.
void NotificationsScreen::tap(int index)
{
    if (index < 0 || index >= m_contents.entries.size())
        return;
    // Copied out first, so that the route does not depend on what markRead() does to the page.
    const std::optional<QString> route = m_contents.entries[index].route();
    markRead(index);
    if (!route)
        return;
    if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
        navigator->router->push(*route);
}

// Returns early for a bad index or an entry already read, which spares a write to the store and a
// rebuild.
void NotificationsScreen::markRead(int index)
{
    if (index < 0 || index >= m_contents.entries.size() || m_contents.entries[index].isRead())
        return;
    m_contents.entries[index].markRead();
    save();
    m_context.unreadNotificationCount().set(m_contents.unreadCount());
    rebuild();
}

// Marks and saves the list in one write, whatever the number of unread entries; the published
// count is then 0 by definition.
void NotificationsScreen::markAllRead()
{
    for (InboxEntry& entry : m_contents.entries)
        entry.markRead();
    save();
    m_context.unreadNotificationCount().set(0);
    rebuild();
}

// A failed write is logged and goes no further. The marks stay in m_contents, so the page shows
// the entries as read while it is open.
void NotificationsScreen::save()
{
    const PreferenceWriteResult written = m_inbox.save(m_contents);
    if (!written.ok)
        logLine(u"Notifications", QStringLiteral("read marks not stored: ") + written.error);
}

} // namespace quillmere

#include "moc_notifications_screen.cpp"
