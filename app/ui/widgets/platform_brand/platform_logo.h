#pragma once

#include "ui/widgets/platform_brand/recipe_platform.h"

#include <QWidget>

class QPainter;

namespace quillmere {

// A platform's drawn logo (no image files): its shape and fill, centred in box, s = size.
// `widget` lends its pixel ratio to the bundled icons.
void paintPlatformLogo(QPainter& painter, const QWidget* widget, const QPointF& centre, double size,
    RecipePlatform platform);

// A platform's logo at a fixed size. Owned by its parent; GUI thread.
class PlatformLogo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlatformLogo)

public:
    PlatformLogo(RecipePlatform platform, int size, QWidget* parent = nullptr);

    RecipePlatform platform() const { return m_platform; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RecipePlatform m_platform = RecipePlatform::website;
    int m_size = 0;
};

} // namespace quillmere
