#pragma once

#include "database/recipe_link_info.h"
#include "models/nutrition_data.h"
#include "ui/widgets/recipe_image.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace quillmere {

class AdaptiveSheet;

// Lets the user pick which of an ingredient's linked sub-recipes counts for it and how much of
// it the ingredient uses, with a preview of the result. Writes nothing; the choice goes back
// through onApply, a request to open a recipe through onOpenRecipe. Owned by its sheet; GUI thread.
class LinkedRecipePicker final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkedRecipePicker)

public:
    struct Inputs {
        QString ingredientName;
        QList<RecipeLinkInfo> links;
        std::optional<QString> selectedRecipeId = std::nullopt;
        double scale = 1.0;
        std::function<void(std::optional<QString>, double)> onApply;
        std::function<void(QString)> onOpenRecipe;
        // Pictures; none draws a plain tile.
        std::optional<RecipeImageServices> images = std::nullopt;
    };
    static constexpr std::array<double, 4> kPresetScales = {0.25, 0.5, 1.0, 2.0};

    LinkedRecipePicker(Inputs inputs, QWidget* parent = nullptr);

    // Opens as an adaptive sheet: a bottom sheet at 0.85 of the height, 0.65 for a single link.
    static AdaptiveSheet* open(QWidget* context, Inputs inputs);
    static double initialExtent(qsizetype linkCount) { return linkCount > 1 ? 0.85 : 0.65; }

    const std::optional<QString>& selectedId() const { return m_selectedId; }
    double scale() const { return m_scale; }
    bool isCustomScale() const { return m_isCustomScale; }
    QLabel* countLabel() const { return m_count; }
    const QList<QPushButton*>& cards() const { return m_cards; }
    // The preset chips then the custom chip.
    const QList<QPushButton*>& chips() const { return m_chips; }
    QLabel* previewTitle() const { return m_previewTitle; }
    // "406 kcal" and so on; empty when the selection has no nutrition.
    QStringList previewRows() const;
    QLabel* previewWarning() const { return m_previewWarning; }
    QPushButton* openRecipeButton() const { return m_openRecipe; }
    QPushButton* applyButton() const { return m_apply; }
    QPushButton* cancelButton() const { return m_cancel; }

    // Sets a custom scale as the custom dialog's Set does: refused (false) for "." or 0.
    bool setCustomScaleText(const QString& text);
    // The custom scale dialog, over this picker's window.
    AdaptiveSheet* openCustomScaleDialog();

private:
    void rebuild();
    void select(const QString& recipeId);
    void setScale(double scale, bool custom);
    std::optional<RecipeLinkInfo> selectedLink() const;
    void closeSheet();

    Inputs m_inputs;
    std::optional<QString> m_selectedId;
    double m_scale = 1.0;
    bool m_isCustomScale = false;
    QString m_customText;
    QLabel* m_count = nullptr;
    QVBoxLayout* m_cardColumn = nullptr;
    QList<QPushButton*> m_cards;
    QList<QPushButton*> m_chips;
    QLabel* m_previewTitle = nullptr;
    QLabel* m_previewBadge = nullptr;
    QList<QLabel*> m_previewValues;
    QWidget* m_previewFigures = nullptr;
    QLabel* m_previewWarning = nullptr;
    QPushButton* m_openRecipe = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace quillmere
