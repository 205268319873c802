#pragma once

#include <QWidget>

namespace quillmere {

class GroupLabel;

// The heading above a card of touch rows: a group label with the insets of the touch lists
// (32 left, 24 top, 20 right, 8 bottom). Owned by its parent; GUI thread.
class TouchGroupLabel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TouchGroupLabel)

public:
    explicit TouchGroupLabel(const QString& label, QWidget* parent = nullptr);

    GroupLabel* groupLabel() const { return m_label; }

private:
    GroupLabel* m_label = nullptr;
};

} // namespace quillmere
