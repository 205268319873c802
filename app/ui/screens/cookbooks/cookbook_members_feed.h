#pragma once

#include "services/cookbooks/cookbook_members.h"

#include <QObject>

namespace quillmere {

class AuthNotifier;
class CollabService;
class FamilyService;

// The people of each shared cookbook for the cookbooks screen. It starts from what the device
// knows (the recorded owners and the signed-in user) and replaces that with the server's
// shares once they answer with any; it asks again whenever the collaboration revision or the
// signed-in user changes, and a newer answer wins over an older one. Owned by the screen; UI
// thread.
class CookbookMembersFeed final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbookMembersFeed)

public:
    CookbookMembersFeed(const FamilyService& family, const CollabService& collab, const AuthNotifier& auth,
        QObject* parent = nullptr);

    const CookbookMembersMap& members() const { return m_members; }
    void refresh();

signals:
    void changed();

private:
    void apply(CookbookMembersMap members);
    void answered(quint64 generation, const CookbookMembersMap& fromServer);

    const FamilyService& m_family;
    const CollabService& m_collab;
    const AuthNotifier& m_auth;
    CookbookMembersMap m_members;
    quint64 m_generation = 0;
    QString m_lastUser;
};

} // namespace quillmere
