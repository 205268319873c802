#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace quillmere {

class AppContext;

// The sheet content that picks one library recipe to publish on its own: a bold title, a search
// field focused at once, and one row per recipe (its picture at 44 x 44 and its title on one
// line) in the order given, narrowed to the titles that hold the trimmed search text in any case.
// It shows the list it was given, which it does not follow afterwards. A chosen row calls
// `onChoose` with the recipe's id. Owned by its sheet; GUI thread.
class SingleRecipePicker final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleRecipePicker)

public:
    SingleRecipePicker(AppContext& context, QList<Recipe> recipes, std::function<void(const QString& recipeId)> onChoose,
        QWidget* parent = nullptr);

    // The recipes whose lower-cased title holds the trimmed, lower-cased query; all for a blank one.
    static QList<Recipe> matching(const QList<Recipe>& recipes, const QString& query);

    QLineEdit* searchField() const { return m_search; }
    QStringList shownTitles() const;
    QLabel* noResults() const { return m_noResults; }
    // Chooses the shown recipe at the row, as a click does.
    void choose(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refill();

    AppContext& m_context;
    QList<Recipe> m_recipes;
    QList<Recipe> m_shown;
    std::function<void(const QString&)> m_onChoose;
    QLineEdit* m_search = nullptr;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowLayout = nullptr;
    QLabel* m_noResults = nullptr;
};

} // namespace quillmere
