#pragma once

#include "ui/widgets/recipe_cards/recipe_card_badge.h"
#include "ui/widgets/recipe_cards/recipe_card_look.h"

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QSet>
#include <QSize>
#include <QString>

#include <optional>

class QPainter;

namespace quillmere {

// The last two pictures of each resting card in sight, with what they showed, so repainting a
// card that has not changed (the grid uncovered when a sheet closes, a toast sliding over it)
// or has gone back to how it was (selection mode ending) copies its pixels instead of painting
// its frame, picture and texts again. The selection dot is not in them; lifted cards are not
// kept; a change of look drops every picture. Owned by its grid; UI thread.
class CardPictureCache final {
public:
    // Everything a resting card's pixels follow from besides the look: equal faces paint equal
    // pixels. The recipe is known by its row's revision in the list model.
    struct Face {
        quint64 revision = 0;
        QString pictureKey;
        int pictureState = 0;
        std::optional<RecipeCardBadge> badge;
        bool selected = false;
        bool selecting = false;
        QSize devicePixels;
        QPoint phase; // where the tile starts in its picture, in 1/1024 device pixels

        bool operator==(const Face&) const = default;
    };

    // Drops every picture when the colours, fonts, pixel ratio, catalogue or placeholder art
    // differ from those of the kept ones.
    void useLook(const RecipeCardLook& look, const QPainter& painter);
    // The picture of the card of `id` when one was kept showing `face`, else null.
    const QPixmap* find(const QString& id, const Face& face) const;
    // Keeps the picture beside the card's last one, which replaces the one before.
    void keep(const QString& id, Face face, QPixmap picture);
    // Forgets the cards that are out of sight.
    void keepOnly(const QSet<QString>& ids);
    qsizetype size() const { return m_kept.size(); }

private:
    struct Picture {
        Face face;
        QPixmap pixels;
    };
    struct Kept {
        Picture last;
        std::optional<Picture> before;
    };

    bool sameLook(const RecipeCardLook& look, const QPainter& painter) const;

    QHash<QString, Kept> m_kept;
    std::optional<RecipeCardLook> m_look;
    // What the card's painter brings: the letter of a stand-in tile takes its font.
    QFont m_painterFont;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
};

} // namespace quillmere
