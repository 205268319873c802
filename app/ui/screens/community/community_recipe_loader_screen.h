#pragma once

#include "services/community/community_records.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QStackedLayout;

namespace quillmere {

class AppContext;
class CommunityRecipeFullScreen;

// The community recipe page reached by a link that carries no recipe: fetches the publication
// once, then shows its recipe at the index as the full page, or "Something went wrong" under a
// bare top bar when the publication did not come or has no recipe there. An answer that comes
// after the page closed is dropped. Owned by the router view; GUI thread.
class CommunityRecipeLoaderScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityRecipeLoaderScreen)

public:
    CommunityRecipeLoaderScreen(AppContext& context, QString publicationId, int index, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    const std::optional<CommunityRecipe>& loadedRecipe() const { return m_recipe; }
    // Null until a recipe was found.
    CommunityRecipeFullScreen* fullScreen() const { return m_full; }
    // Null unless the error page shows.
    QWidget* errorPage() const { return m_error; }

private:
    static QCoro::Task<void> load(QPointer<CommunityRecipeLoaderScreen> self);
    void showResult();

    AppContext& m_context;
    QString m_publicationId;
    int m_index = 0;
    bool m_loading = true;
    std::optional<CommunityRecipe> m_recipe;
    QStackedLayout* m_pages = nullptr;
    CommunityRecipeFullScreen* m_full = nullptr;
    QWidget* m_error = nullptr;
};

} // namespace quillmere
