#pragma once

#include "services/recipe_view/unit_converter.h"

#include <QList>
#include <QWidget>

#include <functional>

class QAbstractButton;

namespace quillmere {

class AdaptiveSheet;

// The three buttons of the recipe's information block: add to the meal plan, add to groceries
// and convert units, the last opening the conversion sheet. Below 900 wide they share one row
// equally; from 900 they flow in a wrapping row. The convert button looks active while a
// conversion is on. The screen owns the conversion mode; the bar hands choices back. Owned by
// the recipe screen; GUI thread.
class RecipeActionBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeActionBar)

public:
    struct Actions {
        std::function<void(UnitConversion)> setConversion;
        std::function<void()> mealPlan;
        std::function<void()> groceries;
    };

    RecipeActionBar(UnitConversion conversion, Actions actions, bool expandedSidebar, QWidget* parent = nullptr);

    bool isCompact() const { return m_compact; }
    UnitConversion conversion() const { return m_conversion; }
    // Meal plan, groceries, convert.
    QList<QAbstractButton*> buttons() const { return m_buttons; }
    bool isConvertActive() const { return m_conversion != UnitConversion::none; }
    // The conversion sheet while it is open.
    AdaptiveSheet* conversionSheet() const { return m_sheet; }

    void showConvertDialog();

    bool hasHeightForWidth() const override { return !m_compact; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int arrange(int width, bool apply) const;

    UnitConversion m_conversion = UnitConversion::none;
    Actions m_actions;
    bool m_compact = true;
    QList<QAbstractButton*> m_buttons;
    AdaptiveSheet* m_sheet = nullptr;
};

} // namespace quillmere
