#pragma once

#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "services/shopping/shopping_list_wizard_model.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

class QProgressBar;
class QStackedWidget;
class QToolButton;

namespace quillmere {

class AppContext;
struct RecipeImageServices;
class WizardConflictPage;
class WizardReviewPage;
class WizardSelectionPage;

// The full-window shopping-list wizard over one resolution result: choosing among linked
// recipes, picking and scaling ingredients recipe by recipe, then reviewing the merged list and
// adding it (with planned meals) in one write. Every choice lives in its ShoppingListWizardModel
// and is dropped when the page closes; nothing is written before the add. While open it holds
// the window's leave question, so Back and the shell ask it first. A page without a route,
// owned by the router's stack; UI thread.
class ShoppingListGeneratorScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingListGeneratorScreen)

public:
    struct Services {
        AppContext& context;
        QPointer<AppRouter> router;
        QPointer<NavigationGuard> guard;
        // Whether "/shopping" has a screen to open from the success toast.
        bool canViewList = false;
    };

    ShoppingListGeneratorScreen(Services services, RecipeResolutionResult result, QWidget* parent = nullptr);
    ~ShoppingListGeneratorScreen() override;

    // How the page leaves: the opener removes it. Called on "Exit" and after a successful add.
    void setCloser(std::function<void()> closer) { m_closer = std::move(closer); }

    const ShoppingListWizardModel& model() const { return m_model; }
    ShoppingListWizardModel& model() { return m_model; }
    QProgressBar* progressBar() const { return m_progress; }
    QToolButton* closeButton() const { return m_close; }
    QStackedWidget* pages() const { return m_pages; }
    WizardConflictPage* conflictPage() const { return m_conflictPage; }
    WizardSelectionPage* selectionPage() const { return m_selectionPage; }
    WizardReviewPage* reviewPage() const { return m_reviewPage; }
    bool isClosed() const { return m_closed; }

    // The page's leave question: one page back (answers no), or on the first page the exit
    // dialog (answers its choice).
    QCoro::Task<bool> onWillPop();

    void goToStep(int step);
    // Redraws every page from the model.
    void refresh();

signals:
    void conflictsResolved();
    void pantryApplied();
    void listsLoaded();
    void addEnded(bool ok);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void tintCloseButton();
    void close();
    void resolveConflicts();
    void add();
    static QCoro::Task<> loadLists(QPointer<ShoppingListGeneratorScreen> self, AppContext& context);
    static QCoro::Task<> loadPantry(QPointer<ShoppingListGeneratorScreen> self, AppContext& context);
    static QCoro::Task<> runResolve(QPointer<ShoppingListGeneratorScreen> self, AppContext& context);
    static QCoro::Task<> runAdd(QPointer<ShoppingListGeneratorScreen> self, AppContext& context);
    static QCoro::Task<bool> leaveQuestion(QPointer<ShoppingListGeneratorScreen> self);
    static QCoro::Task<> askToClose(QPointer<ShoppingListGeneratorScreen> self);

    Services m_services;
    ShoppingListWizardModel m_model;
    std::unique_ptr<RecipeImageServices> m_images;
    std::function<void()> m_closer;
    bool m_closed = false;
    bool m_resolving = false;
    quint64 m_guardToken = 0;

    QToolButton* m_close = nullptr;
    QProgressBar* m_progress = nullptr;
    QStackedWidget* m_pages = nullptr;
    WizardConflictPage* m_conflictPage = nullptr;
    WizardSelectionPage* m_selectionPage = nullptr;
    WizardReviewPage* m_reviewPage = nullptr;
};

} // namespace quillmere
