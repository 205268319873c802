#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace quillmere {

// What the share viewer shows when a link does not open: the icon, the message for the error
// kind ("expired", "no_connection" or "failed"), the hint for an expired link, Retry for a lost
// connection or "Try another link" otherwise, and Go Home. Owned by the viewer; GUI thread.
class ShareErrorFace final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShareErrorFace)

public:
    struct Actions {
        std::function<void()> retry;
        std::function<void()> goHome;
    };

    ShareErrorFace(const QString& errorKind, Actions actions, QWidget* parent = nullptr);

    QString iconPath() const { return m_icon; }
    QString message() const;
    // Null unless the link expired.
    QLabel* hint() const { return m_hint; }
    // Retry or "Try another link".
    QPushButton* mainButton() const { return m_main; }
    QPushButton* homeButton() const { return m_home; }

private:
    QString m_icon;
    QLabel* m_message = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_main = nullptr;
    QPushButton* m_home = nullptr;
};

} // namespace quillmere
