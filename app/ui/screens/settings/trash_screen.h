#pragma once

#include "database/recipe_dao.h"
#include "router/navigator_scope.h"
#include "ui/screens/settings/trash_selection.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace quillmere {

class AppContext;
class ElidedLabel;
class HeaderBackButton;
class RecipeThumbnailCache;
class ToolbarIconButton;
class TrashListModel;
class TrashRecipeDelegate;

// The page of "/settings/trash" and of the settings pane's Trash entry: the trashed recipes,
// newest deletion first, with their days left; restore or delete one, several through select
// mode (a long press starts it), or empty the trash. The list follows the lean trash watch; every
// bulk action is one transaction, so a failure changes nothing and says so in a toast. Owned by
// the router view or the settings pane; UI thread.
class TrashScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrashScreen)

public:
    static constexpr double kMaxContentWidth = 760;
    static constexpr int kLongPressMs = 500;

    explicit TrashScreen(AppContext& context, QWidget* parent = nullptr);
    ~TrashScreen() override;

    // Pushes the trash's page through the navigation `from` is in (the trash toasts' View).
    static void openFrom(const QPointer<QWidget>& from);
    static std::optional<Navigator> windowNavigator(const QWidget* from);

    const TrashSelection& selection() const { return m_selection; }
    TrashListModel* model() const { return m_model; }
    QListView* list() const { return m_list; }
    QString title() const;
    // The header's controls, for tests: shown or hidden by state, enabled by the selection.
    ToolbarIconButton* closeButton() const { return m_close; }
    ToolbarIconButton* selectAllButton() const { return m_selectAll; }
    ToolbarIconButton* deselectAllButton() const { return m_deselectAll; }
    ToolbarIconButton* bulkRestoreButton() const { return m_bulkRestore; }
    ToolbarIconButton* bulkDeleteButton() const { return m_bulkDelete; }
    QPushButton* emptyTrashButton() const { return m_emptyTrash; }
    // How many lists the watch has handed over (its re-runs), for tests and benchmarks.
    int listsReceived() const { return m_listsReceived; }

    // The card actions, as a tap, a long press and the restore button run them.
    void tapRecipe(const QString& id);
    void longPressRecipe(const QString& id);
    void selectAll();
    void deselectAll();
    void restoreRecipe(const QString& id);
    void bulkRestore();
    void confirmBulkDelete();
    void confirmEmptyTrash();
    void confirmPermanentDelete(const QString& id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showList(const QList<TrashedRecipe>& recipes);
    void showError(const std::exception_ptr& error);
    void updateChrome();
    void showRecipeActions(const QString& id, const QPoint& globalPos);
    QString titleOf(const QString& id) const;

    static QCoro::Task<void> restoreOne(QPointer<TrashScreen> self, RecipeDao dao, QString id, QString title);
    static QCoro::Task<void> restoreMany(QPointer<TrashScreen> self, RecipeDao dao, QStringList ids);
    static QCoro::Task<void> deleteOne(QPointer<TrashScreen> self, RecipeDao dao, QString id, QString title);
    static QCoro::Task<void> deleteMany(QPointer<TrashScreen> self, RecipeDao dao, QStringList ids);
    static QCoro::Task<void> emptyAll(QPointer<TrashScreen> self, RecipeDao dao);

    AppContext& m_context;
    TrashSelection m_selection;
    std::unique_ptr<RecipeThumbnailCache> m_thumbnails;
    RecipeDao::TrashStream m_stream;
    bool m_loaded = false;
    bool m_failed = false;
    int m_listsReceived = 0;
    QString m_pressedId;

    HeaderBackButton* m_back = nullptr;
    ToolbarIconButton* m_close = nullptr;
    ElidedLabel* m_title = nullptr;
    ToolbarIconButton* m_selectAll = nullptr;
    ToolbarIconButton* m_deselectAll = nullptr;
    ToolbarIconButton* m_bulkRestore = nullptr;
    ToolbarIconButton* m_bulkDelete = nullptr;
    QPushButton* m_emptyTrash = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_error = nullptr;
    QListView* m_list = nullptr;
    TrashListModel* m_model = nullptr;
    TrashRecipeDelegate* m_delegate = nullptr;
    QTimer* m_longPress = nullptr;
};

} // namespace quillmere
