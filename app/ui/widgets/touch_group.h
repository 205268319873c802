#pragma once

#include "ui/widgets/row_card_paint.h"

#include <QMargins>
#include <QWidget>

#include <vector>

namespace quillmere {

// A card of touch rows: the rows stacked at full width on the canvas colour, clipped to round
// corners under a hairline border, with dividers between them that start where the row texts
// start. With no rows it takes no space at all. Takes over the rows. Owned by its parent;
// GUI thread.
class TouchGroup final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TouchGroup)

public:
    static constexpr double kRadius = 12;
    static constexpr int kDividerInset = 52;

    TouchGroup(const std::vector<QWidget*>& children, const QMargins& insets, QWidget* parent = nullptr);

    int dividerCount() const { return m_children.empty() ? 0 : int(m_children.size()) - 1; }
    // The card inside the insets; null with no rows.
    QWidget* card() const { return m_card; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RowCardLook look() const;

    std::vector<QWidget*> m_children;
    QWidget* m_card = nullptr;
    QWidget* m_border = nullptr;
};

} // namespace quillmere
