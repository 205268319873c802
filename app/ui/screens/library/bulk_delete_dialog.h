#pragma once

#include "ui/screens/library/bulk_action_host.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace quillmere {

class IconView;

// The question before a bulk trash: the delete icon, the count in the title, the trash message,
// Cancel and a filled Delete, icon and button in the theme's danger colour or plain red as the
// screen's member wants. Content of a centred in-window dialog, which owns it; GUI thread.
class BulkDeleteDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BulkDeleteDialog)

public:
    static constexpr double kWidth = 400;

    BulkDeleteDialog(const BulkDeleteQuestion& question, QWidget* parent = nullptr);

    // True only for Delete; Cancel, a click outside, Escape or the window going answer false.
    static QCoro::Task<bool> ask(QWidget* context, BulkDeleteQuestion question);

    IconView* icon() const { return m_icon; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* bodyLabel() const { return m_body; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* deleteButton() const { return m_delete; }
    QColor dangerColor() const;

private:
    bool m_themeDanger = false;
    IconView* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_body = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_delete = nullptr;
};

} // namespace quillmere
