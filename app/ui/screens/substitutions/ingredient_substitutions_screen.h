#pragma once

#include "data/ingredient_substitutions.h"

#include <QString>
#include <QWidget>

#include <optional>

class QListView;
class QStackedWidget;

namespace quillmere {

class EmptyState;
class SubstitutionCardDelegate;
class SubstitutionChipRow;
class SubstitutionListModel;
class TouchSearchField;

// The page of "/substitutions": the built-in substitution table to browse by group or search
// by name, each entry a card that opens on its substitutes. A search runs on every keystroke;
// a group chip and the search each clear the other, so they never narrow the list together.
// Reads only the constant table and writes nothing. Owned by the router view; UI thread.
class IngredientSubstitutionsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IngredientSubstitutionsScreen)

public:
    static constexpr int kMaxContentWidth = 760;

    // A non-empty initial query fills the search field and the list is its result.
    explicit IngredientSubstitutionsScreen(const std::optional<QString>& initialQuery = {}, QWidget* parent = nullptr);

    TouchSearchField* searchField() const { return m_search; }
    SubstitutionChipRow* chipRow() const { return m_chips; }
    QListView* list() const { return m_list; }
    SubstitutionListModel* model() const { return m_model; }
    EmptyState* noResults() const { return m_empty; }
    const std::optional<QString>& selectedCategory() const { return m_category; }
    bool showsNoResults() const;

    // What typing in the search field and tapping a chip (none for "All") do.
    void search(const QString& text);
    void selectCategory(const std::optional<QString>& category);
    void toggleEntry(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showEntries(QList<IngredientSubEntry> entries);

    std::optional<QString> m_category;
    TouchSearchField* m_search = nullptr;
    SubstitutionChipRow* m_chips = nullptr;
    QStackedWidget* m_results = nullptr;
    QListView* m_list = nullptr;
    SubstitutionListModel* m_model = nullptr;
    SubstitutionCardDelegate* m_delegate = nullptr;
    EmptyState* m_empty = nullptr;
};

} // namespace quillmere
