#pragma once

#include "providers/dismissed_allergy_warnings_record.h"

#include <QStackedWidget>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QListView;
class QPushButton;


namespace quillmere {

class AppContext;
class DisabledRecipeDelegate;
class DisabledRecipesModel;
class EmptyState;

// The second tab of the allergy page: the recipes whose allergy warning was switched off, each
// restorable at once, and all of them after a question. It follows the dismissed-warnings
// record; each new record reads the recipes of all its ids in one query (trashed ones count as
// gone and show their id with the placeholder picture). Owned by the allergy page; UI thread.
class DisabledWarningsTab final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DisabledWarningsTab)

public:
    explicit DisabledWarningsTab(AppContext& context, QWidget* parent = nullptr);

    bool showsEmptyState() const;
    EmptyState* emptyState() const { return m_empty; }
    QListView* list() const { return m_list; }
    QPushButton* restoreAllButton() const { return m_restoreAll; }
    DisabledRecipesModel* model() const { return m_model; }
    DisabledRecipeDelegate* delegate() const { return m_delegate; }
    QWidget* content() const { return m_stack; }
    // How many reads of the recipes have been started: one per record shown.
    int readsStarted() const { return m_readsStarted; }
    // Whether the recipes of the record shown have been read.
    bool recipesRead() const { return m_readGeneration == m_shownGeneration; }

    void restoreRecipe(const QString& recipeId);
    QCoro::Task<> restoreAllAfterAsking();

signals:
    // After the recipes of a record have been read (or their read failed).
    void recipesReady();

protected:
    bool event(QEvent* event) override;

private:
    void showRecord(const DismissedAllergyWarningsMap& record);
    QCoro::Task<> readRecipes(quint64 generation, QStringList ids);
    void updatePlaceholder();

    AppContext& m_context;
    QStackedWidget* m_stack = nullptr;
    EmptyState* m_empty = nullptr;
    QWidget* m_listPage = nullptr;
    QPushButton* m_restoreAll = nullptr;
    QListView* m_list = nullptr;
    DisabledRecipesModel* m_model = nullptr;
    DisabledRecipeDelegate* m_delegate = nullptr;
    quint64 m_shownGeneration = 0;
    quint64 m_readGeneration = 0;
    int m_readsStarted = 0;
};

} // namespace quillmere
