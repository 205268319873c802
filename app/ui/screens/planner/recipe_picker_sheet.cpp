/*
 * Shows the recipe search in an adaptive sheet and hands the chosen id back to a waiting
 * coroutine. A pick finishes the sheet with the id, which ends the wait in pickRecipe; an invalid
 * result means that nothing was chosen.
 */
#include "ui/screens/planner/recipe_picker_sheet.h"

#include "ui/screens/planner/recipe_search_list.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"

#include <QPointer>
#include <QVBoxLayout>

namespace quillmere {

RecipePickerSheet::RecipePickerSheet(AppContext& context, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("plannerRecipePicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(10);
    column->addWidget(new SheetHandle(8, 0, this));
    // The guarded pointer turns null when the picker is destroyed, so a late callback does
    // nothing.
    QPointer<RecipePickerSheet> self(this);
    m_recipes = new RecipeSearchList(context, [self](const Recipe& recipe) {
        if (!self)
            return;
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(self))
            sheet->finish(recipe.id);
    }, this);
    column->addWidget(m_recipes, 1);
}

QCoro::Task<std::optional<QString>> pickRecipe(QWidget* context, AppContext* app)
{
    QWidget* window = context ? context->window() : nullptr;
    // Three quarters of the window, so 800 gives 600; with no window to measure, 600 stands in and
    // gives 450. Applied only when the host is presented as a bottom sheet.
    const int bottomHeight = int((window ? window->height() : 600) * 0.75);
    AdaptiveSheetOptions options;
    options.desktopMaxHeight = 640;
    AdaptiveSheet* sheet = showAdaptiveSheet(context, [app, bottomHeight](QWidget* host) {
        auto* picker = new RecipePickerSheet(*app, host);
        if (SheetPresentation::isBottomSheetOf(host))
            picker->setFixedHeight(bottomHeight);
        return picker;
    }, options);
    const QVariant result = co_await sheetResult(sheet);
    // Tested before the conversion, because toString() on an invalid variant would give an empty
    // string that looks like an answer.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toString();
}

} // namespace quillmere

#include "moc_recipe_picker_sheet.cpp"
