/*
 * Shows a progress ring while one publication is fetched, then swaps in either the full recipe
 * page or an error page. The constructor puts the waiting page into the stack and starts load(), a
 * coroutine that records the recipe at the wanted index, clears the loading flag and hands over to
 * showResult(). An empty m_recipe is the one sign of failure, so a fetch without an answer and a
 * bad index end on the same page.
 */
#include "ui/screens/community/community_recipe_loader_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "services/community/community_service.h"
#include "theme/theme_context.h"
#include "ui/screens/community/community_recipe_full_screen.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/progress_ring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace quillmere {

CommunityRecipeLoaderScreen::CommunityRecipeLoaderScreen(AppContext& context, QString publicationId, int index, QWidget* parent)
    : QWidget(parent), m_context(context), m_publicationId(std::move(publicationId)), m_index(index)
{
    setObjectName(QStringLiteral("communityRecipeLoaderScreen"));
    setAutoFillBackground(true);
    m_pages = new QStackedLayout(this);
    auto* waiting = new QWidget(this);
    waiting->setObjectName(QStringLiteral("communityRecipeLoading"));
    auto* centre = new QVBoxLayout(waiting);
    centre->addWidget(new ProgressRing(32, [](const AppColors& c) { return c.accent; }, waiting), 0, Qt::AlignCenter);
    m_pages->addWidget(waiting);
    // Comes last because a QCoro task starts running at once: should the answer need no wait,
    // showResult() already uses m_pages inside this constructor.
    load(this);
}

// Static, with the QPointer kept in the coroutine's own frame, so it can tell after the wait
// whether the screen still exists.
QCoro::Task<void> CommunityRecipeLoaderScreen::load(QPointer<CommunityRecipeLoaderScreen> self)
{
    auto fetching = self->m_context.community().getPublication(self->m_publicationId);
    const std::optional<CommunityDetail> publication = co_await std::move(fetching);
    if (!self)
        co_return;
    // With three recipes the indexes 0 to 2 pass; -1 or 3 leaves m_recipe empty.
    if (publication && self->m_index >= 0 && self->m_index < publication->recipes.size())
        self->m_recipe = publication->recipes.at(self->m_index);
    self->m_loading = false;
    self->showResult();
}

void CommunityRecipeLoaderScreen::showResult()
{
    if (m_recipe) {
        m_full = new CommunityRecipeFullScreen(m_context, *m_recipe, m_publicationId, this);
        m_pages->addWidget(m_full);
        // A page added to a filled QStackedLayout stays hidden until it is made current.
        m_pages->setCurrentWidget(m_full);
        return;
    }
    m_error = new QWidget(this);
    m_error->setObjectName(QStringLiteral("communityRecipeError"));
    auto* column = new QVBoxLayout(m_error);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 8, 8);
    bar->addWidget(new HeaderBackButton(
        [](const QWidget* from) {
            const std::optional<Navigator> navigator = Navigator::of(from);
            if (navigator && navigator->router)
                navigator->router->back();
        },
        m_error));
    bar->addStretch(1);
    column->addLayout(bar);
    column->addStretch(1);
    QLabel* message = plainTextLabel(contextCatalogue(this)->errorGeneric(), 16, QFont::Normal, appColors(this).inkSecondary, m_error);
    message->setObjectName(QStringLiteral("communityRecipeErrorText"));
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    column->addStretch(1);
    m_pages->addWidget(m_error);
    m_pages->setCurrentWidget(m_error);
}

} // namespace quillmere

#include "moc_community_recipe_loader_screen.cpp"
