/*
 * Draws one recipe row of the triage list and turns mouse input into a tap or a long press. The
 * row is built once from its parts: a check box while selecting or a chevron otherwise, with the
 * picture, title, optional time and rating, and a hint between. It never changes its own selected
 * state; it reports through the callbacks, and its owner makes a new tile. A press starts a
 * single-shot timer, and whichever comes first, timeout or release, decides the gesture.
 */
#include "ui/screens/library/uncategorized_recipe_tile.h"

#include "data/course_data.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "theme/theme_data.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr double kRadius = 12;
constexpr double kPictureRadius = 10;
constexpr double kSelectedOpacity = 0.4;
const QColor kAmber(0xFF, 0xC1, 0x07);

// The picture's box, painting the backdrop colour under the picture's rounded corners.
class PictureBox final : public QWidget {
public:
    PictureBox(std::function<QColor()> backdrop, QWidget* parent) : QWidget(parent), m_backdrop(std::move(backdrop))
    {
        setFixedSize(UncategorizedRecipeTile::kPicture, UncategorizedRecipeTile::kPicture);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The colour is asked for at each paint, so a repaint after a theme change uses the new
        // one.
        painter.setBrush(m_backdrop());
        painter.drawRoundedRect(QRectF(rect()), kPictureRadius, kPictureRadius);
    }

private:
    std::function<QColor()> m_backdrop;
};

// The outline is flattened to a polygon with whole-pixel points, because a widget mask is a region
// of full pixels and cannot be antialiased.
QRegion roundedRegion(const QSize& size, double radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

} // namespace

// Its own short form, the same in every language and not the recipe screen's durations: whole
// hours have no plural, and hours with minutes are written tight.
QString UncategorizedRecipeTile::formatTime(qint64 totalMinutes)
{
    // Zero or negative totals give an empty string. Otherwise 45 gives "45 min", 120 gives "2 hr"
    // and 95 gives "1h 35m".
    if (totalMinutes <= 0)
        return {};
    if (totalMinutes < 60)
        return QStringLiteral("%1 min").arg(totalMinutes);
    const qint64 hours = totalMinutes / 60;
    const qint64 minutes = totalMinutes % 60;
    if (minutes == 0)
        return QStringLiteral("%1 hr").arg(hours);
    return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
}

