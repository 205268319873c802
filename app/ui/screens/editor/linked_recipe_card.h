#pragma once

#include "database/schema_rows.h"

#include <QWidget>

#include <functional>

namespace quillmere {

struct RecipeImageServices;

// A recipe already linked to the line, in the link screen's strip: its picture above the title
// and a round danger badge at the top right that removes the link. Owned by the strip; GUI
// thread.
class LinkedRecipeCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkedRecipeCard)

public:
    static constexpr int kWidth = 140;
    static constexpr int kHeight = 92;

    LinkedRecipeCard(const RecipeImageServices& images, Recipe recipe, std::function<void()> onRemove,
        QWidget* parent = nullptr);

    const Recipe& recipe() const { return m_recipe; }
    QWidget* removeBadge() const { return m_badge; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Recipe m_recipe;
    QWidget* m_badge = nullptr;
};

} // namespace quillmere
