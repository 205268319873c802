#pragma once

#include "database/schema_rows.h"
#include "services/import/lookup/book_info.h"
#include "services/import/lookup/isbn_lookup_service.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillmere {

class AppContext;
class BookCoverView;
class CrossFadeStack;
class NoticeBox;
class ProgressRing;

// What the ISBN page reaches beyond the library: the catalogues and the import sheet. The app
// makes them from its context; tests point the look-up at loopback catalogues.
struct CookbookIsbnServices {
    // The catalogues' book for a normalised ISBN; every failure may come back as none or throw.
    std::function<QCoro::Task<BookLookupResult>(QString isbn)> lookupBook;
    // Opens the import sheet for adding recipes to the cookbook.
    std::function<void(QWidget* from, QString cookbookId)> openImport;

    static CookbookIsbnServices from(AppContext& context);
};

// The page that starts a cookbook from a printed book ("/cookbooks/add-book", optional "isbn"):
// the ISBN typed or handed over, the catalogues asked, the found title and authors offered for
// editing with a notice when the book is already in the library, the cookbook written, then the
// ways on. Four stages that cross-fade; the column is at most 560 wide. After every wait nothing
// happens if the page has gone. Owned by the router view; UI thread.
class CookbookIsbnScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbookIsbnScreen)

public:
    enum class Stage { entry, lookingUp, details, added };
    static constexpr int kMaxWidth = 560;

    CookbookIsbnScreen(AppContext& context, CookbookIsbnServices services, QString isbn, QWidget* parent = nullptr);
    ~CookbookIsbnScreen() override;

    Stage stage() const { return m_stage; }
    const std::optional<QString>& isbn() const { return m_isbn; }
    const std::optional<BookInfo>& book() const { return m_book; }
    const std::optional<Cookbook>& existingCookbook() const { return m_existing; }
    const std::optional<QString>& addedCookbookId() const { return m_addedId; }
    bool isAdding() const { return m_adding; }
    CrossFadeStack* stages() const { return m_stages; }

    QLabel* titleLabel() const { return m_title; }
    QLineEdit* isbnField() const { return m_isbnField; }
    QLabel* isbnError() const { return m_isbnError; }
    QPushButton* lookUpButton() const { return m_lookUp; }
    QLabel* lookingUpIsbnLabel() const { return m_lookingUpIsbn; }
    NoticeBox* notFoundNotice() const { return m_notFound; }
    NoticeBox* alreadyAddedNotice() const { return m_alreadyAdded; }
    BookCoverView* detailsCover() const { return m_detailsCover; }
    QLineEdit* titleField() const { return m_titleField; }
    QLineEdit* authorField() const { return m_authorField; }
    QLabel* factsLine() const { return m_facts; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* openExistingButton() const { return m_openExisting; }
    QPushButton* detailsScanAnotherButton() const { return m_detailsScanAnother; }
    BookCoverView* addedCover() const { return m_addedCover; }
    QPushButton* addRecipesButton() const { return m_addRecipes; }
    QPushButton* openAddedButton() const { return m_openAdded; }
    QPushButton* addedScanAnotherButton() const { return m_addedScanAnother; }

    // What the controls start.
    void lookUp(const QString& text);
    void add();
    void reset();
    void openCookbook(const QString& cookbookId);

private:
    QWidget* buildHeader();
    QWidget* buildEntry();
    QWidget* buildLookingUp();
    QWidget* buildDetails();
    QWidget* buildAdded();
    void showStage(Stage stage);
    void showError(const QString& text);
    void fillDetails();
    void followTitle();
    void setAdding(bool adding);
    QCoro::Task<> runLookUp(QString isbn);
    QCoro::Task<> runAdd();

    AppContext& m_context;
    CookbookIsbnServices m_services;
    Stage m_stage = Stage::entry;
    std::optional<QString> m_isbn;
    std::optional<BookInfo> m_book;
    std::optional<Cookbook> m_existing;
    std::optional<QString> m_addedId;
    bool m_adding = false;
    // A later look-up or a reset makes the answer of an earlier one stale.
    quint64 m_lookupGeneration = 0;

    QLabel* m_title = nullptr;
    CrossFadeStack* m_stages = nullptr;
    QWidget* m_entry = nullptr;
    QWidget* m_lookingUp = nullptr;
    QWidget* m_details = nullptr;
    QWidget* m_added = nullptr;
    QLineEdit* m_isbnField = nullptr;
    QLabel* m_isbnError = nullptr;
    QPushButton* m_lookUp = nullptr;
    QLabel* m_lookingUpIsbn = nullptr;
    NoticeBox* m_notFound = nullptr;
    NoticeBox* m_alreadyAdded = nullptr;
    BookCoverView* m_detailsCover = nullptr;
    QLineEdit* m_titleField = nullptr;
    QLineEdit* m_authorField = nullptr;
    QLabel* m_facts = nullptr;
    QPushButton* m_add = nullptr;
    ProgressRing* m_addRing = nullptr;
    QPushButton* m_openExisting = nullptr;
    QPushButton* m_detailsScanAnother = nullptr;
    BookCoverView* m_addedCover = nullptr;
    QPushButton* m_addRecipes = nullptr;
    QPushButton* m_openAdded = nullptr;
    QPushButton* m_addedScanAnother = nullptr;
};

} // namespace quillmere
