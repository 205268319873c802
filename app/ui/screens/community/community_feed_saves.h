#pragma once

#include "services/community/community_records.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

class QWidget;

namespace quillmere {

class AdaptiveSheet;
class AppContext;

// What the community feed does with its recipes besides listing them: the save button's
// cookbook sheet, the save itself (a copy without pictures, counting one download), the ids
// saved during this visit (never stored, so a new visit starts empty), and the tap's preview
// with its actions (open the full page with the recipe, save, view the publication). Exactly
// one cookbook saves from the preview in place; none or several close it and ask. Owned by the
// feed screen; GUI thread.
class CommunityFeedSaves final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityFeedSaves)

public:
    explicit CommunityFeedSaves(AppContext& context, QObject* parent = nullptr);

    bool isSaved(const CommunityRecipeFeedItem& item) const;
    const QSet<QString>& savedIds() const { return m_savedIds; }

    // The card's save button: asks for the cookbook (from the list as it is now) and saves.
    void showSaveRecipeSheet(QWidget* from, CommunityRecipeFeedItem item);
    // Saves into the cookbook with a loading toast, then the success or error toast while
    // `from` is shown. Never fails to its caller.
    QCoro::Task<void> saveRecipeToCookbook(QPointer<QWidget> from, CommunityRecipeFeedItem item, QString cookbookId);
    // The preview's save: true when the preview may show the recipe as saved.
    QCoro::Task<bool> saveRecipeFromPreview(QPointer<QWidget> from, CommunityRecipeFeedItem item);
    // The card's tap. `reloadFeed` runs when the publication page opened from it is closed
    // again while the feed is still there.
    AdaptiveSheet* openPreview(QWidget* from, CommunityRecipeFeedItem item, std::function<void()> reloadFeed = {});

signals:
    // The saved ids grew: cards and previews show the recipe as saved.
    void savedIdsChanged();

private:
    static QCoro::Task<void> askAndSave(QPointer<CommunityFeedSaves> self, QPointer<QWidget> from, CommunityRecipeFeedItem item);
    void closePreview();
    void openPublication(QWidget* from, const QString& publicationId, std::function<void()> reloadFeed);

    AppContext& m_context;
    QSet<QString> m_savedIds;
    QPointer<AdaptiveSheet> m_preview;
};

} // namespace quillmere
