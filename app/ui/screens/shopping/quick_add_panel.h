#pragma once

#include "services/shopping/shopping_add_writer.h"
#include "services/shopping/shopping_categories.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QListView;
class QStackedWidget;
class QVBoxLayout;

namespace quillmere {

class AppContext;
class SuggestionListModel;
class ToolbarIconButton;

// The quick-add side panel that windows of 600 to 899 px show beside the shopping list: type
// an item with suggestions from the ingredient index, add it at once to the list it was made
// for, and take back what this panel added (its history of the last 30, which ends with the
// panel). The screen makes one panel per list. Adds check the list's edit right first and wait
// for the write. Owned by the shopping screen; GUI thread.
class QuickAddPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickAddPanel)

public:
    static constexpr int kWidth = 340;
    static constexpr int kExpandedWidth = 400;
    static constexpr int kHistoryLimit = 30;
    static constexpr int kSuggestionLimit = 20;

    struct Inputs {
        QString listId;
        IngredientCategoryMappings userMappings;
        std::function<void()> onClose;
        std::function<void()> onMappingsChanged;
    };
    // One item this panel added, newest first.
    struct Record {
        QString id;
        QString name;
        bool operator==(const Record&) const = default;
    };
    enum class Content { suggestions, history, hint };

    QuickAddPanel(AppContext& context, Inputs inputs, QWidget* parent = nullptr);
    ~QuickAddPanel() override;

    // 400 beside the expanded sidebar, else 340.
    static int widthFor(double windowWidth);

    const QString& listId() const { return m_inputs.listId; }
    void setUserMappings(const IngredientCategoryMappings& mappings) { m_inputs.userMappings = mappings; }

    QCoro::Task<void> addName(QString text);
    // Deletes the item and drops its records; a failed delete keeps them.
    QCoro::Task<void> remove(QString id);

    Content content() const;
    const QList<Record>& history() const { return m_history; }
    QLineEdit* field() const { return m_field; }
    ToolbarIconButton* addButton() const { return m_add; }
    ToolbarIconButton* closeButton() const { return m_close; }
    QListView* suggestionView() const { return m_suggestionView; }
    SuggestionListModel& suggestions() const { return *m_suggestions; }
    const QList<QWidget*>& historyRows() const { return m_historyRows; }
    // The writes started and not yet finished, for tests.
    int pendingWrites() const { return m_pendingWrites; }

signals:
    void writeFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void onQueryChanged();
    void refreshContent();
    void rebuildHistory();

    AppContext& m_context;
    Inputs m_inputs;
    ShoppingAddWriter m_writer;
    std::unique_ptr<SuggestionListModel> m_suggestions;
    QList<Record> m_history;
    bool m_started = false;
    int m_pendingWrites = 0;

    ToolbarIconButton* m_close = nullptr;
    QLineEdit* m_field = nullptr;
    ToolbarIconButton* m_add = nullptr;
    QStackedWidget* m_content = nullptr;
    QListView* m_suggestionView = nullptr;
    QWidget* m_historyPage = nullptr;
    QVBoxLayout* m_historyLayout = nullptr;
    QList<QWidget*> m_historyRows;
    QWidget* m_hintPage = nullptr;
};

} // namespace quillmere
