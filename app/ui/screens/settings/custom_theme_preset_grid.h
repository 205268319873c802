#pragma once

#include "data/app_enums.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>

namespace quillmere {

// The custom theme editor's "start from a preset" grid: every colour theme but custom, in enum
// order, three to a row, each tile its picture (or a gradient of its light primary and accent when
// the picture is missing) under a band with its emoji and value name. A click on a tile gives its
// theme to the editor. It is as tall as its rows and never scrolls itself. Owned by the editor's
// tab; UI thread.
class CustomThemePresetGrid final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomThemePresetGrid)

public:
    // pictures: those of presetThemes(), in that order, as presetPictures() decodes them.
    CustomThemePresetGrid(const QList<QImage>& pictures, std::function<void(AppColorTheme)> choose, QWidget* parent = nullptr);

    // Every colour theme but custom, in enum order.
    static QList<AppColorTheme> presetThemes();
    // Their pictures, decoded side by side; the editor decodes them once for both its tabs.
    static QList<QImage> presetPictures();

    const QList<AppColorTheme>& themes() const { return m_themes; }
    // The tile of the theme at the grid's current width; empty when the theme is not a preset.
    QRectF tileRect(AppColorTheme theme) const;
    // "Forest": the value name with its first letter in upper case, never translated.
    static QString presetLabel(AppColorTheme theme);
    bool showsPicture(AppColorTheme theme) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRectF tileAt(int index, int width) const;
    int indexAt(QPointF point) const;

    std::function<void(AppColorTheme)> m_choose;
    QList<AppColorTheme> m_themes;
    QList<QImage> m_pictures;
    int m_hovered = -1;
};

} // namespace quillmere
