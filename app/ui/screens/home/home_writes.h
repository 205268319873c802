#pragma once

#include <QString>

class QWidget;

namespace quillmere {

class AppContext;
class RecipeDao;
class ShoppingDao;

// The two writes the home makes itself, started and left to finish on the database worker;
// the change stream brings the result back to every view. A failed write is logged and told
// in a toast over the widget's window, if it is still there.
namespace home_writes {

void setFavorite(QWidget* from, RecipeDao& recipes, const QString& recipeId, bool favorite);
void tickItem(QWidget* from, ShoppingDao& shopping, const QString& itemId);
// Makes the cookbook the selected one and stores the choice; a failed store is only logged,
// the selection stands for this run.
void selectCookbook(AppContext& context, const QString& cookbookId);

} // namespace home_writes

} // namespace quillmere
