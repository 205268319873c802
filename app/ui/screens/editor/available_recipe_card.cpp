/*
 * Paints one recipe as a tappable row: a picture at the left, up to three lines of text in the
 * middle and a link badge at the right. The picture is a child widget placed by hand; paintEvent
 * draws the rest, asking secondLine() and timeText() for the optional lines. Hovering sets a flag
 * and requests a repaint, and a left click or a confirming key runs the same callback.
 */
#include "ui/screens/editor/available_recipe_card.h"

#include "theme/bundled_assets.h"
#include "theme/theme_context.h"
#include "ui/screens/editor/link_search.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/recipe_image.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kPadding = 10;
constexpr double kRadius = 14;
constexpr double kPictureRadius = 10;
const QColor kNoteAmber(0xFF, 0xB3, 0x00);

} // namespace

AvailableRecipeCard::AvailableRecipeCard(const RecipeImageServices& images, Recipe recipe, QString note,
    std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_recipe(std::move(recipe)), m_note(std::move(note)), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("availableRecipeCard"));
    setFixedHeight(kHeight);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_recipe.title);
    RecipeImageSource source;
    source.imagePath = m_recipe.imagePath.value_or(QString());
    source.recipeId = m_recipe.id;
    source.title = m_recipe.title;
    source.courseId = m_recipe.courseId;
    source.categoryId = m_recipe.categoryId;
    source.cacheHeight = 240;
    auto* picture = new RecipeImage(images, source, double(kPicture), double(kPicture), this);
    picture->setFixedSize(kPicture, kPicture);
    picture->move(kPadding, (kHeight - kPicture) / 2);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, kPicture, kPicture), kPictureRadius, kPictureRadius);
    // The child paints over the card, so its corners are cut with a mask on the child itself. A
    // mask works in whole pixels, so this edge is not antialiased.
    picture->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
    // Clicks on the picture belong to the card.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A note takes the place of the description. simplified() turns line breaks and runs of spaces
// into single spaces, so a description of several lines can be drawn on one.
QString AvailableRecipeCard::secondLine() const
{
    return m_note.isEmpty() ? m_recipe.description.value_or(QString()).simplified() : m_note;
}

// A missing time counts as 0: 10 minutes of preparation and no cooking time give 10. A total of 0
// gives an empty string, and paintEvent then leaves the time row out.
QString AvailableRecipeCard::timeText() const
{
    const qint64 total = m_recipe.prepTimeMinutes.value_or(0) + m_recipe.cookTimeMinutes.value_or(0);
    return total > 0 ? formatLinkTime(total) : QString();
}

void AvailableRecipeCard::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = colors.surfaceHigh;
    // A light fill is darkened and a dark one lightened, so the highlight shows on both. Focus
    // needs no handler here, as QWidget repaints itself when focus changes.
    if (m_hovered || hasFocus())
        fill = fill.lightness() > 128 ? fill.darker(104) : fill.lighter(118);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);

    const int textLeft = kPadding + kPicture + 12;
    const int badge = 36;
    const int textRight = width() - kPadding - badge - 8;
    // On a card 400 wide the text ends at 346. The clamp keeps a very narrow card from passing a
    // negative width to the eliding and drawing.
    const int textWidth = std::max(0, textRight - textLeft);

    QFont titleFont = controlFont(this, TextLook(14.5, 600));
    QFont smallFont = controlFont(this, TextLook(12.5, 400));
    QFont timeFont = controlFont(this, TextLook(11, 400));
    const QString second = secondLine();
    const QString time = timeText();
    const int titleHeight = QFontMetrics(titleFont).height();
    const int smallHeight = QFontMetrics(smallFont).height();
    const int timeHeight = QFontMetrics(timeFont).height();
    // The gaps of 2 and 4 must match the steps added to y below, or the block sits off centre.
    // Heights of 20, 16 and 14 give 20 + 18 + 18 = 56.
    const int block = titleHeight + (second.isEmpty() ? 0 : 2 + smallHeight) + (time.isEmpty() ? 0 : 4 + timeHeight);
    int y = (height() - block) / 2;

    painter.setFont(titleFont);
    painter.setPen(colors.ink);
    painter.drawText(QRect(textLeft, y, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(titleFont).elidedText(m_recipe.title, Qt::ElideRight, textWidth));
    y += titleHeight;
    if (!second.isEmpty()) {
        y += 2;
        QFont font = smallFont;
        // The slant is set before eliding, so that a note is measured in the font it is drawn
        // with.
        font.setItalic(!m_note.isEmpty());
        painter.setFont(font);
        painter.setPen(m_note.isEmpty() ? colors.inkMuted : kNoteAmber);
        painter.drawText(QRect(textLeft, y, textWidth, smallHeight), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(font).elidedText(second, Qt::ElideRight, textWidth));
        y += smallHeight;
    }
    if (!time.isEmpty()) {
        y += 4;
        const qreal ratio = devicePixelRatioF();
        painter.drawPixmap(QPoint(textLeft, y + (timeHeight - 12) / 2),
            BundledAssets::tintedIcon(QStringLiteral(":/icons/schedule.svg"), 12, colors.inkMuted, ratio));
        painter.setFont(timeFont);
        painter.setPen(colors.inkMuted);
        painter.drawText(QRect(textLeft + 16, y, textWidth - 16, timeHeight), Qt::AlignLeft | Qt::AlignVCenter, time);
    }

    QColor circle = colors.accent;
    circle.setAlphaF(0.1);
    const QRectF badgeBox(width() - kPadding - badge, (height() - badge) / 2.0, badge, badge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(circle);
    painter.drawEllipse(badgeBox);
    painter.drawPixmap(QPointF(badgeBox.center().x() - 10, badgeBox.center().y() - 10),
        BundledAssets::tintedIcon(QStringLiteral(":/icons/link.svg"), 20, colors.accent, devicePixelRatioF()));
}

// Letting go outside the card cancels the tap. Releases that are not taps go to the base class,
// which ignores them so that a parent can take them.
void AvailableRecipeCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        m_onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// Return and the keypad's Enter are separate keys in Qt, so both are tested. Other keys go on to
// the base class and from there to the parent.
void AvailableRecipeCard::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
        m_onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AvailableRecipeCard::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void AvailableRecipeCard::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

} // namespace quillmere

#include "moc_available_recipe_card.cpp"
