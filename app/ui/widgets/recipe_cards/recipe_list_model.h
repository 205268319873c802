#pragma once

#include "database/recipe_summary.h"
#include "ui/widgets/recipe_cards/recipe_card_badge.h"
#include "utils/keyed_list_model.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace quillmere {

using KeyedRecipeList = KeyedListModel<RecipeSummary, &RecipeSummary::id>;

// The recipes a library view shows, keyed by id. A new list is taken by comparing it with the
// one shown: removals and insertions go out in runs, a change of order as one layout change
// with the persistent indexes moved, and edited rows as dataChanged, so views keep their
// selection, scroll position and per-recipe motion. Only a switch of source resets. The
// owner also sets the marks views paint (selected, selection mode, active, badge); each
// change reaches only the rows it touches. Owned by its screen; UI thread.
class RecipeListModel final : public KeyedRecipeList {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeListModel)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        FavoriteRole,
        SelectedRole,
        SelectionModeRole,
        ActiveRole,
        BadgeRole, // a RecipeCardBadge, or nothing
    };

    explicit RecipeListModel(QObject* parent = nullptr);

    // The next list of the same source; a repeated id keeps only its first row.
    void setRecipes(QList<RecipeSummary> recipes) { takeRows(std::move(recipes)); }
    // One recipe's new value where it stands; nothing when it is not shown.
    void replaceRecipe(RecipeSummary recipe) { replaceRow(std::move(recipe)); }
    // A list from another source (another cookbook, another query): one reset.
    void resetRecipes(QList<RecipeSummary> recipes) { resetRows(std::move(recipes)); }

    const QList<RecipeSummary>& recipes() const { return rows(); }
    const RecipeSummary* recipeAt(int row) const { return rowAt(row); }
    // A number that changes whenever the recipe of the row changes (never reused within the
    // model), so a view can tell a row it painted from one that changed without comparing
    // recipes; 0 for a row out of range.
    quint64 revisionAt(int row) const;

    void setSelectionMode(bool selecting);
    bool selectionMode() const { return m_selectionMode; }
    void setSelectedIds(const QSet<QString>& ids);
    // Both at once: a change of mode touches every row, so the rows are announced once for both
    // roles and a view walks its selection once, not once per role.
    void setSelection(bool selecting, const QSet<QString>& ids);
    const QSet<QString>& selectedIds() const { return m_selected; }
    // The recipe open in the owner's detail pane; empty for none.
    void setActiveId(const QString& id);
    void setBadges(const QHash<QString, RecipeCardBadge>& badges);

    // A list shown in part: a view that reaches the last row calls `more` (which adds rows
    // with setRecipes) while `hasMore` says there are rows left. Without one, none.
    void setMoreRows(std::function<void()> more) { m_more = std::move(more); }
    void setHasMore(bool hasMore) { m_hasMore = hasMore; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && m_hasMore && m_more; }
    void fetchMore(const QModelIndex& parent) override;

private:
    void rowsLeaving(int first, int last) override;
    void rowsArriving(int first, int last) override;
    void rowEdited(int row) override;
    void rowsReset() override;
    void announceRows(const QSet<QString>& ids, int role);
    void bumpRevision(const QString& id);

    QHash<QString, quint64> m_revisions;
    quint64 m_lastRevision = 0;
    bool m_selectionMode = false;
    QSet<QString> m_selected;
    QString m_activeId;
    QHash<QString, RecipeCardBadge> m_badges;
    std::function<void()> m_more;
    bool m_hasMore = false;
};

} // namespace quillmere
