#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QVBoxLayout;

namespace quillmere {

// The check-off list of cooking mode: every ingredient row in stored order, headings included,
// each a rounded box with a circle that fills when ticked. Clicking a row hands its id to the
// owner, who keeps the ticks. Owned by the cooking screen; GUI thread.
class CookingIngredientsView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookingIngredientsView)

public:
    struct Row {
        QString id;
        // A heading's name as it is, any other row's scaled label.
        QString text;
    };

    CookingIngredientsView(QList<Row> rows, std::function<void(const QString& id)> toggle, QWidget* parent = nullptr);

    void setChecked(const QSet<QString>& checkedIds);
    void setFontScale(double fontScale);

    QList<QAbstractButton*> rowButtons() const { return m_buttons; }
    const QList<Row>& rows() const { return m_rows; }

private:
    QList<Row> m_rows;
    QList<QAbstractButton*> m_buttons;
};

} // namespace quillmere
