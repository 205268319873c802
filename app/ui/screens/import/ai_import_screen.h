#pragma once

#include "platform/file_picker_client.h"
#include "providers/observable.h"
#include "services/import/assistant/ai_import_service.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace quillmere {

class AdaptiveSheet;
class AiPromptCard;
class AiRecipePreviewSheet;
class AppContext;
class AppDatabase;
class AppRouter;

// The assistant import round trip: the user copies the import prompt, takes it with a recipe to an
// outside chat assistant, pastes or loads its JSON answer here, has it checked, looks at the
// recipes found in a preview sheet and imports them into the selected cookbook. Nothing here calls
// an assistant. Check, preview and import each read the trimmed answer as it stands; the import
// writes the whole answer or nothing, so a retry writes each recipe once. The toasts after an
// import belong to the window, 100 ms after the page has closed. A full-window page without a
// route, owned by the router's stack; UI thread.
class AiImportScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AiImportScreen)

public:
    static constexpr int kCopiedMs = 2000;
    static constexpr int kToastDelayMs = 100;
    static constexpr int kMinLines = 4;
    static constexpr int kMaxLines = 8;

    AiImportScreen(AppDatabase& database, const ValueSource<std::optional<QString>>& selectedCookbookId,
        AppRouter& router, FilePickerClient filePicker, QWidget* parent = nullptr);
    ~AiImportScreen() override;

    // How the screen leaves: the opener removes its page. Called by the back control and after
    // an import.
    void setCloser(std::function<void()> closer) { m_closer = std::move(closer); }

    // What the controls do; public so the keyboard paths and tests take the same road.
    void copyPrompt();
    void togglePrompt();
    void pasteFromClipboard();
    void pickJsonFile();
    void clearAnswer();
    void validateAndPreview();
    void doImport();

    QString answerText() const;
    const std::optional<QString>& errorText() const { return m_errorText; }
    const std::optional<QString>& loadedFileName() const { return m_loadedFileName; }
    bool isImporting() const { return m_importing; }
    bool isCopied() const { return m_copied; }
    bool isPromptShown() const { return m_promptShown; }

    AiPromptCard* promptCard() const { return m_promptCard; }
    QPlainTextEdit* answerField() const { return m_field; }
    QToolButton* clearButton() const { return m_clear; }
    QPushButton* pasteButton() const { return m_paste; }
    QPushButton* loadFileButton() const { return m_loadFile; }
    QPushButton* previewButton() const { return m_preview; }
    QWidget* errorBox() const { return m_errorBox; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QToolButton* backButton() const { return m_back; }
    // The open preview sheet and its content, or null.
    AdaptiveSheet* sheet() const;
    AiRecipePreviewSheet* previewSheet() const;

signals:
    // A file pick ended: loaded, cancelled or failed.
    void fileLoadEnded();
    // A press of the main button was answered: an error shown, or the preview opened.
    void checkEnded();
    void importEnded(const AssistantImportResult& result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void fitFieldHeight();
    void setError(std::optional<QString> error);
    void showPreviewSheet(const QList<Json>& recipes);
    void finishImport(const AssistantImportResult& result);
    void close();
    static QCoro::Task<> runFilePick(QPointer<AiImportScreen> self, FilePickerClient picker);
    static QCoro::Task<> runCheck(QPointer<AiImportScreen> self, QString answer);
    static QCoro::Task<> runImport(QPointer<AiImportScreen> self, AppDatabase& database, QString answer,
        QString cookbookId);

    AppDatabase& m_database;
    const ValueSource<std::optional<QString>>& m_selectedCookbookId;
    AppRouter& m_router;
    FilePickerClient m_filePicker;
    std::function<void()> m_closer;
    std::optional<QString> m_errorText;
    std::optional<QString> m_loadedFileName;
    bool m_importing = false;
    bool m_copied = false;
    bool m_promptShown = false;
    bool m_closed = false;
    bool m_checking = false; // the answer is being read for the preview
    bool m_hasAnswer = false; // the field holds more than blanks
    QTimer m_copiedTimer;

    QWidget* m_column = nullptr;
    QToolButton* m_back = nullptr;
    AiPromptCard* m_promptCard = nullptr;
    QPlainTextEdit* m_field = nullptr;
    QToolButton* m_clear = nullptr;
    QPushButton* m_paste = nullptr;
    QPushButton* m_loadFile = nullptr;
    QWidget* m_errorBox = nullptr;
    QLabel* m_errorLabel = nullptr;
    QPushButton* m_preview = nullptr;
    QPointer<AdaptiveSheet> m_sheet;
    QPointer<AiRecipePreviewSheet> m_previewSheet;
};

// Opens the assistant import as a full-window page on the router and returns at once; the page
// closes itself after an import or from its back control.
void showAiImportScreen(AppContext& context, AppRouter& router);

} // namespace quillmere
