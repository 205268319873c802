#pragma once

#include "ui/screens/library/quick_access_items.h"

#include <QList>
#include <QWidget>

class QStackedLayout;

namespace quillmere {

class PageHeader;
class QuickAccessDesktopList;
class QuickAccessEmptyState;
class QuickAccessScreen;
class QuickAccessToolbar;

// Quick access from 900 px of window: the page header with the three menus over a spinner
// (first load only), the filter's empty state or the list in the view size. Owned by its
// screen; UI thread.
class QuickAccessDesktopView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickAccessDesktopView)

public:
    QuickAccessDesktopView(QuickAccessScreen& screen, QWidget* parent = nullptr);

    void refresh(const QList<QuickAccessItem>& shown);

    PageHeader* header() const { return m_header; }
    QuickAccessToolbar* toolbar() const { return m_toolbar; }
    QuickAccessDesktopList* list() const { return m_list; }
    QuickAccessEmptyState* emptyState() const { return m_empty; }
    QWidget* currentPage() const;

private:
    QuickAccessScreen& m_screen;
    PageHeader* m_header = nullptr;
    QuickAccessToolbar* m_toolbar = nullptr;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_loading = nullptr;
    QuickAccessEmptyState* m_empty = nullptr;
    QuickAccessDesktopList* m_list = nullptr;
};

} // namespace quillmere
