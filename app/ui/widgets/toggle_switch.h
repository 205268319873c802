#pragma once

#include <QAbstractButton>

namespace quillmere {

// An on/off switch painted in the theme's switch colours (accent thumb and tinted track when
// on), which no style sheet can give a check box. A checkable button, so it works with
// toggled(), keyboard focus and QTest clicks. Owned by the settings row that shows it; GUI thread.
class ToggleSwitch final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToggleSwitch)

public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quillmere
