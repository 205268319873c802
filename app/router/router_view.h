#pragma once

#include <QHash>
#include <QPointer>
#include <QStackedWidget>

namespace quillmere {

class AppRouter;
class PageFactory;

// Shows the router's top page. Pages below the top stay alive (hidden) so that Back returns
// to them as they were; pages that leave the stack are deleted. UI thread only.
class RouterView final : public QStackedWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RouterView)

public:
    RouterView(AppRouter& router, const PageFactory& pages, QWidget* parent = nullptr);

    QWidget* currentPage() const { return currentWidget(); }

private:
    void sync();

    AppRouter& m_router;
    const PageFactory& m_pages;
    QHash<quint64, QPointer<QWidget>> m_pagesByKey;
};

} // namespace quillmere
