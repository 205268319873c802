#pragma once

#include "services/community/community_records.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QScrollArea;

namespace quillmere {

class AppContext;
class CommunityRecipeHeader;
class CookedToggle;

// The full page of one recipe of a community publication, shown as the server sent it: the
// collapsing picture header with back and save, the title, description, the "I cooked this"
// toggle (for a recipe with an id), the stats bar, the rating, the ingredients and the steps
// with their headings (numbered on across headings), the notes and the source address as
// inert text. Saving copies the recipe with its pictures into a chosen cookbook. Nothing on
// the page edits the publication; it keeps no state of its own. Owned by the router view;
// GUI thread.
class CommunityRecipeFullScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityRecipeFullScreen)

public:
    CommunityRecipeFullScreen(AppContext& context, CommunityRecipe recipe, QString publicationId, QWidget* parent = nullptr);

    const CommunityRecipe& recipe() const { return m_recipe; }
    const QString& publicationId() const { return m_publicationId; }
    CommunityRecipeHeader* header() const { return m_header; }
    QScrollArea* scroller() const { return m_scroll; }
    // Null for a recipe without an id.
    CookedToggle* cookedToggle() const { return m_toggle; }
    // Null when the recipe has no stats.
    QWidget* statsBar() const { return m_stats; }
    // Null when the rating is none or 0.
    QLabel* ratingLabel() const { return m_rating; }
    // Null without a source address.
    QLabel* sourceLabel() const { return m_source; }
    // The section titles in order ("3 ingredients", "2 Steps", "Notes").
    const QStringList& sectionTitles() const { return m_sections; }
    // Each step row as drawn: "# heading" or "n. instruction".
    const QStringList& stepRows() const { return m_stepRows; }

    // Opens the cookbook picker; a chosen cookbook receives a copy (saveRecipe).
    void showSavePicker();
    // Copies the recipe into the cookbook and says how it went while the page is shown.
    static QCoro::Task<void> saveRecipe(QPointer<CommunityRecipeFullScreen> self, AppContext& context, CommunityRecipe recipe,
        QString publicationId, QString cookbookId);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildBody(QWidget* parent);
    void placeHeader();
    void goBack();
    static QCoro::Task<void> pickAndSave(QPointer<CommunityRecipeFullScreen> self);

    AppContext& m_context;
    CommunityRecipe m_recipe;
    QString m_publicationId;
    QScrollArea* m_scroll = nullptr;
    CommunityRecipeHeader* m_header = nullptr;
    CookedToggle* m_toggle = nullptr;
    QWidget* m_stats = nullptr;
    QLabel* m_rating = nullptr;
    QLabel* m_source = nullptr;
    QStringList m_sections;
    QStringList m_stepRows;
};

} // namespace quillmere
