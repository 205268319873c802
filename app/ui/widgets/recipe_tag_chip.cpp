#include "ui/widgets/recipe_tag_chip.h"

#include "services/editor/tag_color.h"
#include "services/recipe_view/recipe_tag_icons.h"
#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quillmere {

namespace {

constexpr double kRadius = 16;
constexpr int kPadX = 10;
constexpr int kPadY = 4;
constexpr int kIcon = 14;
constexpr int kIconGap = 6;

} // namespace

RecipeTagChip::RecipeTagChip(const Tag& tag, QWidget* parent)
    : QWidget(parent), m_tag(tag)
{
    setToolTip(tag.name);
}

QColor RecipeTagChip::color() const
{
    return readTagColor(m_tag.color.value_or(QString()), appColors(this).accent);
}

QString RecipeTagChip::iconPath() const
{
    if (!m_tag.icon || m_tag.icon->isEmpty())
        return {};
    return QStringLiteral(":/icons/") + recipeTagIconGlyph(*m_tag.icon) + QStringLiteral(".svg");
}

QFont RecipeTagChip::nameFont() const
{
    QFont font = this->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    return font;
}

QSize RecipeTagChip::sizeHint() const
{
    const QFontMetricsF metrics(nameFont());
    const double icon = iconPath().isEmpty() ? 0 : kIcon + kIconGap;
    const int height = int(std::ceil(std::max(metrics.height(), double(kIcon)))) + 2 * kPadY;
    return {int(std::ceil(2 * kPadX + icon + metrics.horizontalAdvance(m_tag.name))), height};
}

QSize RecipeTagChip::minimumSizeHint() const
{
    return {2 * kPadX + (iconPath().isEmpty() ? 0 : kIcon + kIconGap), sizeHint().height()};
}

QString RecipeTagChip::shownName() const
{
    const double icon = iconPath().isEmpty() ? 0 : kIcon + kIconGap;
    return QFontMetricsF(nameFont()).elidedText(m_tag.name, Qt::ElideRight, std::max(0.0, width() - 2.0 * kPadX - icon));
}

void RecipeTagChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = color();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(color::withOpacity(tint, 0.25), 1));
    painter.setBrush(color::withOpacity(tint, 0.12));
    painter.drawRoundedRect(box, kRadius, kRadius);
    double x = kPadX;
    if (const QString icon = iconPath(); !icon.isEmpty()) {
        painter.drawPixmap(QPointF(x, (height() - kIcon) / 2.0), AppIcons::pixmap(icon, kIcon, tint, devicePixelRatioF()));
        x += kIcon + kIconGap;
    }
    painter.setFont(nameFont());
    painter.setPen(tint);
    painter.drawText(QRectF(x, 0, width() - x - kPadX, height()), Qt::AlignLeft | Qt::AlignVCenter, shownName());
}

} // namespace quillmere

#include "moc_recipe_tag_chip.cpp"
