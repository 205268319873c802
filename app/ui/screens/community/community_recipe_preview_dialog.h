#pragma once

#include "services/community/community_records.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QPushButton;

namespace quillmere {

class AdaptiveSheet;
class AppContext;
class CommunityImage;

// The quick look at one recipe of a publication's page: the picture (or a plain row) with the
// close and open-in-full buttons, the title, the quick stats, the description, the first five
// ingredients with "+ n more", the step count and "View Full Recipe", which closes the dialog
// and opens the recipe's page carrying the recipe, so nothing is fetched. Holds no state.
// Owned by the dialog host; GUI thread.
class CommunityRecipePreviewDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityRecipePreviewDialog)

public:
    static constexpr int kShownIngredients = 5;
    static constexpr double kMaxWidth = 500;

    CommunityRecipePreviewDialog(AppContext& context, CommunityRecipe recipe, QString publicationId, int recipeIndex,
        QWidget* parent = nullptr);

    // Null without a picture.
    CommunityImage* picture() const { return m_picture; }
    QPushButton* viewFullButton() const { return m_viewFull; }
    QWidget* closeButton() const { return m_close; }
    QWidget* openButton() const { return m_open; }
    // The texts shown, in order: quick stats, ingredient lines, the more-line and step count.
    const QStringList& quickStats() const { return m_quickStats; }
    const QStringList& ingredientLines() const { return m_lines; }
    const QString& moreLine() const { return m_more; }
    const QString& ingredientCount() const { return m_ingredientCount; }
    const QString& stepCount() const { return m_stepCount; }

    void openFullRecipe();

private:
    QWidget* buildHeader();
    QWidget* buildBody(QWidget* parent);

    AppContext& m_context;
    CommunityRecipe m_recipe;
    QString m_publicationId;
    int m_index = 0;
    CommunityImage* m_picture = nullptr;
    QPushButton* m_viewFull = nullptr;
    QWidget* m_close = nullptr;
    QWidget* m_open = nullptr;
    QStringList m_quickStats;
    QStringList m_lines;
    QString m_more;
    QString m_ingredientCount;
    QString m_stepCount;
};

// Shows the dialog over the window of `context` at every window width (at most 500 wide and
// 70 % of the window high). Null when there is no window.
AdaptiveSheet* showCommunityRecipePreviewDialog(QWidget* context, AppContext& app, CommunityRecipe recipe,
    QString publicationId, int recipeIndex);

} // namespace quillmere
