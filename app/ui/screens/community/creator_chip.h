#pragma once

#include "services/community/community_records.h"

#include <QWidget>

#include <functional>

namespace quillmere {

class NetworkImageCache;
class PersonAvatar;

// One followed creator in the rail: 72 wide, a round avatar (56 across) with the picture or the
// name's first letter ("?" for none), and under it the name, centred, at most two lines. The
// whole chip is one tap target. Owned by the rail; GUI thread.
class CreatorChip final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreatorChip)

public:
    static constexpr int kWidth = 72;
    static constexpr int kAvatar = 56;

    CreatorChip(NetworkImageCache& pictures, const QString& apiBaseUrl, FollowedCreator creator,
        std::function<void()> onTap, QWidget* parent = nullptr);

    static QString initialOf(const QString& name);
    const FollowedCreator& creator() const { return m_creator; }
    PersonAvatar* avatar() const { return m_avatar; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    FollowedCreator m_creator;
    std::function<void()> m_onTap;
    PersonAvatar* m_avatar = nullptr;
};

} // namespace quillmere
