#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>

namespace quillmere {

// A round icon button of cooking mode's bars: the glyph in the colour its owner picks for its
// state, faded when disabled, a soft circle under the pointer. Owned by its bar; GUI thread.
class CookingIconButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookingIconButton)

public:
    CookingIconButton(const QString& icon, QColor color, int iconSize, const QString& tooltip,
        std::function<void()> action, QWidget* parent = nullptr);

    void setGlyph(const QString& icon, QColor color);
    // Disabled buttons are drawn in this colour instead.
    void setDisabledColor(QColor color) { m_disabledColor = color; }
    const QString& glyph() const { return m_icon; }
    QColor glyphColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_icon;
    QColor m_color;
    QColor m_disabledColor;
    int m_iconSize = 24;
    bool m_hovered = false;
};

} // namespace quillmere
