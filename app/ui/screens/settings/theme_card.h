#pragma once

#include "data/app_enums.h"
#include "ui/widgets/painted_button.h"

#include <QImage>

namespace quillmere {

// One colour theme in the theme picker: its preview picture filling the card (the theme's swatch
// colour when the picture cannot be loaded), a dark band along the bottom with the emoji and the
// name, and a primary-coloured border with a check while it is the current theme. Owned by the
// picker; UI thread.
class ThemeCard final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThemeCard)

public:
    ThemeCard(AppColorTheme theme, const QString& name, bool selected, std::function<void()> action, QWidget* parent = nullptr);

    AppColorTheme theme() const { return m_theme; }
    QString name() const { return m_name; }
    bool isSelected() const { return m_selected; }
    // False when the preview picture could not be loaded and the swatch shows instead.
    bool showsPicture() const { return !m_picture.isNull(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppColorTheme m_theme;
    QString m_name;
    bool m_selected = false;
    QImage m_picture;
};

} // namespace quillmere
