#pragma once

#include "router/app_router.h"

#include <QHash>
#include <QPointer>
#include <QStackedWidget>

namespace quillmere {

class NavigationGuard;
class PageFactory;

// The right pane of the wide settings page, and the body of the fallback dialog: a navigator of
// its own. Its router starts with the root page, which shows whatever content the settings
// screen hands it (a section, the search results, the account page); settings pages are pushed
// above it with pushPage. The pane carries its router with the window's guard as the navigation
// of everything inside it, so a page's own Back pops the pane and the same page still works as a
// full page. Owned by the settings screen (or the dialog); UI thread.
class SettingsPane final : public QStackedWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsPane)

public:
    SettingsPane(const PageFactory& pages, NavigationGuard* guard, QWidget* parent = nullptr);

    AppRouter& router() { return m_router; }
    int depth() const { return int(m_router.stack().size()); }
    // The page on top, or null while the root shows.
    QWidget* topPage() const;
    // The content the root page shows; the pane takes it over. Null shows nothing.
    void setContent(QWidget* content);
    QWidget* content() const;

    void pushPage(PageBuilder builder);
    // Closes every page above the root.
    void popToRoot();
    // Takes the top page off the pane without deleting it, for a new home elsewhere.
    QWidget* takeTopPage();

Q_SIGNALS:
    void depthChanged(int depth);

private:
    void sync();

    const PageFactory& m_pages;
    NavigationGuard* m_fallbackGuard = nullptr;
    AppRouter m_router;
    QStackedWidget* m_root = nullptr;
    QHash<quint64, QPointer<QWidget>> m_pagesByKey;
};

} // namespace quillmere
