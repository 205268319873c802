#pragma once

#include "services/shopping/ingredient_mapping_rows.h"

#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace quillmere {

class AppContext;
class IngredientMappingDelegate;
class IngredientMappingsModel;

// The Ingredient Mappings tab of the shopping categories page: every keyword of the built-in
// aisle table and every ingredient the user mapped, with where each goes; a search over them; a
// picker per row that changes or resets the aisle; and a dialog that adds an ingredient. The
// user's mappings are read once when the tab opens and then kept in step with the tab's own
// writes. Owned by the page; UI thread.
class IngredientMappingsTab final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IngredientMappingsTab)

public:
    explicit IngredientMappingsTab(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_search; }
    QLabel* infoLabel() const { return m_info; }
    QPushButton* addButton() const { return m_add; }
    QListView* list() const { return m_list; }
    IngredientMappingsModel* model() const { return m_model; }
    const IngredientCategoryMappings& overrides() const { return m_overrides; }
    bool hasLoaded() const { return m_loaded; }

    void setQuery(const QString& query);
    // Opens the category picker for a shown row and stores what it answers.
    QCoro::Task<> chooseCategory(int row);
    QCoro::Task<> addIngredient();
    // The writes behind the picker: a category for the ingredient, or back to the built-in one.
    QCoro::Task<> setMapping(QString ingredient, QString categoryId);
    QCoro::Task<> resetMapping(QString ingredient);

private:
    QCoro::Task<> load();
    void rebuild();
    void showFiltered();

    AppContext& m_context;
    QLineEdit* m_search = nullptr;
    QLabel* m_info = nullptr;
    QPushButton* m_add = nullptr;
    QListView* m_list = nullptr;
    IngredientMappingsModel* m_model = nullptr;
    IngredientMappingDelegate* m_delegate = nullptr;
    IngredientCategoryMappings m_overrides;
    QList<IngredientMappingRow> m_all;
    bool m_loaded = false;
};

} // namespace quillmere
