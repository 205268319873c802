#pragma once

#include "services/shopping/shopping_add_writer.h"
#include "services/shopping/shopping_categories.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace quillmere {

class AppContext;
class ElidedLabel;
class SuggestionListModel;
class ToolbarIconButton;

// One entry of the add page's recent list: the text shown and the item this page wrote or
// merged it into, which an edit or a removal acts on.
struct RecentEntry {
    QString text;
    QString itemId;
    bool operator==(const RecentEntry&) const = default;
};

// The full-screen page of narrow windows on which items are added to the shopping screen's
// current list by typing, one at a time: suggestions from the ingredient index on every
// keystroke (a chosen one keeps the typed amount), what this visit added (renamed or removed
// by tapping), and the import of a pasted list. Each add and each import is one write of its
// own in one transaction; adds never merge, an import does. Re-showing the keyboard after an
// action is focusing the field again on this desktop. Owned by the router; GUI thread.
class AddItemPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddItemPage)

public:
    static constexpr int kSuggestionLimit = 20;
    static constexpr int kRecentAfterAdd = 10;
    static constexpr int kRecentAfterImport = 30;
    static constexpr int kMaxWidth = 720;

    struct Inputs {
        QString listId;
        // The shopping screen's mappings as handed over; read at each add.
        IngredientCategoryMappings userMappings;
        // Makes the shopping screen reload its mappings.
        std::function<void()> onMappingsChanged;
        // Opens the paste dialog after the first frame instead of focusing the field.
        bool openImportOnStart = false;
        // Pops the page.
        std::function<void()> close;
    };

    enum class Content { suggestions, recent, hint };

    AddItemPage(AppContext& context, Inputs inputs, QWidget* parent = nullptr);
    ~AddItemPage() override;

    // Pushes the page above the router of caller's window; the close button pops it. Null
    // without a router.
    static AddItemPage* push(QWidget* caller, AppContext& context, Inputs inputs);

    // The one-item add of the given text, else the field's.
    void addItem(std::optional<QString> text = std::nullopt);
    void chooseSuggestion(int row);
    // The rename dialog of a recent entry, and what its Save does.
    QCoro::Task<void> editRecent(int index);
    void applyRecentEdit(int index, const QString& text);
    void removeRecent(int index);
    void clearField();

    // The import: options sheet, paste dialog, review dialog, and the add of the ticked lines.
    QCoro::Task<void> showImportOptions();
    QCoro::Task<void> importFromText();
    QCoro::Task<void> processImportedText(QString text);
    QCoro::Task<void> bulkAdd(QStringList lines);

    QLineEdit* field() const { return m_field; }
    ToolbarIconButton* sendButton() const { return m_send; }
    ToolbarIconButton* clearButton() const { return m_clear; }
    ToolbarIconButton* closeButton() const { return m_close; }
    QPushButton* importButton() const { return m_import; }
    QLabel* badge() const { return m_badge; }
    QListView* suggestionView() const { return m_suggestionView; }
    SuggestionListModel& suggestions() const { return *m_suggestions; }
    const QList<RecentEntry>& recent() const { return m_recent; }
    const QList<QWidget*>& recentRows() const { return m_recentRows; }
    ElidedLabel* availableLabel() const { return m_available; }
    Content content() const;
    // The writes started and not yet finished, for tests and the bench.
    int pendingWrites() const { return m_pendingWrites; }

signals:
    // A write this page started has finished.
    void writeFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void onTextChanged();
    void refreshContent();
    void rebuildRecent();
    void refocus();
    void pushRecent(QList<RecentEntry> entries, int limit);
    void track(QCoro::Task<bool> write);

    AppContext& m_context;
    Inputs m_inputs;
    ShoppingAddWriter m_writer;
    std::unique_ptr<SuggestionListModel> m_suggestions;
    QList<RecentEntry> m_recent;
    bool m_indexReady = false;
    bool m_started = false;
    int m_pendingWrites = 0;

    ToolbarIconButton* m_close = nullptr;
    QLabel* m_badge = nullptr;
    QPushButton* m_import = nullptr;
    QWidget* m_column = nullptr;
    QLineEdit* m_field = nullptr;
    ToolbarIconButton* m_clear = nullptr;
    ToolbarIconButton* m_send = nullptr;
    QStackedWidget* m_content = nullptr;
    QListView* m_suggestionView = nullptr;
    QWidget* m_recentPage = nullptr;
    QVBoxLayout* m_recentRowsLayout = nullptr;
    QList<QWidget*> m_recentRows;
    QWidget* m_hintPage = nullptr;
    ElidedLabel* m_available = nullptr;
};

} // namespace quillmere
