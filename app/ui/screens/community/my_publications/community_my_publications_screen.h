#pragma once

#include "services/community/community_records.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace quillmere {

class AppContext;
class AppRefreshIndicator;
class EmptyState;
class PageHeader;
class PublicationCard;
class UploadProgressBanner;

// The signed-in user's publications ("/community/my-publications"): one card per publication in
// the server's order, the invitation to publish another while there are fewer than five, and the
// banner of a publication run under way (the shared progress), whose end reloads the list. The
// publish button sits in the header from 900 px, and floats below that, hiding while the list
// scrolls down; during a run it is disabled and reads "Uploading...". Edit changes description
// and tags (never the title), Push update opens the wizard on the publication's recorded source,
// Unpublish asks first and then forgets the source. Every step after a request checks that the
// page still exists. Owned by the router view; UI thread.
class CommunityMyPublicationsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityMyPublicationsScreen)

public:
    static constexpr int kInviteBelow = 5;
    // Cards made with the answer (more than a window shows); the others come this many per turn
    // of the event loop.
    static constexpr int kFirstCards = 3;
    static constexpr int kLaterCards = 4;

    explicit CommunityMyPublicationsScreen(AppContext& context, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool isFabVisible() const { return m_fabVisible; }
    bool isRunUnderWay() const;
    const QList<MyPublication>& publications() const { return m_publications; }
    QList<PublicationCard*> cards() const;
    // Null unless shown.
    QWidget* inviteCard() const { return m_invite; }
    UploadProgressBanner* banner() const { return m_banner; }
    EmptyState* emptyState() const { return m_empty; }
    QPushButton* headerPublishButton() const { return m_headerPublish; }
    QPushButton* floatingPublishButton() const { return m_floatingPublish; }
    QScrollArea* list() const { return m_scroll; }
    AppRefreshIndicator* listRefresh() const { return m_listRefresh; }
    // Finished loads since the page opened.
    int loadCount() const { return m_loadCount; }

    // What the page's controls do.
    QCoro::Task<void> load();
    QCoro::Task<void> editPublication(MyPublication publication);
    QCoro::Task<void> confirmUnpublish(MyPublication publication);
    QCoro::Task<void> republish(MyPublication publication);

signals:
    void loaded();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    QCoro::Task<void> unpublish(QString publicationId);
    void onProgressChange();
    void onScroll(int value);
    void rebuild();
    void rebuildList();
    void addCards(int from, int to);
    void addLaterCards(quint64 generation, int from);
    void finishList();
    void applyListStyle();
    void refreshPublishButtons();
    void placeFloatingButton();
    void openPublish(bool reloadAfter);
    QWidget* buildInviteCard(QWidget* parent);

    AppContext& m_context;
    bool m_loading = true;
    bool m_fabVisible = true;
    int m_lastScroll = 0;
    int m_loadCount = 0;
    quint64 m_listGeneration = 0;
    QList<MyPublication> m_publications;

    PageHeader* m_header = nullptr;
    QPushButton* m_headerPublish = nullptr;
    QPushButton* m_floatingPublish = nullptr;
    UploadProgressBanner* m_banner = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_spinnerPage = nullptr;
    EmptyState* m_empty = nullptr;
    QScrollArea* m_scroll = nullptr;
    AppRefreshIndicator* m_listRefresh = nullptr;
    QVBoxLayout* m_cards = nullptr;
    QWidget* m_invite = nullptr;
};

} // namespace quillmere
