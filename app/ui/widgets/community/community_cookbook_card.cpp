/*
 * Joins one list item to its painter and its picture loader. The constructor builds the display
 * texts and starts the load; the loader's changed signal then only repaints, since the card's
 * height does not depend on the picture. Geometry is worked out anew from the content and a width
 * for each size query and each paint, so nothing has to be kept in step on a resize.
 */
#include "ui/widgets/community/community_cookbook_card.h"

#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/community/community_picture_loader.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace quillmere {

CommunityCookbookCard::CommunityCookbookCard(NetworkImageCache& cache, const QString& apiBaseUrl, CommunityListItem item,
    std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_item(std::move(item)), m_onTap(std::move(onTap)),
      m_loader(new CommunityPictureLoader(cache, QUrl(apiBaseUrl), this))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
    m_content = CommunityCookbookCardPainter::Content::of(m_item, *contextCatalogue(parent ? static_cast<QObject*>(parent) : this));
    connect(m_loader, &CommunityPictureLoader::changed, this, [this] { update(); });
    m_loader->load(m_content.publicationId, m_content.imagePath, QSize(CommunityCookbookCardPainter::kDecodeWidth, 0));
}

CommunityCookbookCardPainter::Geometry CommunityCookbookCard::geometry() const
{
    return CommunityCookbookCardPainter::Geometry::of(this, m_content, width());
}

int CommunityCookbookCard::heightForWidth(int width) const
{
    // The geometry has rounded the height up to a whole number, so the cast cuts nothing off.
    return int(CommunityCookbookCardPainter::Geometry::of(this, m_content, width).height);
}

QSize CommunityCookbookCard::sizeHint() const
{
    return {260, heightForWidth(260)};
}

void CommunityCookbookCard::changeEvent(QEvent* event)
{
    // The texts come from the catalogue found through the widget tree, so a new parent can change
    // them as a new language does. Their font heights and widths can differ, hence the call for a
    // new layout.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) {
        m_content = CommunityCookbookCardPainter::Content::of(m_item, *contextCatalogue(this));
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void CommunityCookbookCard::mouseReleaseEvent(QMouseEvent* event)
{
    // The widget still gets the release when the pointer has left it during the press; the rect
    // test drops that tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

void CommunityCookbookCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture stays the loader's; the painter borrows a pointer for this call, null while
    // there is none.
    const std::optional<DecodedPicture>& picture = m_loader->picture();
    CommunityCookbookCardPainter::paint(painter, this, m_content, geometry(), m_loader->state(), picture ? &*picture : nullptr,
        appColors(this), CommunityPicturePaint::Tones::of(this));
}

} // namespace quillmere

#include "moc_community_cookbook_card.cpp"
