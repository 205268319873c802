/*
 * Loads a picture once at construction and paints it centred on a rounded ground. A null image,
 * from a missing or unreadable file, switches the sizing, painting and contents to the
 * placeholder.
 */
#include "ui/screens/help/step_picture.h"

#include "theme/color_math.h"
#include "theme/theme_context.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

// The placeholder builder is called only when the image failed to load.
StepPicture::StepPicture(const QString& resourcePath, const PlaceholderBuilder& placeholder, QWidget* parent)
    : QWidget(parent), m_path(resourcePath), m_image(resourcePath)
{
    setObjectName(QStringLiteral("stepPicture"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    if (!showsPlaceholder())
        return;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(placeholder(this));
    setFixedHeight(kMinHeight);
}

int StepPicture::heightForWidth(int width) const
{
    if (showsPlaceholder() || m_image.width() <= 0)
        return kMinHeight;
    // An image of 1200 by 800 at width 400 gives 800 * 400 / 1200 = 266. One of 400 by 1200 gives
    // 1200 and is cut to 320.
    const int natural = m_image.height() * width / m_image.width();
    return std::clamp(natural, kMinHeight, kMaxHeight);
}

QSize StepPicture::sizeHint() const
{
    return {400, heightForWidth(400)};
}

void StepPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    QPainterPath ground;
    ground.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(ground, color::withOpacity(colors.inkMuted, 0.1));
    if (showsPlaceholder())
        return;
    // That tall image fits into 400 by 320 as 106 by 320, starting at x = 147.
    const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(ground);
    painter.drawImage(target, m_image);
}

} // namespace quillmere

#include "moc_step_picture.cpp"
