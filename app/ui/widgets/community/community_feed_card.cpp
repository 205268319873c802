/*
 * Joins one feed item to its painter, its picture loader and a press animation. A press stores the
 * target under the pointer, and a release runs that target's action only if it ends on the same
 * target. The animation's current value is the save button's scale, read at each paint. Tapping
 * save does not change the bookmark by itself: it follows setSaved, which the owner calls.
 */
#include "ui/widgets/community/community_feed_card.h"

#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/community/community_picture_loader.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace quillmere {

CommunityFeedCard::CommunityFeedCard(NetworkImageCache& cache, const QString& apiBaseUrl, CommunityRecipeFeedItem item,
    bool isSaved, bool compact, Actions actions, QWidget* parent)
    : QWidget(parent), m_item(std::move(item)), m_saved(isSaved), m_compact(compact), m_actions(std::move(actions)),
      m_loader(new CommunityPictureLoader(cache, QUrl(apiBaseUrl), this)), m_press(new QVariantAnimation(this))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
    m_press->setDuration(200);
    m_press->setStartValue(1.0);
    // Start and end are both 1.0, so the button rests at full size until a press sets other
    // values.
    m_press->setEndValue(1.0);
    connect(m_press, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // The time is read here and again when the texts are rebuilt, not at each paint, so the "new"
    // badge does not change between those moments.
    m_content = CommunityFeedCardPainter::Content::of(m_item, m_saved, m_compact, *contextCatalogue(parent ? static_cast<QObject*>(parent) : this),
        QDateTime::currentDateTime());
    connect(m_loader, &CommunityPictureLoader::changed, this, [this] { update(); });
    m_loader->load(m_content.publicationId, m_content.imagePath, QSize(CommunityFeedCardPainter::kDecodeWidth, 0));
}

void CommunityFeedCard::setSaved(bool saved)
{
    // Both copies are needed: the painter reads the content's, while changeEvent rebuilds the
    // content from m_saved and would otherwise bring back the old bookmark. The geometry does not
    // depend on it, so a repaint is enough.
    m_saved = saved;
    m_content.saved = saved;
    update();
}

CommunityFeedCardPainter::Geometry CommunityFeedCard::geometry() const
{
    return CommunityFeedCardPainter::Geometry::of(this, m_content, width());
}

int CommunityFeedCard::heightForWidth(int width) const
{
    return int(CommunityFeedCardPainter::Geometry::of(this, m_content, width).height);
}

QSize CommunityFeedCard::sizeHint() const
{
    return {300, heightForWidth(300)};
}

void CommunityFeedCard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) {
        // The rebuild starts from the kept item and flags, so nothing the card shows is lost with
        // the old content.
        m_content = CommunityFeedCardPainter::Content::of(m_item, m_saved, m_compact, *contextCatalogue(this), QDateTime::currentDateTime());
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

CommunityFeedCard::Target CommunityFeedCard::targetAt(const QPointF& point) const
{
    // The order matters, as the targets lie inside one another: the save button and the byline are
    // tested before the card around them. The button counts as a circle, so the corners of its 44
    // px box belong to the card. A compact card has an empty byline box, which contains no point.
    const CommunityFeedCardPainter::Geometry g = geometry();
    QPainterPath circle;
    circle.addEllipse(g.saveButton);
    if (circle.contains(point))
        return Target::save;
    if (m_actions.onBylineTap && g.byline.contains(point))
        return Target::byline;
    return rect().contains(point.toPoint()) ? Target::card : Target::none;
}

void CommunityFeedCard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = targetAt(event->position());
    if (m_pressed == Target::save) {
        m_press->stop();
        // Starting from the present scale avoids a jump when a press comes while the button is
        // still growing back, say at 0.95.
        m_press->setStartValue(m_press->currentValue().isValid() ? m_press->currentValue() : QVariant(1.0));
        m_press->setEndValue(0.9);
        m_press->start();
    }
}

void CommunityFeedCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // The target is cleared before any action runs, so each press leads to one action at most.
    const Target pressed = std::exchange(m_pressed, Target::none);
    // The button grows back wherever the release happens, even when the tap is then dropped.
    if (pressed == Target::save) {
        m_press->stop();
        m_press->setStartValue(m_press->currentValue());
        m_press->setEndValue(1.0);
        m_press->start();
    }
    // Pressing the save button and letting go on the card does nothing; the card's action is not a
    // fallback.
    if (pressed == Target::none || targetAt(event->position()) != pressed)
        return;
    const std::function<void()>& action = pressed == Target::save ? m_actions.onSave
        : pressed == Target::byline                                 ? m_actions.onBylineTap
                                                                    : m_actions.onTap;
    // An action that was not given is passed over. The byline is a target only when it has one.
    if (action)
        action();
}

void CommunityFeedCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const std::optional<DecodedPicture>& picture = m_loader->picture();
    const double scale = m_press->currentValue().isValid() ? m_press->currentValue().toDouble() : 1.0;
    CommunityFeedCardPainter::paint(painter, this, m_content, geometry(), m_loader->state(), picture ? &*picture : nullptr,
        appColors(this), CommunityPicturePaint::Tones::of(this), scale);
}

} // namespace quillmere

#include "moc_community_feed_card.cpp"
