#pragma once

#include "database/schema_rows.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <vector>

namespace quillmere {

// The recipes of the planner's recipe lists, kept to those whose lower-cased title contains the
// lower-cased search text (not trimmed; the order stays). Titles are lower-cased once per
// delivered library, so a keystroke only compares. A model for one list view; GUI thread.
class RecipeSearchModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeSearchModel)

public:
    enum Role { RecipeIdRole = Qt::UserRole + 1, RawTitleRole };

    explicit RecipeSearchModel(QObject* parent = nullptr);

    void setRecipes(QList<Recipe> recipes);
    void setSearch(const QString& text);
    const QString& search() const { return m_search; }
    bool hasRecipes() const { return m_loaded && !m_recipes.isEmpty(); }
    const Recipe* recipe(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void refilter();

    QList<Recipe> m_recipes;
    QStringList m_lowered;
    std::vector<int> m_shown;
    QString m_search;
    bool m_loaded = false;
};

} // namespace quillmere