UncategorizedRecipeTile::UncategorizedRecipeTile(Parts parts, RecipeImageServices images, std::function<void()> onTap,
    std::function<void()> onLongPress, QWidget* parent)
    : QWidget(parent), m_parts(std::move(parts)), m_onTap(std::move(onTap)), m_onLongPress(std::move(onLongPress))
{
    setObjectName(m_parts.recipe.id);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_parts.recipe.title);
    // Single shot, so holding the button longer does not report the long press again.
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        // Set before the callback runs, so the release that ends this press is not taken for a tap
        // as well.
        m_longPressFired = true;
        if (m_onLongPress)
            m_onLongPress();
    });

    const auto l10n = contextCatalogue(parent ? parent : this);
    const Recipe& recipe = m_parts.recipe;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    if (m_parts.selecting) {
        m_check = new QCheckBox(this);
        m_check->setChecked(m_parts.selected);
        m_check->setAccessibleName(recipe.title);
        // The tile is made again for the new state; the box only reports the click.
        connect(m_check, &QCheckBox::clicked, this, [this] {
            if (m_onTap)
                m_onTap();
        });
        row->addWidget(m_check);
    }

    // The backdrop lies under the picture and shows wherever the picture leaves pixels unpainted.
    // The box calls back into the tile, which is its parent and outlives it.
    m_pictureBox = new PictureBox([this] { return backdropColor(); }, this);
    auto* picture = new RecipeImage(std::move(images),
        RecipeImageSource{recipe.imagePath.value_or(QString()), recipe.id, recipe.title, recipe.courseId,
            recipe.categoryId, 320},
        double(kPicture), double(kPicture), m_pictureBox);
    // The box has no layout, so the picture is placed by hand to fill it.
    picture->setGeometry(0, 0, kPicture, kPicture);
    // Clips the square picture to the same radius as the backdrop, or its corners would stick out.
    picture->setMask(roundedRegion(QSize(kPicture, kPicture), kPictureRadius));
    // Presses on the picture pass through to the widgets beneath, so they can still count as a tap
    // on the tile.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_pictureBox);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new ElidedLabel(recipe.title, TextLook(15, 600), [](const AppColors& c) { return c.ink; }, 1, this));
    // A missing time counts as 0, so 10 minutes of preparation with no cooking time shows "10
    // min".
    const qint64 total = recipe.prepTimeMinutes.value_or(0) + recipe.cookTimeMinutes.value_or(0);
    // A rating of 0 is treated like no rating.
    const bool rated = recipe.rating && *recipe.rating > 0;
    // With neither time nor rating the row is left out altogether, so no empty gap appears between
    // title and hint. m_time and m_rating are set only for the parts that are shown.
    if (total > 0 || rated) {
        auto* meta = new QHBoxLayout;
        meta->setSpacing(4);
        const auto muted = [](const AppColors& c) { return c.inkSecondary; };
        if (total > 0) {
            meta->addWidget(new IconView(QStringLiteral(":/icons/schedule.svg"), 14, muted, this));
            m_time = new ElidedLabel(formatTime(total), TextLook(12.5, 400), muted, 1, this);
            meta->addWidget(m_time);
            meta->addSpacing(8);
        }
        if (rated) {
            meta->addWidget(new IconView(QStringLiteral(":/icons/star.svg"), 14, [](const AppColors&) { return kAmber; }, this));
            m_rating = new ElidedLabel(QString::number(*recipe.rating), TextLook(12.5, 400), muted, 1, this);
            meta->addWidget(m_rating);
        }
        meta->addStretch(1);
        texts->addLayout(meta);
    }
    // The hint follows the triage mode and names what a tap will assign, a course or a category.
    m_hint = new ElidedLabel(m_parts.mode == TriageMode::course ? l10n->tapToAssignCourse() : l10n->tapToAssignCategory(),
        TextLook(12, 400), [](const AppColors& c) { return c.inkMuted; }, 1, this);
    texts->addWidget(m_hint);
    row->addLayout(texts, 1);
    if (!m_parts.selecting) {
        m_chevron = new IconView(QStringLiteral(":/icons/chevron_right.svg"), 20,
            [](const AppColors& c) { return c.inkMuted; }, this);
        row->addWidget(m_chevron);
    }
}

QColor UncategorizedRecipeTile::backdropColor() const
{
    // The course colour comes first. A recipe without a course, or with an id that the course data
    // does not know, falls through to the theme.
    if (m_parts.recipe.courseId) {
        if (const std::optional<Course> course = CourseData::getById(*m_parts.recipe.courseId))
            return QColor::fromRgba(course->color);
    }
    const std::optional<ThemeData> theme = themeOf(this);
    return theme ? theme->colorScheme.primaryContainer : appColors(this).surfaceHigh;
}

void UncategorizedRecipeTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    QColor fill = colors.surface;
    // Selection wins over hover, so a selected tile keeps its tint under the pointer.
    if (m_parts.selected) {
        const std::optional<ThemeData> theme = themeOf(this);
        fill = withOpacity(theme ? theme->colorScheme.primaryContainer : colors.surfaceHigh, kSelectedOpacity);
    } else if (underMouse()) {
        fill = tones.hoverFill;
    }
    painter.setPen(QPen(tones.hairline, 1));
    painter.setBrush(fill);
    // The half-pixel inset centres the 1 px pen inside the widget; on the bare rectangle half of
    // the outline would be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

void UncategorizedRecipeTile::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Clears the mark of an earlier long press, which would otherwise swallow this tap.
    m_longPressFired = false;
    m_longPress.start();
    event->accept();
}

void UncategorizedRecipeTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Must be read before stop(), after which the timer is never active. If the timeout has
    // already passed, this is false and the release does nothing more.
    const bool pending = m_longPress.isActive();
    m_longPress.stop();
    event->accept();
    // Releasing outside the tile cancels the tap, so a user can press, drag away and let go
    // without effect.
    if (pending && !m_longPressFired && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

} // namespace quillmere

#include "moc_uncategorized_recipe_tile.cpp"
