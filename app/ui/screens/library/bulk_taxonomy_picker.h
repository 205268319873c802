#pragma once

#include "ui/screens/library/bulk_action_host.h"

#include <QList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;

namespace quillmere {

class BulkTaxonomyRow;

// The course or category a bulk action sets: the title, then one rounded row per built-in entry
// (its emoji and translated name); a tap closes the sheet with the entry's id. The recipe list
// holds it in a draggable sheet (half the window at first, 30 % to 80 %) under a handle; the
// plain form has neither. Content of an adaptive sheet, which owns it; GUI thread.
class BulkTaxonomyPicker final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BulkTaxonomyPicker)

public:
    BulkTaxonomyPicker(const BulkTaxonomyQuestion& question, QWidget* parent = nullptr);

    // The chosen id, or none when the sheet closed without a choice.
    static QCoro::Task<std::optional<QString>> ask(QWidget* context, BulkTaxonomyQuestion question);

    QLabel* titleLabel() const { return m_title; }
    const QList<BulkTaxonomyRow*>& rows() const { return m_rows; }

private:
    QLabel* m_title = nullptr;
    QList<BulkTaxonomyRow*> m_rows;
};

} // namespace quillmere
