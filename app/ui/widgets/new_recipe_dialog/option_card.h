#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace quillmere {

// One choice of the new-recipe chooser: a card tinted with its colour, a large round icon, a bold
// title and a small centred subtitle, the whole card one tap target. A disabled card shows why
// in place of its subtitle and is greyed. Owned by the chooser; GUI thread.
class OptionCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionCard)

public:
    struct Look {
        QString icon;
        QString title;
        QString subtitle;
        QColor color;
    };

    OptionCard(Look look, std::function<void()> action, QWidget* parent = nullptr);

    // Off with a plain reason shown under the title; taps do nothing.
    void setUnavailable(const QString& reason);
    bool isAvailable() const { return m_reason.isEmpty(); }
    const QString& title() const { return m_look.title; }
    QString subtitleText() const;

    QSize sizeHint() const override { return {180, 190}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void run();

    Look m_look;
    std::function<void()> m_action;
    QString m_reason;
    QLabel* m_subtitle = nullptr;
    bool m_hovered = false;
};

} // namespace quillmere
