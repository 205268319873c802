#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>

class QPainter;
class QPointF;
class QWidget;

namespace quillmere {

struct AppColors;

// The small round mark laid over a card's picture (quick access marks planned and pinned
// recipes). A value the card delegate paints; the owner sets it through the list model.
struct RecipeCardBadge {
    static constexpr double kDiameter = 26;
    static constexpr double kIconSize = 14;

    QString icon; // ":/icons/NAME.svg"
    QString tooltip;
    QColor iconColor;

    void paint(QPainter& painter, const QWidget* view, const QPointF& topLeft, const AppColors& colors) const;

    bool operator==(const RecipeCardBadge&) const = default;
};

} // namespace quillmere

Q_DECLARE_METATYPE(quillmere::RecipeCardBadge)
