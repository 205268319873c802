#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppContext;
class RecipeSearchList;

// The planner's recipe picker: the searchable library of the add-meal sheet; a tap answers that
// recipe's id. Content of an adaptive sheet, which owns it; GUI thread.
class RecipePickerSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipePickerSheet)

public:
    RecipePickerSheet(AppContext& context, QWidget* parent = nullptr);

    RecipeSearchList* recipes() const { return m_recipes; }

private:
    RecipeSearchList* m_recipes = nullptr;
};

// Opens the picker over context's window (scroll-controlled, 75% of the window tall as a bottom
// sheet); the chosen recipe's id, or none when dismissed.
QCoro::Task<std::optional<QString>> pickRecipe(QWidget* context, AppContext* app);

} // namespace quillmere
