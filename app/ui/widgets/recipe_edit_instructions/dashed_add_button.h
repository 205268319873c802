#pragma once

#include "ui/widgets/painted_button.h"

#include <QColor>
#include <QList>
#include <QPixmap>

namespace quillmere {

// The dash pattern of a pen of this width for dashes `dash` long with gaps of `gap` pixels:
// QPen counts its pattern in pen widths.
QList<qreal> dashPatternForWidth(double penWidth, double dash = 5, double gap = 4);

// An add button of the step editor: icon and label centred in a dashed rounded outline in the
// line colour at 70 %. The outline is painted once into a picture and painted again only when
// its colour (or the button's size) changes. Owned by its parent; GUI thread.
class DashedAddButton final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashedAddButton)

public:
    static constexpr double kStrokeWidth = 1.4;
    static constexpr double kRadius = 12;

    DashedAddButton(const QString& icon, const QString& label, std::function<void()> action, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    // How often the outline was drawn, for the tests.
    int outlinePaints() const { return m_outlinePaints; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap& outline();

    QString m_icon;
    QString m_label;
    QPixmap m_outline;
    QColor m_outlineColor;
    int m_outlinePaints = 0;
};

} // namespace quillmere
