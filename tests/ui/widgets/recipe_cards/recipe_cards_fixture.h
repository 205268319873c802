#pragma once

#include "providers/settings_notifier.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "support/themed_window.h"
#include "ui/widgets/recipe_cards/recipe_card_grid.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"

#include <QImage>
#include <QTest>

namespace quillmere::test {

// A card grid over a real app context in a themed offscreen window, with its own folder for
// picture files (the thumbnail cache reads only there).
class RecipeCardsFixture {
public:
    explicit RecipeCardsFixture(QSize size = {1000, 800}, Brightness brightness = Brightness::light)
    {
        context = makeTestContext(dir, 1'700'000'000'000);
        thumbnails = std::make_unique<RecipeThumbnailCache>(RecipeImageServices::of(*context), QStringList{dir.path()});
        window = themedWindow(size, brightness);
        grid = new RecipeCardGrid(*thumbnails, context->settings().state(), window.get());
        grid->setGeometry(QRect(QPoint(0, 0), size));
        grid->setRecipeModel(&model);
        grid->show();
    }

    static RecipeSummary recipe(const QString& id, const QString& title, bool favorite = false)
    {
        RecipeSummary summary;
        summary.id = id;
        summary.title = title;
        summary.isFavorite = favorite;
        return summary;
    }

    // The grid's viewport as painted now.
    QImage shot() const { return grid->viewport()->grab().toImage(); }

    // Lets every queued decode finish and the view repaint.
    void settle() const
    {
        thumbnails->waitForDecodes();
        QCoreApplication::processEvents();
        QTest::qWait(RecipeCardGrid::kMotionMs + 60);
    }

    QRect tile(int row) const { return grid->visualRect(model.index(row)); }

    TempDir dir;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<RecipeThumbnailCache> thumbnails;
    std::unique_ptr<QWidget> window;
    RecipeListModel model;
    RecipeCardGrid* grid = nullptr;
};

} // namespace quillmere::test
