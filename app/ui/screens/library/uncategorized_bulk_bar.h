#pragma once

#include "ui/screens/library/bulk_action_rules.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace quillmere {

class BulkBarCell;

// The triage list's own bar under its list while recipes are selected: Course, Category,
// Favorite and Delete, evenly spaced, on the highest surface colour under a faint top border.
// A tap hands its action to the screen, which runs it without waiting. Owned by the triage
// screen; GUI thread.
class UncategorizedBulkBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UncategorizedBulkBar)

public:
    explicit UncategorizedBulkBar(std::function<void(BulkAction)> onAction, QWidget* parent = nullptr);

    const QList<BulkBarCell*>& cells() const { return m_cells; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<BulkBarCell*> m_cells;
};

} // namespace quillmere
