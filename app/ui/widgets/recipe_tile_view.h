#pragma once

#include "theme/recipe_tile.h"

#include <QWidget>

#include <optional>

namespace quillmere {

// Paints a generated recipe tile: a diagonal gradient of its two colours with its icon, or its
// letter when it has none, centred in white at 90% opacity, sized 0.42 of the height it may
// take, within [18, 72]. Owned by the picture view that shows it; GUI thread.
class RecipeTileView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeTileView)

public:
    explicit RecipeTileView(QWidget* parent = nullptr);

    void setTile(const RecipeTile& tile);
    const RecipeTile& tile() const { return m_tile; }
    // Set when the tile stands in a column that does not bound its height: the glyph then
    // follows the height it was asked for, or 96 without one, not the height it was given.
    void setUnboundedHeight(std::optional<int> requestedHeight);
    // The size of the glyph or letter, in logical pixels.
    double glyphSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RecipeTile m_tile = generateRecipeTile(QString());
    bool m_unbounded = false;
    std::optional<int> m_requestedHeight;
};

} // namespace quillmere
