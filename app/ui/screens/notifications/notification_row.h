#pragma once

#include "ui/widgets/painted_button.h"

namespace quillmere {

class ElidedLabel;
struct InboxEntry;

// One entry of the inbox: a round badge with the category's mark, the title (bold while
// unread), up to two lines of body and the age at the end. An unread row is tinted. The whole
// row is the tap target; the screen makes the rows anew when a mark changes. Owned by the inbox
// screen; GUI thread.
class NotificationRow final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotificationRow)

public:
    NotificationRow(const InboxEntry& entry, const QString& age, std::function<void()> onTap, QWidget* parent = nullptr);

    bool isRead() const { return m_read; }
    ElidedLabel* titleLabel() const { return m_title; }
    ElidedLabel* bodyLabel() const { return m_body; }
    ElidedLabel* ageLabel() const { return m_age; }
    QString categoryIcon() const { return m_icon; }
    QColor categoryColor() const;

    // The mark of a category: icon resource and colour (invalid: the theme's accent).
    static QString iconFor(const QString& category);
    static QColor colorFor(const QString& category);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_category;
    QString m_icon;
    bool m_read = false;
    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_body = nullptr;
    ElidedLabel* m_age = nullptr;
};

} // namespace quillmere
