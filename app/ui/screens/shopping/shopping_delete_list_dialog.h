#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QPushButton;

namespace quillmere {

// The confirmation before a shopping list is deleted: its message, Cancel, for a list the user
// shares "Stop Sharing Only", and Delete in the danger colour. Content of a dialog sheet, which
// owns it; GUI thread.
class ShoppingDeleteListDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingDeleteListDialog)

public:
    enum class Answer { deleteList, stopSharingOnly };

    ShoppingDeleteListDialog(const QString& message, bool shared, QWidget* parent = nullptr);

    // None when cancelled or dismissed.
    static QCoro::Task<std::optional<Answer>> ask(QWidget* context, QString message, bool shared);

    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* stopSharingButton() const { return m_stopSharing; }
    QPushButton* deleteButton() const { return m_delete; }

private:
    QPushButton* m_cancel = nullptr;
    QPushButton* m_stopSharing = nullptr;
    QPushButton* m_delete = nullptr;
};

} // namespace quillmere
