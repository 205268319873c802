#pragma once

#include "theme/recipe_tile.h"

#include <QWidget>

namespace quillmere {

// Paints a generated recipe tile: a diagonal gradient of its two colours with its icon, or its
// letter when it has none, centred in white at 90% opacity. Owned by the picture view that
// shows it; GUI thread.
class RecipeTileView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeTileView)

public:
    explicit RecipeTileView(QWidget* parent = nullptr);

    void setTile(const RecipeTile& tile);
    const RecipeTile& tile() const { return m_tile; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RecipeTile m_tile = generateRecipeTile(QString());
};

} // namespace quillmere
