#pragma once

#include "ui/widgets/painted_button.h"

namespace quillmere {

// A pill-shaped filter or choice chip of the narrow layouts; selected chips are tinted in the
// accent, or filled with the theme's primary colour and labelled in bold on it when the owner
// asks for the filled look. Announced as a button marked checked when selected. The owner sets
// the selection. Owned by its parent; GUI thread.
class TouchChip final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TouchChip)

public:
    TouchChip(const QString& label, bool selected, std::function<void()> action, QWidget* parent = nullptr);

    bool isSelected() const { return isChecked(); }
    void setSelected(bool selected) { setChecked(selected); }
    void setFilledSelection(bool filled);
    QColor labelColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {} // the owner decides
    void themeChanged() override { updateGeometry(); }

private:
    QFont labelFont() const;
    int boldWeight() const;
    QColor primary() const;

    QString m_label;
    bool m_filledSelection = false;
};

} // namespace quillmere
