#pragma once

#include "platform/file_picker_client.h"
#include "services/import/recipe_import_engine.h"
#include "services/import/sheet/import_path_outcome.h"
#include "services/import/sheet/import_sheet_paths.h"
#include "ui/screens/import/barcode_scan_result.h"
#include "ui/widgets/platform_brand/recipe_platform.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace quillmere {

class AppContext;
class AppLocalizations;
class AppRouter;
class Clock;
class Haptics;
class HttpClient;
class ImportBadgeSlot;
class ImportBusyOverlay;
class ImportMiniLink;
class ImportOptionTile;
class ShoppingDao;
struct ImportPreviewInputs;

// What the import sheet reaches outside itself. `from` builds it over the app's own services;
// tests swap single members (a recognition result of their own, say).
struct ImportSheetServices {
    HttpClient* http = nullptr;
    WebImportOptions webOptions = {};
    PdfTextReader pdfText;
    FilePickerClient files{nullptr};
    Haptics* haptics = nullptr;
    QPointer<AppRouter> router;
    // Open after the sheet has closed.
    std::function<void(ImportPreviewInputs)> openPreview;
    std::function<void()> openAssistant;
    // The guides as a plain page, for windows too narrow for the sidebar.
    std::function<void()> openGuidesPage;
    // The barcode scan screen as a page above the sheet, completing with its answer.
    std::function<QCoro::Task<std::optional<BarcodeScanResult>>()> scanBarcode;
    // Where a scanned product goes on the shopping list, and the time its item id is made of.
    ShoppingDao* shopping = nullptr;
    const Clock* clock = nullptr;

    static ImportSheetServices from(AppContext& context, AppRouter& router);
};

struct ImportDialogOptions {
    // Opens the barcode scan screen right after the sheet's first frame and carries out what it
    // answers. No screen of the app sets it; the path runs when a caller asks for it.
    bool autoScanBarcode = false;
};

// The one place where the user starts bringing a recipe in: a link field with paste and import,
// pasted text, a file, the assistant import, the guides and typing it in. Every road ends in an
// error toast with the sheet left open and the field kept, or in the import preview, which
// replaces the sheet; a result that arrives after the sheet closed is dropped. While a page
// stands above the one it was opened over (the scan screen, the ISBN page that replaces it) the
// sheet hides, and it comes back when that page is on top again; it closes when that page leaves
// the stack. Content of an adaptive sheet, which owns it; GUI thread.
class ImportRecipeSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportRecipeSheet)

public:
    ImportRecipeSheet(ImportSheetServices services, QString cookbookId, QWidget* parent = nullptr);
    ~ImportRecipeSheet() override;

    const QString& cookbookId() const { return m_cookbookId; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<RecipePlatform>& detectedPlatform() const { return m_detectedPlatform; }

    // What the controls do; public so the keyboard paths and tests take the same road.
    void pasteUrl();
    void importFromUrl();
    void importFromText();
    void importFromFile();
    void openAssistant();
    void openGuides();
    void createManually();
    // The File tile's road for a path already chosen.
    void importPickedFile(const QString& path);
    // The barcode path: the scan screen above the sheet, then the action it answered with.
    void importFromBarcode();
    // Carries out one answer of the scan screen, as importFromBarcode does when it comes.
    void actOnScan(const BarcodeScanResult& result);

    QLineEdit* linkField() const { return m_field; }
    QToolButton* pasteButton() const { return m_paste; }
    QPushButton* importButton() const { return m_import; }
    ImportBadgeSlot* badgeSlot() const { return m_badge; }
    ImportBusyOverlay* overlay() const { return m_overlay; }
    const QList<ImportOptionTile*>& tiles() const { return m_tiles; }
    ImportMiniLink* guidesLink() const { return m_guides; }
    ImportMiniLink* typeItInLink() const { return m_typeItIn; }

    // The import button's label and accessibility label for a detected platform.
    static QString importLabelFor(const std::optional<RecipePlatform>& platform, const AppLocalizations& l10n);
    static QString importAccessibleNameFor(const std::optional<RecipePlatform>& platform, const AppLocalizations& l10n);

signals:
    // After a road ended, with how it ended (the toast or the preview has been shown).
    void pathEnded(const ImportPathOutcome& outcome);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onUrlChanged();
    void showLoading(const QString& message);
    void hideLoading();
    void showError(const QString& message);
    void showImportPreview(QList<ImportedRecipe> recipes, std::optional<QString> sourceUrl);
    void closeSheet();
    void finish(const ImportPathOutcome& outcome);
    void selectionHaptic();
    // Starts the work once the overlay shows, and shows its outcome unless the sheet closed.
    static QCoro::Task<> run(QPointer<ImportRecipeSheet> self, QString message,
        std::function<QCoro::Task<ImportPathOutcome>()> start);
    static QCoro::Task<> pickFile(QPointer<ImportRecipeSheet> self);
    static QCoro::Task<> scanAndAct(QPointer<ImportRecipeSheet> self);
    static QCoro::Task<> addScannedToShopping(QPointer<ImportRecipeSheet> self, QString name);
    // While a page the sheet opened stands above the page under it, the sheet steps aside.
    void followPagesAbove();

    ImportSheetServices m_services;
    QString m_cookbookId;
    bool m_isLoading = false;
    bool m_closed = false;
    bool m_scanning = false;
    bool m_followingPages = false;
    quint64 m_pageBelow = 0;
    std::optional<QString> m_loadingMessage;
    std::optional<RecipePlatform> m_detectedPlatform;

    ImportBadgeSlot* m_badge = nullptr;
    QLineEdit* m_field = nullptr;
    QToolButton* m_paste = nullptr;
    QPushButton* m_import = nullptr;
    QList<ImportOptionTile*> m_tiles;
    ImportMiniLink* m_guides = nullptr;
    ImportMiniLink* m_typeItIn = nullptr;
    ImportBusyOverlay* m_overlay = nullptr;
};

// Opens the import sheet for a cookbook over context's window, with the application context
// and navigation that context's window carries; completes when the sheet closes. Without a
// context carrier there is nothing to import with, and a toast says so.
QCoro::Task<void> showImportDialog(QWidget* context, QString cookbookId, ImportDialogOptions options = {});
// The same with the default options, in the shape the new-recipe chooser takes its opener.
void openImportSheet(QWidget* from, QString cookbookId);

} // namespace quillmere
