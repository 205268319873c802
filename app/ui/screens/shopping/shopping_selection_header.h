#pragma once

#include <QWidget>

#include <functional>

namespace quillmere {

class ElidedLabel;
class ToolbarIconButton;

// The header of the shopping screen while items are selected: a close button that clears the
// selection and the number selected. Owned by the shopping screen; GUI thread.
class ShoppingSelectionHeader final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingSelectionHeader)

public:
    ShoppingSelectionHeader(std::function<void()> clear, QWidget* parent = nullptr);

    void setCount(int count);
    QString countText() const;
    ToolbarIconButton* closeButton() const { return m_close; }

private:
    ToolbarIconButton* m_close = nullptr;
    ElidedLabel* m_count = nullptr;
};

} // namespace quillmere
