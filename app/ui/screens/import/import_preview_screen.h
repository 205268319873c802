#pragma once

#include "models/imported_recipe.h"
#include "services/import/duplicate_detector.h"
#include "services/import/save/imported_recipe_saver.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QPushButton;
class QToolButton;

namespace quillmere {

class AppContext;
class AppDatabase;
class AppRouter;
class ImportBottomBar;
class ImportLoadingOverlay;
class ImportPreviewCard;
class ImportSummaryBar;
class PlatformBadge;

// What the preview is opened with, fixed for its life.
struct ImportPreviewInputs {
    QList<ImportedRecipe> recipes;
    QString cookbookId;
    // The web link the records came from; only the link import gives one.
    std::optional<QString> sourceUrl;
};

// The review step of every import that produces imported records: it marks records that repeat the
// library or the batch, lets the user select, rename and look into each, and saves the chosen ones
// into the cookbook through ImportedRecipeSaver. Nothing is written before the import button;
// leaving discards the records. On opening it reads the library's recipes, then every ingredient
// name in one query, for the duplicate check, which only sets the marks and deselects exact
// repeats; a failed read leaves "checking duplicates" and a late result is dropped. The saver is
// copied into the save's coroutine, so closing the page does not stop a save. A full-window page
// without a route, owned by the router's stack; UI thread.
class ImportPreviewScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportPreviewScreen)

public:
    ImportPreviewScreen(AppDatabase& database, ImportedRecipeSaver saver, AppRouter& router,
        ImportPreviewInputs inputs, QWidget* parent = nullptr);
    ~ImportPreviewScreen() override;

    // How the screen leaves: the opener removes its page. Called by the close control and at
    // the end of a save.
    void setCloser(std::function<void()> closer) { m_closer = std::move(closer); }

    // The saver over the context's database, HTTP client, file cache and pictures folder, its
    // texts in the language of the scope serving `speaking`.
    static ImportedRecipeSaver saverFor(AppContext& context, const QObject* speaking);

    qsizetype recordCount() const { return m_recipes.size(); }
    const ImportedRecipe& record(qsizetype index) const { return m_recipes.at(index); }
    bool isSelected(qsizetype index) const { return m_selected.at(index); }
    bool isExpanded(qsizetype index) const { return m_expanded.at(index); }
    DuplicateStatus duplicateStatus(qsizetype index) const { return m_dupStatus.at(index); }
    bool duplicatesChecked() const { return m_dupChecked; }
    qsizetype selectedCount() const;
    qsizetype duplicateCount() const;
    bool allSelected() const { return selectedCount() == m_recipes.size(); }
    bool isImporting() const { return m_isImporting; }
    ImportSaveProgress saveProgress() const { return m_progress; }

    void toggleAll(bool value);
    void selectNonDuplicates();
    void setSelected(qsizetype index, bool value);
    void toggleExpanded(qsizetype index);
    void rename(qsizetype index, const QString& title);
    void importSelected();

    ImportSummaryBar* summaryBar() const { return m_summary; }
    ImportBottomBar* bottomBar() const { return m_bottom; }
    ImportPreviewCard* card(qsizetype index) const { return m_cards.at(index); }
    ImportLoadingOverlay* loadingOverlay() const { return m_overlay; }
    QPushButton* skipDuplicatesButton() const { return m_skipDupes; }
    QToolButton* closeButton() const { return m_close; }
    // The source platform's badge, or null.
    PlatformBadge* platformBadge() const { return m_badge; }

signals:
    void duplicateCheckEnded();
    // After each step of a save, with the values the overlay shows.
    void saveProgressed(const ImportSaveProgress& progress);
    void saveEnded(const ImportSaveOutcome& outcome);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void applyDuplicates(const QList<DuplicateStatus>& statuses);
    void showProgress(const ImportSaveProgress& progress);
    void finishSave(const ImportSaveOutcome& outcome);
    void close();
    static QCoro::Task<> checkForDuplicates(QPointer<ImportPreviewScreen> self, AppDatabase& database);
    static QCoro::Task<> runSave(QPointer<ImportPreviewScreen> self, ImportedRecipeSaver saver,
        QList<ImportedRecipe> selected, QString cookbookId);

    AppDatabase& m_database;
    ImportedRecipeSaver m_saver;
    AppRouter& m_router;
    QString m_cookbookId;
    std::optional<QString> m_sourceUrl;
    QList<ImportedRecipe> m_recipes;
    QList<bool> m_selected;
    QList<bool> m_expanded;
    QList<DuplicateStatus> m_dupStatus;
    bool m_dupChecked = false;
    bool m_isImporting = false;
    bool m_closed = false;
    ImportSaveProgress m_progress;
    std::function<void()> m_closer;

    QToolButton* m_close = nullptr;
    QPushButton* m_skipDupes = nullptr;
    QWidget* m_body = nullptr;
    PlatformBadge* m_badge = nullptr;
    ImportSummaryBar* m_summary = nullptr;
    QList<ImportPreviewCard*> m_cards;
    ImportBottomBar* m_bottom = nullptr;
    ImportLoadingOverlay* m_overlay = nullptr;
};

// Opens the preview as a full-window page on the router and returns at once; the page closes
// itself when its save ends or its close control is used.
void showImportPreview(AppContext& context, AppRouter& router, ImportPreviewInputs inputs);

} // namespace quillmere
