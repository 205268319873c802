#pragma once

#include "ui/screens/library/bulk_action_rules.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace quillmere {

class BulkActionCell;

// The bulk bar of the touch search results, under the list while cards are selected: Favorite,
// Copy, Move, a divider and Delete (in the error colour), evenly spaced on the highest surface
// with a faint top border, at most 720 wide. A cell only starts its action. Owned by the results
// view; UI thread.
class SearchBulkBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchBulkBar)

public:
    static constexpr int kMaxWidth = 720;

    explicit SearchBulkBar(std::function<void(BulkAction)> run, QWidget* parent = nullptr);

    const QList<BulkActionCell*>& cells() const { return m_cells; }
    BulkActionCell* cell(BulkAction action) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<BulkActionCell*> m_cells;
    QList<BulkAction> m_actions;
};

} // namespace quillmere
