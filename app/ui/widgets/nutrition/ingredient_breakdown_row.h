#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace quillmere {

// One row of the results view's ingredient breakdown, painted in one pass (a recipe may have
// many lines): status mark, title, one elided status line, the calories chip and a chevron.
// The whole row is a button. Owned by the results view; GUI thread.
class IngredientBreakdownRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IngredientBreakdownRow)

public:
    struct Look {
        QString iconPath;
        QColor mark;
        QColor ink;
        QColor muted;
        QColor chip;
        QColor chipInk;
    };
    IngredientBreakdownRow(QString title, QString status, QString caloriesChip, Look look, QWidget* parent = nullptr);

    const QString& title() const { return m_title; }
    const QString& status() const { return m_status; }
    // "120 cal", or empty when the line has no calories.
    const QString& caloriesChip() const { return m_chip; }
    const Look& look() const { return m_look; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_title;
    QString m_status;
    QString m_chip;
    Look m_look;
};

} // namespace quillmere
