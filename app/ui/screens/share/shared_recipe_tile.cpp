/*
 * Shows one recipe as a card whose header opens and closes a body with the full recipe. The header
 * is not made of child widgets: paintEvent draws it, and the mouse and key handlers make it act
 * like a button. The body is built on the first expansion and afterwards only hidden or shown, so
 * a tile that is never opened costs little. Layout, painting and hit testing all rely on
 * headerHeight(), so they stay in step when it changes.
 */
#include "ui/screens/share/shared_recipe_tile.h"

#include "data/course_data.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/screens/share/share_action_button.h"
#include "ui/screens/share/shared_recipe_text.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Stands in for the course emoji when a recipe has no course id or CourseData does not know the
// id.
const QString kPlate = QStringLiteral("\U0001F37D\uFE0F");

} // namespace

SharedRecipeTile::SharedRecipeTile(Kind kind, const Json& recipe, SharedPictures pictures, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_recipe(recipe), m_pictures(std::move(pictures))
{
    setObjectName(kind == Kind::multi ? QStringLiteral("sharedRecipeTile") : QStringLiteral("linkedRecipeTile"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // A vertical policy of Maximum makes the size hint the upper limit, so a collapsed tile does
    // not stretch to fill spare room in its column.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    const std::optional<QString> courseId = shared_recipe_text::text(recipe, "courseId");
    const std::optional<Course> course = courseId ? CourseData::getById(*courseId) : std::nullopt;
    m_leading = course ? course->emoji : kPlate;
    const std::optional<QString> title = shared_recipe_text::text(recipe, "title");
    if (title)
        m_title = *title;
    else
        m_title = kind == Kind::multi ? contextCatalogue(this)->shareViewerUntitled() : QStringLiteral("Recipe");
    // The title is painted, not held in a label, so assistive tools get it from here.
    setAccessibleName(m_title);
    m_layout = new QVBoxLayout(this);
    // The top margin reserves the painted header. With the body absent or hidden, the layout asks
    // for that height alone.
    m_layout->setContentsMargins(0, headerHeight(), 0, 0);
    m_layout->setSpacing(0);
}

int SharedRecipeTile::headerHeight() const
{
    return m_kind == Kind::multi ? 60 : 52;
}

void SharedRecipeTile::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    // Building waits for the first opening; later calls reuse the same body, and collapsing keeps
    // it.
    if (expanded && !m_body)
        buildBody();
    if (m_body)
        m_body->setVisible(expanded);
    // The first call tells the parent layout that the size hint changed, the second redraws the
    // chevron.
    updateGeometry();
    update();
}

void SharedRecipeTile::buildBody()
{
    m_body = new QWidget(this);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(0);
    m_view = new SharedRecipeView(m_recipe, m_pictures, m_body);
    column->addWidget(m_view);
    if (m_kind == Kind::multi) {
        column->addSpacing(16);
        m_save = new ShareActionButton(QStringLiteral(":/icons/bookmark_add.svg"),
            contextCatalogue(this)->communitySaveRecipe(), 44, 16, m_body);
        m_save->setObjectName(QStringLiteral("tileSaveButton"));
        // setSaving may have run before the button existed, so the stored flag is applied now.
        m_save->setBusy(m_saving);
        connect(m_save, &QPushButton::clicked, this, [this] {
            // A click does nothing until an action is set, and the flag keeps a second save from
            // starting while one runs.
            if (m_saveAction && !m_saving)
                m_saveAction();
        });
        column->addWidget(m_save);
    }
    m_layout->addWidget(m_body);
}

void SharedRecipeTile::setSaving(bool saving)
{
    m_saving = saving;
    if (m_save)
        m_save->setBusy(saving);
}

void SharedRecipeTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::optional<ThemeData> theme = themeOf(this);
    const AppColors colors = appColors(this);
    QColor card = theme && theme->colorScheme.surfaceContainerLow.isValid() ? theme->colorScheme.surfaceContainerLow
                                                                            : colors.surfaceHigh;
    QPainterPath shape;
    // The half-pixel inset centres the 1-pixel border on pixel centres and keeps it within the
    // widget; on the bare rectangle its outer half would be cut off.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(shape, card);
    painter.setPen(QPen(colors.border, 1));
    painter.drawPath(shape);
    // Keyboard focus gets the same wash as hovering. It covers the header only, the part that
    // reacts to a click.
    if (m_hovered || hasFocus()) {
        QColor wash = colors.ink;
        wash.setAlphaF(0.04);
        QPainterPath header;
        header.addRoundedRect(QRectF(0, 0, width(), headerHeight()), 12, 12);
        painter.fillPath(header, wash);
    }

    const int h = headerHeight();
    QFont emoji = emojiFont(font());
    emoji.setPixelSize(m_kind == Kind::multi ? 22 : 20);
    painter.setFont(emoji);
    painter.setPen(colors.ink);
    painter.drawText(QRect(16, 0, 36, h), Qt::AlignVCenter | Qt::AlignLeft, m_leading);

    const QFont title = controlFont(this, TextLook(m_kind == Kind::multi ? 16 : 14, 600));
    painter.setFont(title);
    // The title runs between the emoji column and the chevron: left is 60 and right is the width
    // less 48, so a 300-pixel tile leaves 192 pixels. Below 108 pixels the difference turns
    // negative, hence the clamp to 0.
    const int left = 16 + 36 + 8;
    const int right = width() - 16 - 24 - 8;
    const QString shown = QFontMetrics(title).elidedText(m_title, Qt::ElideRight, std::max(0, right - left));
    painter.drawText(QRect(left, 0, std::max(0, right - left), h), Qt::AlignVCenter | Qt::AlignLeft, shown);

    const QPixmap chevron = AppIcons::pixmap(m_expanded ? QStringLiteral(":/icons/expand_less.svg")
                                                        : QStringLiteral(":/icons/expand_more.svg"),
        24, colors.inkSecondary, devicePixelRatioF());
    // Centres the 24-pixel icon vertically: y is 18 in the 60-pixel header and 14 in the 52-pixel
    // one.
    painter.drawPixmap(QPointF(width() - 16 - 24, (h - 24) / 2.0), chevron);
}

void SharedRecipeTile::mouseReleaseEvent(QMouseEvent* event)
{
    // The toggle happens on release, so dragging off the tile before letting go cancels it. The
    // height test keeps clicks that reach the tile from its body from closing it.
    if (event->button() == Qt::LeftButton && event->position().y() < headerHeight() && rect().contains(event->position().toPoint()))
        setExpanded(!m_expanded);
    QWidget::mouseReleaseEvent(event);
}

void SharedRecipeTile::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        // Returning without the base call keeps the key from passing on to the parent; other keys
        // go to QWidget as usual.
        setExpanded(!m_expanded);
        return;
    }
    QWidget::keyPressEvent(event);
}

void SharedRecipeTile::enterEvent(QEnterEvent* event)
{
    // paintEvent reads this flag, so each change needs the repaint that follows.
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void SharedRecipeTile::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

} // namespace quillmere

#include "moc_shared_recipe_tile.cpp"
