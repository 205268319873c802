#pragma once

#include "ui/widgets/painted_button.h"

namespace quillmere {

// A pill-shaped filter or choice chip of the narrow layouts; selected chips are tinted in the
// accent. Announced as a button marked checked when selected. The owner sets the selection.
// Owned by its parent; GUI thread.
class TouchChip final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TouchChip)

public:
    TouchChip(const QString& label, bool selected, std::function<void()> action, QWidget* parent = nullptr);

    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected) { setChecked(selected); }
    QColor labelColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {} // the owner decides
    void themeChanged() override { updateGeometry(); }

private:
    QFont labelFont() const;

    QString m_label;
};

} // namespace quillmere
