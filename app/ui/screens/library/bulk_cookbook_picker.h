#pragma once

#include "ui/screens/library/bulk_action_host.h"

#include <QList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;

namespace quillmere {

class TouchRow;

// Where a bulk move or copy goes: the title and one row per cookbook (book icon and name), the
// current one included; a cookbook the user may not change is shown disabled with its reason.
// A tap closes the sheet with that cookbook's id. Content of an adaptive sheet at most 60 % of
// the window's height, which owns it; GUI thread.
class BulkCookbookPicker final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BulkCookbookPicker)

public:
    BulkCookbookPicker(const BulkCookbookQuestion& question, QWidget* parent = nullptr);

    // The chosen cookbook's id, or none when the sheet closed without a choice.
    static QCoro::Task<std::optional<QString>> ask(QWidget* context, BulkCookbookQuestion question);

    QLabel* titleLabel() const { return m_title; }
    const QList<TouchRow*>& rows() const { return m_rows; }

private:
    QLabel* m_title = nullptr;
    QList<TouchRow*> m_rows;
};

} // namespace quillmere
