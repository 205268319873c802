#pragma once

#include <QAbstractButton>
#include <QColor>

#include <optional>

namespace quillmere {

// One swatch of the card-colour row: a 22-point circle in a 28-point target, filled or empty,
// with an optional icon inside; the ring is the ink colour (2 wide) when selected, else the
// hairline (none around a fill, 1.5 around an empty circle). Owned by its row; GUI thread.
class ColorSwatchButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColorSwatchButton)

public:
    explicit ColorSwatchButton(QWidget* parent = nullptr);

    void setLook(std::optional<QColor> fill, QString icon, QColor iconColor, bool selected);
    const std::optional<QColor>& fill() const { return m_fill; }
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> m_fill;
    QString m_icon;
    QColor m_iconColor;
    bool m_selected = false;
};

} // namespace quillmere
