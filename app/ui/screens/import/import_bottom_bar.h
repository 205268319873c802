#pragma once

#include <QWidget>

class QPushButton;

namespace quillmere {

// The bar pinned under the preview's list with its one import button, disabled while nothing
// is selected. Owned by the preview; GUI thread.
class ImportBottomBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportBottomBar)

public:
    explicit ImportBottomBar(QWidget* parent = nullptr);

    // "Import 3 recipes", or "Select recipes to import" at 0.
    static QString labelFor(qsizetype selected);
    void setSelectedCount(qsizetype selected);
    QPushButton* button() const { return m_button; }

signals:
    void importRequested();

private:
    QPushButton* m_button = nullptr;
};

} // namespace quillmere
