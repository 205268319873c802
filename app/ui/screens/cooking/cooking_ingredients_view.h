#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace quillmere {

// The check-off list of cooking mode: every ingredient row in stored order, each a rounded box
// with a circle that fills when ticked, under the section headings as plain headings (nothing to
// tick). Clicking a row hands its id to the owner, who keeps the ticks. Owned by the cooking
// screen; GUI thread.
class CookingIngredientsView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookingIngredientsView)

public:
    struct Row {
        QString id;
        // A heading's name as it is, any other row's label as the recipe screen shows it.
        QString text;
        bool heading = false;
    };

    CookingIngredientsView(QList<Row> rows, std::function<void(const QString& id)> toggle, QWidget* parent = nullptr);

    void setChecked(const QSet<QString>& checkedIds);
    void setFontScale(double fontScale);

    // The ingredient rows' boxes, headings left out, in order.
    QList<QAbstractButton*> rowButtons() const { return m_buttons; }
    QList<QLabel*> headingLabels() const { return m_headings; }
    const QList<Row>& rows() const { return m_rows; }

private:
    QList<Row> m_rows;
    QList<QAbstractButton*> m_buttons;
    QStringList m_buttonIds;
    QList<QLabel*> m_headings;
};

} // namespace quillmere
