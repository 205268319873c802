#pragma once

#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class QListView;
class QPushButton;
class QStackedWidget;

namespace quillmere {

class AppContext;
class ShoppingCategoriesModel;
class ShoppingCategoryDelegate;
class ShoppingDao;

// The Categories tab of the shopping categories page: the aisles in their order as a list the
// user reorders by the rows' drag handles (or Alt+Up and Alt+Down), renames by a tap or Enter,
// deletes (own categories only) and adds to. Every change is written through ShoppingDao and the list read again; a write that
// fails says so and reloads. Owned by the page; UI thread.
class ShoppingCategoriesTab final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingCategoriesTab)

public:
    explicit ShoppingCategoriesTab(AppContext& context, QWidget* parent = nullptr);

    ShoppingCategoriesModel* model() const { return m_model; }
    QListView* list() const { return m_list; }
    QPushButton* addButton() const { return m_add; }
    bool isLoading() const;
    // How many reloads have finished, for tests that wait for one.
    int loadsFinished() const { return m_loadsFinished; }

    QCoro::Task<> reload();
    QCoro::Task<> addCategory();
    QCoro::Task<> renameCategory(int row);
    QCoro::Task<> deleteCategory(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs one write; a failure is reported. Either way the list is read again.
    QCoro::Task<> writeThenReload(QString step, std::function<QCoro::Task<>(ShoppingDao&)> write);
    QCoro::Task<> storeOrder(QStringList idsInOrder);
    void reportFailure(QStringView step, const std::exception_ptr& error);

    AppContext& m_context;
    QStackedWidget* m_stack = nullptr;
    ShoppingCategoriesModel* m_model = nullptr;
    ShoppingCategoryDelegate* m_delegate = nullptr;
    QListView* m_list = nullptr;
    QPushButton* m_add = nullptr;
    int m_loadsFinished = 0;
};

} // namespace quillmere
