#pragma once

#include <QWidget>

namespace quillmere {

class RecipeListRow;
class RecipeRowList;
class SearchBulkBar;
class SearchResultCard;
class SearchScreen;
class SearchSelectionHeader;

// The touch results: the result cards in result order at most 720 wide, with the selection
// header above them and the bulk bar under them while cards are selected. A tap opens or (in
// selection mode) toggles, a long press starts the selection. Owned by the touch view; UI thread.
class SearchResultsView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchResultsView)

public:
    static constexpr int kMaxWidth = 720;

    explicit SearchResultsView(SearchScreen& screen, QWidget* parent = nullptr);

    void refreshSelection();

    RecipeRowList* list() const { return m_list; }
    RecipeListRow* pointer() const { return m_pointer; }
    SearchSelectionHeader* header() const { return m_header; }
    SearchBulkBar* bulkBar() const { return m_bar; }

private:
    SearchScreen& m_screen;
    SearchSelectionHeader* m_header = nullptr;
    RecipeRowList* m_list = nullptr;
    RecipeListRow* m_pointer = nullptr;
    SearchResultCard* m_card = nullptr;
    SearchBulkBar* m_bar = nullptr;
};

} // namespace quillmere
