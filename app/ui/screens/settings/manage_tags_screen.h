#pragma once

#include "database/query_watcher.h"
#include "database/schema_rows.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QListView;
class QStackedWidget;

namespace quillmere {

class AppContext;
class EmptyState;
class TagCardDelegate;
class TagOrderModel;
class ToolbarIconButton;

// The page of "/settings/tags" and of the settings pane's Manage Tags: every tag in the order of
// the tag watch, each with edit, delete and a drag handle; the built-in set can be loaded while
// there is no tag at all. A drop moves the card at once and writes the whole new order in one
// transaction; when that fails the stored order comes back with an error toast. Owned by the
// router view or the settings pane; UI thread.
class ManageTagsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManageTagsScreen)

public:
    static constexpr double kMaxContentWidth = 760;

    explicit ManageTagsScreen(AppContext& context, QWidget* parent = nullptr);
    ~ManageTagsScreen() override;

    TagOrderModel* model() const { return m_model; }
    QListView* list() const { return m_list; }
    EmptyState* emptyState() const { return m_empty; }
    ToolbarIconButton* addButton() const { return m_add; }
    bool hasDelivered() const { return m_delivered; }
    int listsReceived() const { return m_listsReceived; }

    void addTag();
    void editTag(int row);
    void confirmDeleteTag(int row);
    void loadDefaultTags();

private:
    void showTags(const QList<Tag>& tags);
    void openDialog(const std::optional<Tag>& tag);

    static QCoro::Task<bool> save(QPointer<ManageTagsScreen> self, std::optional<Tag> tag, QString name,
        std::optional<QString> icon, QString color);
    static QCoro::Task<void> reorder(QPointer<ManageTagsScreen> self, QStringList orderedIds);
    static QCoro::Task<void> remove(QPointer<ManageTagsScreen> self, QString id);
    static QCoro::Task<void> seed(QPointer<ManageTagsScreen> self);

    AppContext& m_context;
    std::unique_ptr<WatchStream<QList<Tag>>> m_stream;
    bool m_delivered = false;
    int m_listsReceived = 0;

    ToolbarIconButton* m_add = nullptr;
    QStackedWidget* m_stack = nullptr;
    EmptyState* m_empty = nullptr;
    QListView* m_list = nullptr;
    TagOrderModel* m_model = nullptr;
    TagCardDelegate* m_delegate = nullptr;
};

} // namespace quillmere
