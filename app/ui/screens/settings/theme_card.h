#pragma once

#include "data/app_enums.h"
#include "ui/widgets/painted_button.h"

#include <QImage>
#include <QList>

#include <optional>

class QVariantAnimation;

namespace quillmere {

// One colour theme in the theme picker: its preview picture filling the card (the theme's swatch
// colour when the picture cannot be loaded), a dark band along the bottom with the emoji and the
// name, and a primary-coloured border with a check while it is the current theme; the border and
// the shadow change over 200 ms. The appearance page dresses it further (a gradient of the theme's
// palette where the picture is missing, the custom colours as a gradient, the check at the
// corner). Owned by the picker or the page; UI thread.
class ThemeCard final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThemeCard)

public:
    // picture: the theme's picture when the caller decoded it already; loaded here otherwise.
    ThemeCard(AppColorTheme theme, const QString& name, bool selected, std::function<void()> action, QWidget* parent = nullptr,
        std::optional<QImage> picture = std::nullopt);

    // How the appearance page dresses the card; the picker keeps the defaults.
    struct Look {
        // Without its picture the card shows a diagonal gradient from the primary to the secondary
        // of the theme's palette for the app's brightness, instead of the swatch.
        bool paletteGradient = false;
        // The check sits on a white disc at the top-right corner, instead of in the band.
        bool cornerCheck = false;
    };
    void setLook(Look look);
    // A diagonal gradient of these colours from the top-left instead of any picture, with a
    // palette mark in the centre: the custom card. Empty shows the picture again.
    void setCustomGradient(const QList<QColor>& colors);
    QList<QColor> customGradient() const { return m_customGradient; }
    // A null picture shows the fallback.
    void setPicture(const QImage& picture);
    // The two colours of the fallback gradient under the card's theme now.
    QList<QColor> fallbackGradient() const;
    void setSelected(bool selected);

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
    // The picture at the size last painted, so a repaint does not scale it again.
    QImage m_scaled;
    Look m_look;
    QList<QColor> m_customGradient;
    // 0 not selected .. 1 selected; moves over 200 ms.
    double m_selection = 0;
    QVariantAnimation* m_animation = nullptr;
};

} // namespace quillmere
