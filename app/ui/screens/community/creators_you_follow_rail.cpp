/*
 * Shows the creators a user follows as chips in a strip that scrolls sideways. The rail is built
 * hidden and empty; load then either shows an empty list when signed out or starts fetch, which
 * awaits the service and passes the answer to show. show stores the list, adds a chip for each
 * creator and reveals the rail if there is at least one.
 */
#include "ui/screens/community/creators_you_follow_rail.h"

#include "l10n/context_catalogue.h"
#include "services/account/auth_service.h"
#include "services/community/community_service.h"
#include "ui/screens/community/creator_chip.h"
#include "ui/widgets/control_paint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

CreatorsYouFollowRail::CreatorsYouFollowRail(Parts parts, std::function<void(const QString&)> onOpen, QWidget* parent)
    : QWidget(parent), m_parts(std::move(parts)), m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("creatorsYouFollowRail"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(8);
    auto* heading = new QLabel(contextCatalogue(this)->creatorsYouFollow(), this);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(controlFont(this, TextLook(14, 700)));
    column->addWidget(heading);
    auto* scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidgetResizable(true);
    scroller->setFixedHeight(88);
    scroller->viewport()->setAutoFillBackground(false);
    auto* strip = new QWidget(scroller);
    strip->setAutoFillBackground(false);
    m_row = new QHBoxLayout(strip);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(12);
    m_row->addStretch();
    scroller->setWidget(strip);
    column->addWidget(scroller);
    setVisible(false);
}

void CreatorsYouFollowRail::load()
{
    // The flag is set before the request goes out, so a call made while it is on its way does not
    // start another.
    if (std::exchange(m_started, true))
        return;
    if (!m_parts.auth.isSignedIn()) {
        show({});
        return;
    }
    fetch(QPointer(this));
}

// Static, with a guarded pointer, because the rail may be destroyed while the request runs. load
// passes a live rail, so self is first checked after the await.
QCoro::Task<void> CreatorsYouFollowRail::fetch(QPointer<CreatorsYouFollowRail> self)
{
    auto asking = self->m_parts.community.getMyFollows();
    QList<FollowedCreator> creators = co_await std::move(asking);
    if (self)
        self->show(std::move(creators));
}

void CreatorsYouFollowRail::show(QList<FollowedCreator> creators)
{
    m_creators = creators;
    for (const FollowedCreator& creator : std::as_const(creators)) {
        auto* chip = new CreatorChip(m_parts.pictures, m_parts.apiBaseUrl, creator,
            [this, id = creator.id] {
                if (m_onOpen)
                    m_onOpen(id);
            },
            m_row->parentWidget());
        // Inserts before the closing stretch. With the stretch alone count() is 1 and the first
        // chip goes to index 0, the second to 1, so the list's order is kept.
        m_row->insertWidget(m_row->count() - 1, chip);
        m_chips.append(chip);
    }
    setVisible(!creators.isEmpty());
}

} // namespace quillmere

#include "moc_creators_you_follow_rail.cpp"
