#pragma once

#include "database/schema_rows.h"
#include "ui/screens/editor/ingredient_link_writer.h"
#include "ui/screens/editor/link_candidate_list.h"
#include "ui/widgets/recipe_image.h"

#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QHBoxLayout;

namespace quillmere {

class AvailableRecipeCard;
class LinkedRecipeCard;
class TouchSearchField;

// What the editor hands the link screen for one ingredient line. The actions store at once and
// answer with what was stored, or the error.
struct RecipeLinkScreenInputs {
    QList<Recipe> candidatesHere;
    QList<Recipe> candidatesElsewhere;
    QList<Recipe> linked;
    QString ingredientText;
    std::function<QCoro::Task<IngredientLinkOutcome>(Recipe)> onLink;
    std::function<QCoro::Task<IngredientLinkOutcome>(Recipe)> onCopyAndLink;
    std::function<QCoro::Task<IngredientLinkOutcome>(QString)> onUnlink;
};

// The full page on which one ingredient line of a stored recipe is linked to sub-recipes: the
// linked strip, a search over this cookbook's recipes and, folded away, the other cookbooks',
// whose recipes are copied here when linked. Every link and unlink is stored the moment it is
// made; the lists change only after the write succeeded, and a failure says so in a toast.
// A copy-and-link closes the page. Pushed by the editor without a route; when the page is
// destroyed, however it left, the editor reads the links again. UI thread.
class RecipeLinkScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeLinkScreen)

public:
    // Cards are made this many at a time, more as the list is scrolled to its end.
    static constexpr int kCardPage = 60;

    RecipeLinkScreen(RecipeImageServices images, RecipeLinkScreenInputs inputs, QWidget* parent = nullptr);
    ~RecipeLinkScreen() override;

    // Takes the page off its navigator; without one the page only hides.
    void setCloser(std::function<void()> closer) { m_closer = std::move(closer); }
    void close();

    QString query() const { return m_query; }
    bool otherCookbooksOpen() const { return m_otherOpen; }
    bool isBusy() const { return m_busy; }
    const LinkCandidateList& linked() const { return m_linked; }
    const LinkCandidateList& available() const { return m_available; }
    const LinkCandidateList& otherCookbook() const { return m_otherCookbook; }

    QLabel* titleLabel() const { return m_title; }
    TouchSearchField* searchField() const { return m_search; }
    QLabel* availableCountLabel() const { return m_count; }
    QWidget* linkedSection() const { return m_linkedSection; }
    QLabel* linkedHeading() const { return m_linkedHeading; }
    QList<LinkedRecipeCard*> linkedCards() const;
    QList<AvailableRecipeCard*> availableCards() const;
    QList<AvailableRecipeCard*> otherCookbookCards() const;
    // The empty state's text, or null while it is not shown.
    QLabel* emptyStateLabel() const { return m_emptyLabel; }
    // The other-cookbooks bar, or null while nothing elsewhere matches.
    QWidget* otherCookbooksBar() const { return m_otherBar; }
    QLabel* otherCookbooksNote() const { return m_otherNote; }

    void setQuery(const QString& text);
    void toggleOtherCookbooks();
    QCoro::Task<> link(Recipe recipe);
    QCoro::Task<> copyAndLink(Recipe recipe);
    QCoro::Task<> unlink(Recipe recipe);

Q_SIGNALS:
    // A write ended, stored or not.
    void writeFinished(bool stored);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The sequence every write shares: one at a time, a failure shown, `stored` run on success.
    // Both by value: the coroutine outlives its caller's frame and the card whose tap began it,
    // which the lists' rebuild deletes.
    QCoro::Task<> runWrite(std::function<QCoro::Task<IngredientLinkOutcome>()> start,
        std::function<void(RecipeLinkScreen&)> stored);
    void applyInks();
    void rebuildLinked();
    void rebuildList();
    void onListScrolled(int value);
    void showFailure(const std::exception_ptr& failure);

    RecipeImageServices m_images;
    RecipeLinkScreenInputs m_inputs;
    std::function<void()> m_closer;
    LinkCandidateList m_linked;
    LinkCandidateList m_available;
    LinkCandidateList m_otherCookbook;
    QString m_query;
    QStringList m_words;
    bool m_otherOpen = false;
    bool m_busy = false;
    bool m_closed = false;
    int m_hereLimit = kCardPage;
    int m_otherLimit = kCardPage;
    bool m_moreHere = false;
    bool m_moreOther = false;

    QLabel* m_title = nullptr;
    QWidget* m_linkedSection = nullptr;
    QLabel* m_linkedHeading = nullptr;
    QFrame* m_divider = nullptr;
    QHBoxLayout* m_strip = nullptr;
    TouchSearchField* m_search = nullptr;
    QLabel* m_count = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_listBody = nullptr;
    QLabel* m_emptyLabel = nullptr;
    QWidget* m_otherBar = nullptr;
    QLabel* m_otherNote = nullptr;
};

} // namespace quillmere
