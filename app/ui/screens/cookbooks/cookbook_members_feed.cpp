/*
 * Keeps one map of cookbook members and fills it in two steps: refresh applies what the device
 * knows at once, then a free coroutine asks the family service and hands its answer back through a
 * callback. Both steps end in apply, which signals a real difference only. A generation number
 * ties an answer to the refresh that asked for it, so overlapping requests need no cancelling.
 */
#include "ui/screens/cookbooks/cookbook_members_feed.h"

#include "providers/auth_notifier.h"
#include "services/collab/collab_owner.h"
#include "services/collab/collab_service.h"
#include "services/family/family_service.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace quillmere {

namespace {

QCoro::Task<void> askServer(QPointer<CookbookMembersFeed> feed, const FamilyService& family, quint64 generation,
    std::function<void(quint64, const CookbookMembersMap&)> answered)
{
    auto asking = family.getAllShares();
    const FamilyShares shares = co_await std::move(asking);
    // A failure reads as no shares: the device's own knowledge stays then.
    if (!feed || (shares.granted.isEmpty() && shares.received.isEmpty()))
        co_return;
    answered(generation, cookbook_members::fromShares(shares));
}

} // namespace

CookbookMembersFeed::CookbookMembersFeed(const FamilyService& family, const CollabService& collab,
    const AuthNotifier& auth, QObject* parent)
    : QObject(parent), m_family(family), m_collab(collab), m_auth(auth)
{
    connect(&m_collab, &CollabService::revisionChanged, this, &CookbookMembersFeed::refresh);
    connect(&m_auth.state(), &ChangeNotifier::changed, this, [this] {
        const AuthState& state = m_auth.value();
        const QString user = state.isSignedIn() ? state.user->id : QString();
        // A sign-out counts as a change because it gives an empty id; the same id again asks
        // nothing.
        if (user != m_lastUser)
            refresh();
    });
    refresh();
}

void CookbookMembersFeed::refresh()
{
    const AuthState& state = m_auth.value();
    m_lastUser = state.isSignedIn() ? state.user->id : QString();
    cookbook_members::LocalKnowledge known;
    // A cookbook with no recorded owner still gets an entry, with an empty owner, so its id is not
    // lost.
    for (const QString& id : m_collab.collabCookbookIds())
        known.ownersByCookbook.insert(id, m_collab.cookbookOwner(id).value_or(CollabOwner{}));
    if (state.isSignedIn())
        known.signedInUser = CookbookMember{state.user->name, state.user->avatarUrl};
    // Raised before the signed-out return below, so a sign-out also makes a pending answer stale:
    // request 4 is waiting, this makes 5, and answered drops 4.
    const quint64 generation = ++m_generation;
    apply(cookbook_members::fromDevice(known));
    if (!state.isSignedIn())
        return;
    QPointer<CookbookMembersFeed> self(this);
    askServer(self, m_family, generation, [self](quint64 answeredGeneration, const CookbookMembersMap& members) {
        if (self)
            self->answered(answeredGeneration, members);
    });
}

void CookbookMembersFeed::answered(quint64 generation, const CookbookMembersMap& fromServer)
{
    if (generation == m_generation)
        apply(fromServer);
}

void CookbookMembersFeed::apply(CookbookMembersMap members)
{
    if (members == m_members)
        return;
    m_members = std::move(members);
    emit changed();
}

} // namespace quillmere

#include "moc_cookbook_members_feed.cpp"
