#pragma once

#include "services/community/community_records.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class QPushButton;

namespace quillmere {

class AdaptiveSheet;
class AppContext;
class ElidedLabel;
class MetaLine;

// What the preview of a feed recipe can do; its caller keeps the saved ids and the navigation.
struct CommunityRecipePreviewActions {
    bool isSaved = false;                         // saved before from this feed
    std::function<void()> onOpenRecipe;           // the picture: the full page
    std::function<QCoro::Task<bool>()> onSave;    // true when the preview may show "Saved"
    std::function<void()> onViewCookbook;         // empty for a single-recipe publication
};

// The first ingredients of a feed recipe under the preview's meta line: at most 8 lines, the
// amount in bold before the name, at most 132 high and fading out from 58 % of its height down.
// Nothing, and no room, without ingredients. Owned by the sheet; GUI thread.
class FadingIngredientList final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FadingIngredientList)

public:
    static constexpr int kLines = 8;
    static constexpr int kMaxHeight = 132;
    static constexpr double kFadeFrom = 0.58;

    explicit FadingIngredientList(QList<CommunityIngredient> ingredients, QWidget* parent = nullptr);

    // The lines drawn, each "amount|name" (amount empty when there is none).
    QStringList lines() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<CommunityIngredient> m_ingredients;
};

// The quick look at a feed recipe: a draggable sheet (70 % of the window, 45–95 %) with the
// picture, the title, the byline, the meta line and the first ingredients, and an action bar
// with "View cookbook" (not for a single-recipe publication) and the save button, which turns
// into a disabled "Saved" once its save answered true and ignores taps while one runs. Owned
// by the sheet host; GUI thread.
class CommunityRecipePreviewSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityRecipePreviewSheet)

public:
    CommunityRecipePreviewSheet(AppContext& context, CommunityRecipeFeedItem item, CommunityRecipePreviewActions actions,
        QWidget* parent = nullptr);

    // The scrolling part of the sheet, built in the sheet's scroller.
    QWidget* buildList(QWidget* parent);
    // The bar under it.
    QWidget* buildActionBar(QWidget* parent);

    bool isSaved() const { return m_saved; }
    bool isSaving() const { return m_saving; }
    QPushButton* saveButton() const { return m_saveButton; }
    // Null for a single-recipe publication.
    QPushButton* viewCookbookButton() const { return m_viewCookbook; }
    QWidget* bylineRow() const { return m_byline; }
    MetaLine* metaLine() const { return m_meta; }
    FadingIngredientList* ingredients() const { return m_ingredients; }
    // The byline as read: the publication title (for a cookbook) and "by <name>".
    QString bylineText() const;

    void save();

private:
    static QCoro::Task<void> runSave(QPointer<CommunityRecipePreviewSheet> self);
    void refreshSaveButton();

    AppContext& m_context;
    CommunityRecipeFeedItem m_item;
    CommunityRecipePreviewActions m_actions;
    bool m_saved = false;
    bool m_saving = false;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_viewCookbook = nullptr;
    QWidget* m_byline = nullptr;
    ElidedLabel* m_bylineTitle = nullptr;
    ElidedLabel* m_bylineAuthor = nullptr;
    MetaLine* m_meta = nullptr;
    FadingIngredientList* m_ingredients = nullptr;
};

// Opens the preview of a feed recipe over the window of `context`: a bottom sheet on narrow
// windows, a centred dialog on wide ones. Returns the sheet (its finished signal tells when it
// closed), or null when there is no window.
AdaptiveSheet* showCommunityRecipePreview(QWidget* context, AppContext& app, CommunityRecipeFeedItem item,
    CommunityRecipePreviewActions actions);

} // namespace quillmere
