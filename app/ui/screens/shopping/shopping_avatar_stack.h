#pragma once

#include "ui/screens/shopping/shop_member.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QWidget>

namespace quillmere {

class NetworkImageCache;

// The overlapping circles of the people who share a list: the first three, then "+n" for the
// rest. A member's picture is fetched only from an https address, through the picture cache
// (which never sends the sign-in token) and decoded at twice the circle's size; until it
// arrives, and without one, the circle shows the name's initial or "?". Owned by the shopping
// header; GUI thread.
class ShoppingAvatarStack final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingAvatarStack)

public:
    static constexpr int kCircle = 26;
    static constexpr double kStep = 16.12;
    static constexpr int kShown = 3;
    static constexpr int kDecodeHeight = 52;

    ShoppingAvatarStack(NetworkImageCache& pictures, QString apiBaseUrl, QWidget* parent = nullptr);

    void setMembers(const QList<ShopMember>& members);
    const QList<ShopMember>& members() const { return m_members; }

    // What each circle shows as text: initials, then "+n" when there are more than three.
    QStringList circleTexts() const;
    // The address a member's picture is fetched from, or empty when it is not fetched.
    QString pictureAddress(const ShopMember& member) const;
    static int widthFor(int memberCount);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fetch(const QString& address);

    NetworkImageCache& m_pictures;
    QString m_apiBaseUrl;
    QList<ShopMember> m_members;
    QHash<QString, QImage> m_images;
};

} // namespace quillmere
