/*
 * Stacks a picture, a shade and two round buttons, and places them anew on each resize. The owner
 * changes only the header's height; resizeEvent turns that into the collapsing look. The buttons
 * call the two functions given to the constructor, which must not be empty.
 */
#include "ui/screens/community/community_recipe_header.h"

#include "ui/screens/community/dark_circle_button.h"
#include "ui/widgets/community/community_image.h"

#include <QLinearGradient>
#include <QPainter>

namespace quillmere {

namespace {

constexpr int kMargin = 6;

// The shade over the picture; it lets the pointer through.
class HeaderShade final : public QWidget {
public:
    explicit HeaderShade(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    // Black at 40 percent (102 of 255) on top, clear in the middle and 60 percent (153) at the
    // bottom. The gradient follows the current height, so it is squeezed together as the header
    // collapses.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, QColor(0, 0, 0, 102));
        shade.setColorAt(0.5, QColor(0, 0, 0, 0));
        shade.setColorAt(1, QColor(0, 0, 0, 153));
        painter.fillRect(rect(), shade);
    }
};

} // namespace

CommunityRecipeHeader::CommunityRecipeHeader(NetworkImageCache& cache, const QString& apiBaseUrl, const QString& publicationId,
    const std::optional<QString>& imagePath, const QString& saveTooltip, std::function<void()> back, std::function<void()> save,
    QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("communityRecipeHeader"));
    CommunityImage::Options options;
    options.cacheWidth = 1200;
    // Without a path the picture makes no request and shows the built-in recipe picture.
    m_picture = new CommunityImage(cache, apiBaseUrl, publicationId, imagePath, options, this);
    m_picture->setObjectName(QStringLiteral("communityRecipePicture"));
    // Made after the picture and before the buttons: later children lie on top, so the shade
    // darkens the picture but not the buttons.
    m_shade = new HeaderShade(this);
    m_back = new DarkCircleButton(QStringLiteral(":/icons/arrow_back.svg"), {}, this);
    m_back->setObjectName(QStringLiteral("communityRecipeBack"));
    m_save = new DarkCircleButton(QStringLiteral(":/icons/download.svg"), saveTooltip, this);
    m_save->setObjectName(QStringLiteral("communityRecipeSave"));
    connect(m_back, &QAbstractButton::clicked, this, [back = std::move(back)] { back(); });
    connect(m_save, &QAbstractButton::clicked, this, [save = std::move(save)] { save(); });
}

void CommunityRecipeHeader::resizeEvent(QResizeEvent*)
{
    // The picture keeps its expanded size and slides up under the pinned bar.
    const int lift = kExpanded - height();
    m_picture->setGeometry(0, -lift / 2, width(), kExpanded);
    m_shade->setGeometry(rect());
    m_back->move(kMargin, kMargin);
    m_save->move(width() - kMargin - DarkCircleButton::kSize, kMargin);
}

void CommunityRecipeHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

} // namespace quillmere

#include "moc_community_recipe_header.cpp"
