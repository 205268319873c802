#pragma once

#include "services/community/community_records.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QListView;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace quillmere {

class AppContext;
class CommunityDownloadSection;
class CommunityRatingSection;
class CommunityRecipeCardModel;

// The page of one community publication, "/community/:id": its cover under the back, edit
// (publisher only) and report buttons, the title, the byline with the publication's age, the
// description, the meta line, tags, the rating box, the download buttons and the recipe cards
// nested under the recipes that use them. Choosing switches the cards to check marks and shows
// a floating button that downloads the chosen recipes. A single published recipe replaces the
// page with its recipe page. Every answer that comes after the page closed is dropped; a
// download that was started still writes. Owned by the router view; UI thread.
class CommunityDetailScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityDetailScreen)

public:
    // What a tap on a recipe card does outside choosing; unset, the cards only say that the
    // preview is not available yet.
    using RecipePreviewHandler = std::function<void(QWidget* page, const CommunityDetail& publication, int index)>;

    CommunityDetailScreen(AppContext& context, QString id, QWidget* parent = nullptr);
    ~CommunityDetailScreen() override;

    void setRecipePreviewHandler(RecipePreviewHandler handler);

    const QString& publicationId() const { return m_id; }
    bool isLoading() const { return m_loading; }
    const std::optional<CommunityDetail>& detail() const { return m_detail; }
    bool isDownloading() const { return m_downloading; }
    const QString& statusText() const { return m_status; }
    bool isSelectionMode() const { return m_selectionMode; }
    const QSet<int>& selectedIndices() const { return m_selected; }
    int ownRating() const { return m_ownRating; }
    double averageRating() const { return m_average; }
    qint64 ratingCount() const { return m_ratingCount; }
    bool isRatingBusy() const { return m_ratingBusy; }
    bool isOwner() const;

    // What the page's controls do.
    void rate(int stars);
    void enterSelectionMode();
    void leaveSelectionMode();
    void toggleSelectAll();
    void activateRecipe(int index);
    void showDownloadChoice(std::optional<QList<int>> selection = std::nullopt);
    // The download itself, as the last sheet starts it; a second start while one runs is ignored.
    void startDownload(std::optional<QList<int>> selection, std::optional<QString> cookbookId, bool withImages);
    void showReportSheet();
    void showEditSheet();

    // The parts shown; null when not shown.
    QLabel* notFoundLabel() const { return m_notFound; }
    QToolButton* editButton() const { return m_edit; }
    QToolButton* reportButton() const { return m_report; }
    QLabel* bylineLabel() const { return m_byline; }
    QLabel* ageLabel() const { return m_age; }
    QWidget* avatar() const { return m_avatar; }
    CommunityRatingSection* ratingSection() const { return m_rating; }
    CommunityDownloadSection* downloadSection() const { return m_download; }
    QLabel* recipesHeading() const { return m_heading; }
    QPushButton* selectAllButton() const { return m_selectAll; }
    QPushButton* cancelSelectionButton() const { return m_cancelSelection; }
    QLabel* previewHint() const { return m_hint; }
    QListView* recipeList() const { return m_list; }
    CommunityRecipeCardModel* recipeModel() const { return m_model; }
    QPushButton* floatingDownload() const { return m_fab; }
    QScrollArea* scroller() const { return m_scroll; }

signals:
    void stateChanged();
    // A load (the first or after an edit) has ended.
    void loaded();
    // A download has ended, written or not.
    void downloadFinished(bool saved);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QCoro::Task<void> load(QPointer<CommunityDetailScreen> self);
    static QCoro::Task<void> loadOwnRating(QPointer<CommunityDetailScreen> self);
    static QCoro::Task<void> rateTask(QPointer<CommunityDetailScreen> self, int stars);
    static QCoro::Task<void> downloadChoiceTask(QPointer<CommunityDetailScreen> self, std::optional<QList<int>> selection);
    static QCoro::Task<void> downloadTask(QPointer<CommunityDetailScreen> self, AppContext& context,
        std::optional<QList<int>> selection, std::optional<QString> cookbookId, bool withImages);
    static QCoro::Task<void> reportTask(QPointer<CommunityDetailScreen> self);
    static QCoro::Task<void> editTask(QPointer<CommunityDetailScreen> self);

    void rebuild();
    QWidget* buildPublication();
    QWidget* buildBar(bool overCover);
    void refreshRating();
    void refreshSelection();
    void refreshDownload();
    void fitList();
    void placeOverlays();
    void navigate(const QString& location, bool push);
    void setStatus(const QString& status);

    AppContext& m_context;
    QString m_id;
    RecipePreviewHandler m_preview;

    bool m_loading = true;
    std::optional<CommunityDetail> m_detail;
    bool m_downloading = false;
    QString m_status;
    bool m_selectionMode = false;
    QSet<int> m_selected;
    int m_ownRating = 0;
    double m_average = 0;
    qint64 m_ratingCount = 0;
    bool m_ratingBusy = false;
    quint64 m_loadGeneration = 0;

    QWidget* m_face = nullptr;
    QWidget* m_bar = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_notFound = nullptr;
    QToolButton* m_edit = nullptr;
    QToolButton* m_report = nullptr;
    QLabel* m_byline = nullptr;
    QLabel* m_age = nullptr;
    QWidget* m_avatar = nullptr;
    QWidget* m_publisherRow = nullptr;
    CommunityRatingSection* m_rating = nullptr;
    CommunityDownloadSection* m_download = nullptr;
    QLabel* m_heading = nullptr;
    QPushButton* m_selectAll = nullptr;
    QPushButton* m_cancelSelection = nullptr;
    QLabel* m_hint = nullptr;
    QListView* m_list = nullptr;
    CommunityRecipeCardModel* m_model = nullptr;
    QWidget* m_fabRoom = nullptr;
    QPushButton* m_fab = nullptr;
};

} // namespace quillmere
