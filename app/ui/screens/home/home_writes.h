#pragma once

#include <QString>

class QWidget;

namespace quillmere {

class RecipeDao;
class ShoppingDao;

// The two writes the home makes itself, started and left to finish on the database worker;
// the change stream brings the result back to every view. A failed write is logged and told
// in a toast over the widget's window, if it is still there.
namespace home_writes {

void setFavorite(QWidget* from, RecipeDao& recipes, const QString& recipeId, bool favorite);
void tickItem(QWidget* from, ShoppingDao& shopping, const QString& itemId);

} // namespace home_writes

} // namespace quillmere
