#pragma once

#include "services/cookbooks/cookbook_member.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>

#include <functional>

class QPainter;

namespace quillmere {

// How members of a shared cookbook are drawn: one round avatar (the picture cropped to fill,
// else the initial), and the stack of the first three with a "+N" circle for the rest. Plain
// painting functions; GUI thread.
namespace cookbook_avatars {

inline constexpr double kStackDiameter = 26;
inline constexpr double kStackStep = 16.12;
inline constexpr int kStackShown = 3;

struct AvatarLook {
    QColor fill;    // the theme's primary container
    QColor initial; // on the primary container
    QColor ring;
};

// (avatars shown + 1 when a "+" circle follows - 1) * 16.12 + 26; 0 for no members.
double stackWidth(qsizetype members);

void paintAvatar(QPainter& painter, const QRectF& box, const CookbookMember& member, const QImage& picture,
    const AvatarLook& look);
// `pictureOf` gives the decoded picture of an address, or a null image.
void paintStack(QPainter& painter, const QPointF& topLeft, const QList<CookbookMember>& members,
    const std::function<QImage(const QString&)>& pictureOf, const AvatarLook& look);

} // namespace cookbook_avatars

} // namespace quillmere
