#pragma once

#include "services/recipes/sub_recipe_gathering.h"
#include "ui/widgets/recipe_image.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;

namespace quillmere {

// One row of the sub-recipe choice: check box, picture, title, meta line and, under a delete,
// where else the sub-recipe is used. A chosen recipe's row sits in a tinted box; a sub-recipe's
// is indented under it. A click anywhere on the row toggles it. Owned by the sheet; GUI thread.
class SubRecipeSelectionRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SubRecipeSelectionRow)

public:
    static constexpr int kMainIndent = 8;
    static constexpr int kSubIndent = 32;

    SubRecipeSelectionRow(const SubRecipeSelectionItem& item, SubRecipeAction action, RecipeImageServices images,
        std::function<void()> toggled, QWidget* parent = nullptr);

    const SubRecipeSelectionItem& item() const { return m_item; }
    void setChecked(bool checked);
    bool isChecked() const;
    QCheckBox* checkBox() const { return m_box; }
    // The usage line under a delete; null otherwise.
    QLabel* usageLabel() const { return m_usage; }
    // The rectangle of the row's tinted box (main rows) inside the row.
    QRect frameRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SubRecipeSelectionItem m_item;
    std::function<void()> m_toggled;
    QCheckBox* m_box = nullptr;
    QLabel* m_usage = nullptr;
};

} // namespace quillmere
