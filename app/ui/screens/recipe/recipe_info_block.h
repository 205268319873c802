#pragma once

#include "database/schema_rows.h"
#include "services/recipe_view/unit_converter.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

namespace quillmere {

class AllergyWarning;
class AppContext;
class ElidedLabel;
class RecipeActionBar;
class RecipeMetaInfoCard;
class RecipeTagsDisplay;

// The recipe's information under the header: the title with the favourite and share buttons,
// the stars, the tags, the description, the facts card, the action bar and the allergy warning.
// It shows what the screen hands it and reports through the screen's actions. Rebuilt by the
// recipe screen with its state; GUI thread.
class RecipeInfoBlock final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeInfoBlock)

public:
    struct Inputs {
        Recipe recipe;
        // Every ingredient row, headings too, in stored order.
        QList<Ingredient> ingredients;
        double scale = 1.0;
        UnitConversion conversion = UnitConversion::none;
        bool expandedSidebar = true;
        bool showMetaInfo = false;
        // The tags as read with the recipe; none asks for them.
        std::optional<QList<Tag>> tags = std::nullopt;
    };

    struct Actions {
        std::function<void()> toggleFavorite;
        std::function<void()> openScaleSheet;
        std::function<void(UnitConversion)> setConversion;
        std::function<void()> mealPlan;
        std::function<void()> groceries;
        std::function<void()> share = {};
    };

    RecipeInfoBlock(AppContext& context, Inputs inputs, Actions actions, QWidget* parent = nullptr);

    ElidedLabel* titleLabel() const { return m_title; }
    QAbstractButton* favoriteButton() const { return m_favorite; }
    QAbstractButton* shareButton() const { return m_share; }
    // Filled stars; none without a rating.
    int filledStars() const { return m_filledStars; }
    int starCount() const { return m_starCount; }
    RecipeTagsDisplay* tags() const { return m_tags; }
    // Null when the recipe has no facts.
    RecipeMetaInfoCard* metaInfoCard() const { return m_metaCard; }
    RecipeActionBar* actionBar() const { return m_actionBar; }
    AllergyWarning* allergyWarning() const { return m_allergy; }

private:
    ElidedLabel* m_title = nullptr;
    QAbstractButton* m_favorite = nullptr;
    QAbstractButton* m_share = nullptr;
    int m_filledStars = 0;
    int m_starCount = 0;
    RecipeTagsDisplay* m_tags = nullptr;
    RecipeMetaInfoCard* m_metaCard = nullptr;
    RecipeActionBar* m_actionBar = nullptr;
    AllergyWarning* m_allergy = nullptr;
};

} // namespace quillmere
