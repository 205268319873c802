#pragma once

#include <QScrollArea>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;

namespace quillmere {

// The view a screen shows instead of an empty list: an icon, a title, a short explanation and,
// when both a label and an action are given, one button that leads to filling the list. The
// block is centred and scrolls when the space is too small. Owned by the screen that shows it;
// GUI thread. Colours follow the theme it is shown under, also after a theme change.
class EmptyState final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmptyState)

public:
    // iconAsset: an SVG (resource path); the texts come from the calling screen.
    EmptyState(const QString& iconAsset, const QString& title, const QString& message,
        const QString& actionLabel = {}, std::function<void()> action = {},
        QWidget* parent = nullptr);

    // The button, or null when there is none.
    QPushButton* actionButton() const { return m_button; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* messageLabel() const { return m_message; }
    QLabel* iconLabel() const { return m_icon; }

protected:
    bool event(QEvent* event) override;

private:
    void applyTheme();

    QString m_iconAsset;
    std::function<void()> m_action;
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_button = nullptr;
};

} // namespace quillmere
