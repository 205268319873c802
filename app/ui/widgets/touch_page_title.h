#pragma once

#include <QWidget>

namespace quillmere {

class ElidedLabel;

// The large title at the top of a page of the narrow layouts, in the display serif. Owned by
// its parent; GUI thread.
class TouchPageTitle final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TouchPageTitle)

public:
    explicit TouchPageTitle(const QString& title, QWidget* parent = nullptr);

    ElidedLabel* label() const { return m_label; }

private:
    ElidedLabel* m_label = nullptr;
};

} // namespace quillmere
