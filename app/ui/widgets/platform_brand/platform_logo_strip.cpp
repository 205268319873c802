/*
 * Lays the listed platforms out in equal slots, each a logo plus its side space, and paints them
 * as one centred row. sizeHint and paintEvent work out the slot the same way and must stay in
 * step, or the row no longer fits the size it asks for. The drawing itself is left to
 * paintPlatformLogo.
 */
#include "ui/widgets/platform_brand/platform_logo_strip.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/widgets/platform_brand/platform_logo.h"

#include <QPainter>

#include <cmath>

namespace quillmere {

PlatformLogoStrip::PlatformLogoStrip(int size, QWidget* parent) : QWidget(parent), m_size(size)
{
    setAccessibleName(contextCatalogue(parent)->platformWorksWith());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Facebook is not in this list, though detectPlatform can return it. The order here is the order
// on screen and decides which way each logo leans.
const QList<RecipePlatform>& PlatformLogoStrip::platforms()
{
    static const QList<RecipePlatform> list{RecipePlatform::instagram, RecipePlatform::tiktok,
        RecipePlatform::youtube, RecipePlatform::pinterest, RecipePlatform::website};
    return list;
}

double PlatformLogoStrip::tiltOf(qsizetype index)
{
    return index % 2 == 0 ? -kTiltDegrees : kTiltDegrees;
}

QSize PlatformLogoStrip::sizeHint() const
{
    // At the size of 38 a slot is 48.64, so five need 243.2 and the hint is 244 wide; the height
    // is 43.7, rounded up to 44.
    const double slot = m_size + 2 * sideSpace();
    // Room for the corners a tilt moves out of the logo's own box.
    return {int(std::ceil(slot * double(platforms().size()))), int(std::ceil(m_size * 1.15))};
}

void PlatformLogoStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double slot = m_size + 2 * sideSpace();
    // In a width of 300 the row starts at 28.4 and the first centre is at 52.72. A widget narrower
    // than the row makes the start negative, which cuts both ends equally.
    const double start = (width() - slot * double(platforms().size())) / 2;
    for (qsizetype i = 0; i < platforms().size(); ++i) {
        const QPointF centre(start + slot * (double(i) + 0.5), height() / 2.0);
        painter.save();
        // Moving first and turning second spins each logo about its own centre; the other way
        // round would swing it about the widget's corner.
        painter.translate(centre);
        painter.rotate(tiltOf(i));
        paintPlatformLogo(painter, this, QPointF(0, 0), m_size, platforms().at(i));
        painter.restore();
    }
}

} // namespace quillmere

#include "moc_platform_logo_strip.cpp"
