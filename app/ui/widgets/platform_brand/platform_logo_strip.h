#pragma once

#include "ui/widgets/platform_brand/recipe_platform.h"

#include <QList>
#include <QWidget>

namespace quillmere {

// A centred row of the logos of the platforms the import reads, each tilted by 7.2 degrees,
// turn and turn about. Owned by its parent; GUI thread.
class PlatformLogoStrip final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlatformLogoStrip)

public:
    static constexpr double kTiltDegrees = 7.2;

    explicit PlatformLogoStrip(int size = 38, QWidget* parent = nullptr);

    static const QList<RecipePlatform>& platforms();
    // Degrees of the logo at index, positive clockwise.
    static double tiltOf(qsizetype index);
    // The space on either side of each logo: 5.32 at the strip's size of 38, in proportion else.
    double sideSpace() const { return m_size * 0.14; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_size = 38;
};

} // namespace quillmere
