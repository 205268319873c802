#pragma once

#include "ui/widgets/painted_button.h"

#include <QColor>
#include <QString>

namespace quillmere {

// One action of a bar of its own under a list: an icon (22) over a short label, in the given
// colour or the ink, on a rounded target. Owned by its bar; GUI thread.
class BulkBarCell final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BulkBarCell)

public:
    BulkBarCell(const QString& icon, const QString& label, QColor color, std::function<void()> action,
        QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QColor m_color; // invalid: the ink
};

} // namespace quillmere
