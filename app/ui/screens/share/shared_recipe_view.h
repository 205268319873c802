#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace quillmere {

class MacroRing;
class NetworkImageCache;
class NetworkImageView;
class SharedRecipeTile;

// Where a shared recipe's pictures come from: the download address of a snapshot picture path
// (empty when the path cannot be fetched) and the disk cache that loads it.
struct SharedPictures {
    std::function<QString(const QString& path)> address;
    NetworkImageCache* cache = nullptr;
};

// One shared recipe drawn whole, straight from its snapshot and before anything is stored:
// picture, title, course and category, times, servings and rating, description, nutrition per
// serving, ingredients, steps, notes and the included recipes as collapsible tiles. Every block
// shows only when it has content; it keeps no state. Owned by the viewer; GUI thread.
class SharedRecipeView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SharedRecipeView)

public:
    // What the macro ring was handed: per serving, and the caption when there are several.
    struct RingValues {
        double calories = 0;
        double protein = 0;
        double carbohydrates = 0;
        double fat = 0;
        std::optional<QString> caption;
    };

    SharedRecipeView(const Json& recipe, SharedPictures pictures, QWidget* parent = nullptr);

    // Null when the block is not shown.
    NetworkImageView* picture() const { return m_picture; }
    QLabel* titleLabel() const { return m_title; }
    MacroRing* macroRing() const { return m_ring; }
    const std::optional<RingValues>& ringValues() const { return m_ringValues; }
    // The texts of the chips in order: the course and category pills, the meta chips, the
    // nutrient chips.
    const QStringList& taxonomyChips() const { return m_taxonomy; }
    const QStringList& metaChips() const { return m_meta; }
    const QStringList& nutrientChips() const { return m_nutrients; }
    // Each ingredient and step row as read: a heading as "# text", an ingredient as
    // "amount | name  (notes)", a step as "n. text" with " [time]" when it has a duration.
    const QStringList& ingredientRows() const { return m_ingredientRows; }
    const QStringList& stepRows() const { return m_stepRows; }
    QString notes() const { return m_notesText; }
    // The section titles shown, in order.
    const QStringList& sections() const { return m_sections; }
    const QList<SharedRecipeTile*>& linkedTiles() const { return m_linked; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void addSection(const QString& title, int spaceAbove);
    void addPicture(const QString& address);
    void addChips(const Json& recipe);
    void addNutrition(const Json& recipe);
    void addIngredients(const Json& ingredients);
    void addSteps(const Json& steps);
    QWidget* headingRow(const QString& text);

    SharedPictures m_pictures;
    QVBoxLayout* m_column = nullptr;
    NetworkImageView* m_picture = nullptr;
    QLabel* m_title = nullptr;
    MacroRing* m_ring = nullptr;
    std::optional<RingValues> m_ringValues;
    QStringList m_taxonomy;
    QStringList m_meta;
    QStringList m_nutrients;
    QStringList m_ingredientRows;
    QStringList m_stepRows;
    QString m_notesText;
    QStringList m_sections;
    QList<SharedRecipeTile*> m_linked;
};

} // namespace quillmere
