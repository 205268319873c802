#pragma once

#include <QWidget>

class QPushButton;

namespace quillmere {

class ElidedLabel;
class ToolbarIconButton;

// The bar above the touch results in selection mode, at most 720 wide on the primary container
// tint: a close button, "n of m selected", and Select all, or Deselect All once every result is
// chosen. Owned by the results view; UI thread.
class SearchSelectionHeader final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchSelectionHeader)

public:
    SearchSelectionHeader(std::function<void()> onClose, std::function<void()> onSelectAll,
        std::function<void()> onDeselectAll, QWidget* parent = nullptr);

    void setCounts(qsizetype selected, qsizetype total);

    ElidedLabel* countLabel() const { return m_count; }
    QPushButton* allButton() const { return m_all; }
    ToolbarIconButton* closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void styleButton();

    std::function<void()> m_onSelectAll;
    std::function<void()> m_onDeselectAll;
    ToolbarIconButton* m_close = nullptr;
    ElidedLabel* m_count = nullptr;
    QPushButton* m_all = nullptr;
    bool m_allSelected = false;
};

} // namespace quillmere
