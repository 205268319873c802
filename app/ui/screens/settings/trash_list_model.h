#pragma once

#include "database/trashed_recipe.h"

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

namespace quillmere {

// The rows of the trash screen, newest deletion first, as the trash watch hands them over. A new
// list that only drops rows, or only adds them, is told as removals or insertions, so the view
// keeps its scroll position. Owned by the trash screen; UI thread.
class TrashListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrashListModel)

public:
    enum Role { IdRole = Qt::UserRole + 1, ImagePathRole, DeletedAtRole };

    explicit TrashListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRecipes(const QList<TrashedRecipe>& recipes);
    const QList<TrashedRecipe>& recipes() const { return m_recipes; }
    QStringList ids() const;

private:
    // Whether `small` is `large` with some rows left out, in the same order.
    static bool isSubsequence(const QList<TrashedRecipe>& small, const QList<TrashedRecipe>& large);

    QList<TrashedRecipe> m_recipes;
};

} // namespace quillmere
