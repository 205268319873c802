/*
 * Draws one linked recipe as a fixed tile: the card paints its tinted ground and the title band,
 * and two child widgets, the picture and the remove badge, lie on top. The badge only calls the
 * handler it was given; the card does not take itself away.
 */
#include "ui/screens/editor/linked_recipe_card.h"

#include "theme/bundled_assets.h"
#include "theme/theme_context.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/recipe_image.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace quillmere {

namespace {

constexpr double kRadius = 12;
constexpr int kTitleBand = 26;
constexpr int kBadge = 22;

} // namespace

LinkedRecipeCard::LinkedRecipeCard(const RecipeImageServices& images, Recipe recipe, std::function<void()> onRemove,
    QWidget* parent)
    : QWidget(parent), m_recipe(std::move(recipe))
{
    setObjectName(QStringLiteral("linkedRecipeCard"));
    setFixedSize(kWidth, kHeight);
    // Read from m_recipe, since the parameter was moved from above.
    setAccessibleName(m_recipe.title);
    RecipeImageSource source;
    source.imagePath = m_recipe.imagePath.value_or(QString());
    source.recipeId = m_recipe.id;
    source.title = m_recipe.title;
    source.courseId = m_recipe.courseId;
    source.categoryId = m_recipe.categoryId;
    source.cacheHeight = 240;
    const int pictureHeight = kHeight - kTitleBand;
    auto* picture = new RecipeImage(images, source, double(kWidth), double(pictureHeight), this);
    picture->setFixedSize(kWidth, pictureHeight);
    // Clipped to the card's top corners.
    QPainterPath top;
    // The shape is 12 px taller than the 66 px picture, so its lower curves fall past the
    // picture's edge and only the top corners are cut.
    top.addRoundedRect(QRectF(0, 0, kWidth, pictureHeight + kRadius), kRadius, kRadius);
    picture->setMask(QRegion(top.toFillPolygon().toPolygon()));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Made after the picture, so it stacks above it; clicks elsewhere on the picture pass through
    // to the card.
    m_badge = new Clickable(
        [this](QPainter& painter, const QRect& box, bool highlighted) {
            const AppColors colors = appColors(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(highlighted ? colors.danger.darker(115) : colors.danger);
            painter.drawEllipse(QRectF(box).adjusted(1, 1, -1, -1));
            const QPointF at(box.center().x() - 6.5, box.center().y() - 6.5);
            painter.drawPixmap(at, BundledAssets::tintedIcon(QStringLiteral(":/icons/close.svg"), 14, Qt::white,
                                       devicePixelRatioF()));
        },
        std::move(onRemove), QStringLiteral("Remove"), this);
    m_badge->setObjectName(QStringLiteral("linkedRecipeRemove"));
    m_badge->setFixedSize(kBadge, kBadge);
    // 4 px in from the top right corner: x is 140 - 22 - 4 = 114.
    m_badge->move(kWidth - kBadge - 4, 4);
    m_badge->setCursor(Qt::PointingHandCursor);
}

void LinkedRecipeCard::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = colors.accent;
    fill.setAlphaF(0.3);
    QColor edge = colors.accent;
    edge.setAlphaF(0.3);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    // The half pixel inset centres the 1 px outline on whole pixels, so it is neither smeared nor
    // cut at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);

    const QFont font = controlFont(this, TextLook(12.5, 600));
    painter.setFont(font);
    painter.setPen(colors.ink);
    // The band starts where the picture ends, at y 66; a title wider than 124 px is cut with an
    // ellipsis.
    const QRect titleBox(8, height() - kTitleBand, width() - 16, kTitleBand);
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(font).elidedText(m_recipe.title, Qt::ElideRight, titleBox.width()));
}

} // namespace quillmere

#include "moc_linked_recipe_card.cpp"
