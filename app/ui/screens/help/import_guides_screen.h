#pragma once

#include "ui/screens/help/import_guide_catalogue.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace quillmere {

class AppContext;
class GuideSearchBar;
class HelpTopicCard;
class LocalizationScope;

// The page of "/import-guides": the guide catalogue by category (a column of cards below 600
// pixels of window width, grids from there), a search over every guide, the way to device
// transfer and the guides' pages on the web site. The catalogue is rebuilt from the current
// language at every rebuild and never kept. Holds only the search state. Owned by the router
// view; UI thread.
class ImportGuidesScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportGuidesScreen)

public:
    enum class View { main, results, noResults };

    explicit ImportGuidesScreen(AppContext& context, QWidget* parent = nullptr);

    View view() const { return m_view; }
    GuideSearchBar* searchBar() const { return m_bar; }
    // The guide cards on show, in order.
    std::vector<HelpTopicCard*> cards() const;
    // Whether the guides on show are laid out in grids rather than one column.
    bool showsGrid() const { return m_grid; }
    QWidget* transferCard() const { return m_transferCard; }
    QWidget* body() const { return m_body; }
    // The side margin of the guide list: 28 with the expanded sidebar, else 16.
    int sideMargin() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setQuery(const QString& query);
    void rebuild();
    void rebuildIfLayoutChanged();
    bool wantsGrid(View view) const;
    bool useExpandedSidebar() const;
    QWidget* buildMain(QWidget* parent);
    QWidget* buildResults(const QString& normalizedQuery, QWidget* parent);
    QWidget* buildGuides(std::vector<QWidget*> cards, QWidget* parent) const;
    HelpTopicCard* buildCard(const import_guides::ImportGuide& guide, QWidget* parent);
    void openGuide(const import_guides::ImportGuide& guide);
    void openGuidesPage();
    void openTransfer();
    void watchLanguage();

    AppContext& m_context;
    QVBoxLayout* m_layout = nullptr;
    GuideSearchBar* m_bar = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_transferCard = nullptr;
    QString m_query;
    View m_view = View::main;
    bool m_grid = false;
    bool m_expanded = false;
    QPointer<LocalizationScope> m_scope;
};

} // namespace quillmere
