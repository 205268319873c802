#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QPushButton;

namespace quillmere {

// "Change meal type" and the six meal types, each with its emoji and label; a tap answers the
// stored English word. The current type is not marked. Content of an adaptive sheet, which owns
// it; GUI thread.
class MealTypePickerSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MealTypePickerSheet)

public:
    explicit MealTypePickerSheet(QWidget* parent = nullptr);

    QList<QPushButton*> rows() const { return m_rows; }

private:
    QList<QPushButton*> m_rows;
};

// Opens the picker over context's window (not scroll-controlled); the chosen word, or none when
// dismissed.
QCoro::Task<std::optional<QString>> pickMealType(QWidget* context);

} // namespace quillmere
