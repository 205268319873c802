#pragma once

#include "theme/app_colors.h"

#include <QWidget>

#include <functional>

namespace quillmere {

// An icon of a fixed size in one of the theme's colours, read at every paint so it follows
// theme changes; lets the pointer through. Owned by its parent; GUI thread.
class IconView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IconView)

public:
    using Ink = std::function<QColor(const AppColors&)>;

    // icon: an SVG resource path or a short glyph.
    IconView(const QString& icon, int size, Ink ink, QWidget* parent = nullptr);

    QString icon() const { return m_icon; }
    QColor inkColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    int m_size = 0;
    Ink m_ink;
};

} // namespace quillmere
