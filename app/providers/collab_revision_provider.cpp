/*
 * Takes the service's current revision at construction, then follows its signal.
 */
#include "providers/collab_revision_provider.h"

#include "services/collab/collab_service.h"

namespace quillmere {

CollabRevisionProvider::CollabRevisionProvider(const CollabService& collab, QObject* parent)
    : ValueSource<int>(parent), m_value(collab.revision())
{
    QObject::connect(&collab, &CollabService::revisionChanged, this, [this](int revision) {
        // Stored before the signal goes out, so a watcher reading the value in its slot gets the
        // new revision.
        m_value = revision;
        emit changed();
    });
}

} // namespace quillmere
