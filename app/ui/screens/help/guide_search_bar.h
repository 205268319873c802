#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace quillmere {

class ToolbarIconButton;
class ToolbarSearchField;

// The top bar of the help pages that can be searched (the import guides, the FAQ). Normal mode:
// the title, an optional standard back button and the page's actions, the search button first.
// Search mode: a back arrow that only leaves search, a field with the focus in place of the
// title, and the field's close button while the text (untrimmed) is not empty. Every edit
// reports the raw text; leaving search empties it. Owned by its page; GUI thread.
class GuideSearchBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuideSearchBar)

public:
    using ActionBuilder = std::function<QWidget*(QWidget* parent)>;
    struct Parts {
        QString title;
        QString searchTooltip;
        bool backButton = false; // the page's standard back button, in normal mode
        std::vector<ActionBuilder> actions; // after the search button, in normal mode
    };
    GuideSearchBar(Parts parts, std::function<void(const QString&)> onQueryChanged, QWidget* parent = nullptr);

    bool isSearching() const { return m_searching; }
    // After a language switch: the title, the field's hint and the search button's tooltip.
    void setTitle(const QString& title, const QString& searchTooltip);
    void enterSearch();
    void leaveSearch();

    // Null in the mode that does not show them.
    ToolbarIconButton* searchButton() const { return m_searchButton; }
    ToolbarIconButton* leaveSearchButton() const { return m_leaveButton; }
    ToolbarSearchField* field() const { return m_field; }
    // The close button, shown while the field holds any text.
    QWidget* closeButton() const;

private:
    void rebuild();

    Parts m_parts;
    std::function<void(const QString&)> m_onQueryChanged;
    bool m_searching = false;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_header = nullptr;
    ToolbarIconButton* m_searchButton = nullptr;
    ToolbarIconButton* m_leaveButton = nullptr;
    ToolbarSearchField* m_field = nullptr;
};

} // namespace quillmere
