#pragma once

#include "database/schema_rows.h"
#include "ui/screens/cookbooks/cookbook_action_flows.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace quillmere {

class AccentFab;
class AppContext;
class CookbookGridModel;
class CookbookGridView;
class CookbookMembersFeed;
class CookbookPictures;
class PageHeader;
class ShareSheetClient;
class ToolbarSearchField;
class TouchSearchField;
struct ContextMenuItem;

// The cookbooks page ("/cookbooks"): every cookbook as a tile of the grid, searchable by name,
// with its count and the people it is shared with; a tap makes it the current cookbook, the
// tile's menus lead to viewing, editing, sharing, merging and deleting. Three layouts by window
// width (expanded from 900, wide from 600, compact below), chosen again on every resize; the
// search text survives a change of layout. The counts are one grouped read, made again after
// every committed change of the recipes or cookbooks table. Owned by the router view; UI thread.
class CookbooksScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbooksScreen)

public:
    enum class Layout { expanded, wide, compact };

    explicit CookbooksScreen(AppContext& context, QWidget* parent = nullptr);
    ~CookbooksScreen() override;

    Layout layoutKind() const { return m_layout; }
    const QString& searchText() const { return m_searchText; }
    bool isSearchBarShown() const { return m_searchShown; }
    CookbookGridModel& model() const { return *m_model; }
    CookbookGridView* grid() const { return m_grid; }
    PageHeader* pageHeader() const { return m_header; }
    QLabel* titleLabel() const { return m_title; }
    ToolbarSearchField* toolbarSearch() const { return m_toolbarSearch; }
    TouchSearchField* touchSearch() const { return m_touchSearch; }
    QToolButton* searchButton() const { return m_searchButton; }
    QToolButton* joinButton() const { return m_joinButton; }
    QPushButton* newCookbookButton() const { return m_newButton; }
    AccentFab* fab() const { return m_fab; }
    // The empty state's block while it shows, else null.
    QWidget* emptyState() const;
    QPushButton* emptyStateButton() const { return m_emptyButton; }
    QWidget* errorView() const;
    const CookbookMembersFeed& membersFeed() const { return *m_members; }

    // The entries of a tile's menu: the five of its button and secondary click, or the four of
    // a long press (no View).
    std::vector<ContextMenuItem> menuFor(const QString& cookbookId, bool withView);
    void select(const QString& cookbookId);
    void setSearchText(const QString& text);
    void toggleSearchBar();
    void openMembers(const QString& cookbookId);
    // Replaces how texts are shared (the root view's share sheet by default).
    void setShareText(std::function<void(QPointer<QWidget>, QString)> share);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Layout layoutFor() const;
    void rebuild();
    QWidget* buildHeader(QWidget* page);
    void refreshBody();
    void refreshCounts();
    std::optional<Cookbook> cookbookById(const QString& id) const;
    QList<Cookbook> allCookbooks() const;
    CookbookFlowParts flowParts();
    void placeFab();
    void openNewCookbookChooser();

    AppContext& m_context;
    Layout m_layout = Layout::expanded;
    bool m_built = false;
    QString m_searchText;
    bool m_searchShown = false;
    std::shared_ptr<bool> m_publishing = std::make_shared<bool>(false);
    std::function<void(QPointer<QWidget>, QString)> m_shareText;
    std::unique_ptr<ShareSheetClient> m_ownShareSheet;
    quint64 m_countGeneration = 0;

    CookbookGridModel* m_model = nullptr;
    CookbookPictures* m_pictures = nullptr;
    CookbookMembersFeed* m_members = nullptr;

    QWidget* m_page = nullptr;
    PageHeader* m_header = nullptr;
    QLabel* m_title = nullptr;
    ToolbarSearchField* m_toolbarSearch = nullptr;
    TouchSearchField* m_touchSearch = nullptr;
    QToolButton* m_searchButton = nullptr;
    QToolButton* m_joinButton = nullptr;
    QPushButton* m_newButton = nullptr;
    QStackedWidget* m_body = nullptr;
    QScrollArea* m_scroll = nullptr;
    CookbookGridView* m_grid = nullptr;
    QWidget* m_empty = nullptr;
    QPushButton* m_emptyButton = nullptr;
    QLabel* m_error = nullptr;
    std::exception_ptr m_loggedError; // the list's read error once logged
    AccentFab* m_fab = nullptr;
};

} // namespace quillmere
