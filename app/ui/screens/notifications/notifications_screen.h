#pragma once

#include "services/notifications/notification_inbox.h"

#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace quillmere {

class AppContext;
class NotificationRow;

// The page of "/notifications", above the shell: the inbox kept in the preference store,
// newest first, unread entries tinted, with "Mark all read" in the header while any is unread.
// A tap marks the entry read and opens its "data"."route" when it has one. Entries that do not
// decode stay in the store as they are. Reads the store once when made; marks write the whole
// list back. Owned by the router view; UI thread.
class NotificationsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotificationsScreen)

public:
    explicit NotificationsScreen(AppContext& context, QWidget* parent = nullptr);

    const InboxContents& contents() const { return m_contents; }
    QList<NotificationRow*> rows() const { return m_rows; }
    // Null while nothing is unread.
    QPushButton* markAllReadButton() const { return m_markAll; }
    QWidget* emptyView() const { return m_empty; }

    void markRead(int index);
    void markAllRead();
    void tap(int index);

private:
    void rebuild();
    void save();

    AppContext& m_context;
    NotificationInbox m_inbox;
    InboxContents m_contents;
    QVBoxLayout* m_page = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_empty = nullptr;
    QPushButton* m_markAll = nullptr;
    QList<NotificationRow*> m_rows;
};

} // namespace quillmere
