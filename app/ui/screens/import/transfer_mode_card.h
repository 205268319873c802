#pragma once

#include "theme/app_colors.h"

#include <QAbstractButton>

#include <functional>

namespace quillmere {

// One of the transfer page's two choices: an icon in a tinted circle, a title and a subtitle on
// a card with an accent edge, pressed as a whole. Owned by the page; GUI thread.
class TransferModeCard final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TransferModeCard)

public:
    using Accent = std::function<QColor(const QWidget*)>;

    TransferModeCard(const QString& icon, const QString& title, const QString& subtitle, Accent accent,
        QWidget* parent = nullptr);

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_icon;
    QString m_title;
    QString m_subtitle;
    Accent m_accent;
    bool m_hovered = false;
};

} // namespace quillmere
