#pragma once

#include <QMargins>
#include <QWidget>

namespace quillmere {

class ElidedLabel;

// The small capitals heading above a group of rows or toolbar items, inside the insets the
// caller gives. Owned by its parent; GUI thread.
class GroupLabel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GroupLabel)

public:
    GroupLabel(const QString& label, const QMargins& insets, QWidget* parent = nullptr);

    ElidedLabel* label() const { return m_label; }

private:
    ElidedLabel* m_label = nullptr;
};

} // namespace quillmere
