#pragma once

#include "router/navigator_scope.h"

#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QPushButton;

namespace quillmere {

// Asks how a new cookbook starts: empty, or from a printed book's barcode. Each row closes the
// chooser, then opens its screen. Content of an adaptive sheet, which owns it; GUI thread.
class NewCookbookChooser final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NewCookbookChooser)

public:
    // navigator: the opener's navigation (the sheet sits on the window, above the root view that
    // carries it); none: the chooser's own ancestors.
    explicit NewCookbookChooser(std::optional<Navigator> navigator, QWidget* parent = nullptr);

    QPushButton* createRow() const { return m_create; }
    QPushButton* barcodeRow() const { return m_barcode; }

private:
    QPushButton* addRow(const QString& icon, const QString& title, const QString& subtitle, const QString& location);

    std::optional<Navigator> m_navigator;
    QPushButton* m_create = nullptr;
    QPushButton* m_barcode = nullptr;
};

// Opens the chooser over context's window; completes when it closes.
QCoro::Task<void> showNewCookbookChooser(QWidget* context);

} // namespace quillmere
