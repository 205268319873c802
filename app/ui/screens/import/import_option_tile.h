#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

namespace quillmere {

// One further way of the import sheet ("Paste text", "File", "AI"): an icon in a tinted circle
// above a one-line label, on a card tinted with the same accent; the whole tile is one target.
// Owned by the sheet; GUI thread.
class ImportOptionTile final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportOptionTile)

public:
    // The narrowest a tile is; a label that needs more widens it.
    static constexpr int kWidth = 92;

    ImportOptionTile(QString icon, QString label, QColor accent, std::function<void()> onTap, QWidget* parent = nullptr);

    const QString& label() const { return m_label; }
    QColor accent() const { return m_accent; }
    void tap();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFont labelFont() const;

    QString m_icon;
    QString m_label;
    QColor m_accent;
    std::function<void()> m_onTap;
};

} // namespace quillmere
