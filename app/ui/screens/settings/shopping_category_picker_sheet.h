#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace quillmere {

class Clickable;

// The sheet that picks a shopping category for an ingredient: a bold title, optionally a Reset
// button beside it, then one row per category id (its emoji, its readable name, a check mark
// on the current one). A tap closes the sheet with that id; Reset closes it with an empty text.
// Content of an adaptive sheet, which owns it; GUI thread.
class ShoppingCategoryPickerSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingCategoryPickerSheet)

public:
    static constexpr int kRowHeight = 52;

    struct Parts {
        QString title;
        QStringList categoryIds;
        QString current;    // none marked when empty
        QString resetLabel; // no Reset button when empty
    };

    ShoppingCategoryPickerSheet(const Parts& parts, QWidget* parent = nullptr);

    // The chosen id, an empty text for Reset, or none when the sheet closed without a choice.
    static QCoro::Task<std::optional<QString>> ask(QWidget* context, Parts parts);

    QLabel* titleLabel() const { return m_title; }
    // Null without a Reset button.
    QPushButton* resetButton() const { return m_reset; }
    const QList<Clickable*>& rows() const { return m_rows; }

private:
    QLabel* m_title = nullptr;
    QPushButton* m_reset = nullptr;
    QList<Clickable*> m_rows;
};

} // namespace quillmere
