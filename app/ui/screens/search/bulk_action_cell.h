#pragma once

#include "ui/widgets/painted_button.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace quillmere {

struct AppColors;

// One cell of the search results' own bulk bar: an icon (22) over a short label, in the cell's
// colour when it has one and in the ink otherwise, on a rounded tap target. Owned by its bar;
// UI thread.
class BulkActionCell final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BulkActionCell)

public:
    using Ink = std::function<QColor(const AppColors&)>;

    BulkActionCell(const QString& icon, const QString& label, std::function<void()> action, Ink ink = {},
        QWidget* parent = nullptr);

    QString label() const { return text(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    Ink m_ink;
};

} // namespace quillmere
