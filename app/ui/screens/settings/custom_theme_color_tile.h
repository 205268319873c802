#pragma once

#include "ui/widgets/painted_button.h"

#include <QRgb>

namespace quillmere {

// One colour of the custom theme editor: a swatch, the role's name over its description, the
// colour as a hex pill and an edit mark; a click opens the colour picker (the editor's action).
// Owned by the editor's tab; UI thread.
class CustomThemeColorTile final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomThemeColorTile)

public:
    CustomThemeColorTile(const QString& label, const QString& description, std::function<void()> pick, QWidget* parent = nullptr);

    void setColor(QRgb color);
    QRgb color() const { return m_color; }
    QString label() const { return m_label; }
    // The pill's text: "#" and six upper-case digits.
    QString hexText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QString m_description;
    QRgb m_color = 0xFF000000;
};

} // namespace quillmere
