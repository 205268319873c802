#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;

namespace quillmere {

class TouchRow;

// One row of a shopping choice: an icon (SVG path or emoji), a label, what a tap answers and an
// optional line under the label.
struct ShoppingChoice {
    QString icon;
    QString label;
    QString id;
    QString subtitle = {};
};

// The sheets the selection's bulk actions ask with: a title and one row per choice (the other
// lists for a move, the aisles for a category); a tap closes the sheet with that choice's id.
// Content of an adaptive sheet of at most 80 % of the window's height, which owns it; GUI
// thread.
class ShoppingChoiceSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingChoiceSheet)

public:
    ShoppingChoiceSheet(const QString& title, const QList<ShoppingChoice>& choices, QWidget* parent = nullptr);

    // The chosen id, or none when the sheet closed without a choice.
    static QCoro::Task<std::optional<QString>> ask(QWidget* context, QString title, QList<ShoppingChoice> choices);

    QLabel* titleLabel() const { return m_title; }
    const QList<TouchRow*>& rows() const { return m_rows; }

private:
    QLabel* m_title = nullptr;
    QList<TouchRow*> m_rows;
};

} // namespace quillmere
