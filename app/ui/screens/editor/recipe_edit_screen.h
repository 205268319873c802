#pragma once

#include <QPointer>
#include <QSet>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

#include "services/editor/editor_content.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace quillmere {

class AppContext;
class AppRouter;
class EditorDetailsPage;
class EditorIngredientsPage;
class IngredientLinesModel;
class InstructionsEditor;
class NavigationGuard;
class ProgressRing;
class WheelTabBody;

// What the editor opens: a stored recipe, or a new one in a cookbook, blank or filled from a
// prefill map (the import's hand-over).
struct RecipeEditArguments {
    std::optional<QString> recipeId;
    std::optional<QString> cookbookId;
    QVariant prefill;
};

// The one page where a recipe is typed in or changed. It loads the recipe (or the prefill),
// keeps every edit in memory until Save, and guards every way out while something is unsaved:
// the router asks its question before any change drops this page, and closing the window asks
// too. A recipe that cannot be edited (gone, in the trash, or in a cookbook shared for viewing
// only) gets a plain page with Back and nothing to save. Made by the page factory for
// "recipe-edit" and "new-recipe"; UI thread.
class RecipeEditScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeEditScreen)

public:
    enum class State { loading, notAvailable, viewOnly, failed, editing };
    // From this page body width on, ingredients and instructions share one tab.
    static constexpr int kWideBody = 1000;
    static constexpr int kTabBarHeight = 52;
    static constexpr int kTabBarMaxWidth = 720;
    static constexpr int kPageMaxWidth = 820;

    RecipeEditScreen(AppContext& context, RecipeEditArguments arguments, QWidget* parent = nullptr);
    ~RecipeEditScreen() override;

    State state() const { return m_state; }
    bool isSaving() const { return m_saving; }
    bool isWide() const { return m_wide; }
    bool baselineTaken() const { return m_baselineTaken; }
    bool hasUnsavedChanges() const;
    // The content as it stands, with the lines of the list.
    const EditorContent& content() const;
    // Lays the tabs out for a page body of that width (the resize does it for real use).
    void applyBodyWidth(int width);

    // Asks before leaving when something is unsaved; true when the page may go.
    QCoro::Task<bool> confirmDiscardIfNeeded();
    QCoro::Task<> save();
    QCoro::Task<> calculateNutrition();
    QCoro::Task<> reload();
    // Opens the sub-recipe link page for one line of a stored recipe; when the page has gone,
    // however it went, the links are read again and the lines redrawn.
    QCoro::Task<> showLinkRecipePicker(QString lineId, QString lineText);
    QCoro::Task<> reloadLinks();

    QTabBar* tabBar() const { return m_tabBar; }
    QStackedWidget* tabPages() const { return m_tabPages; }
    QPushButton* saveButton() const { return m_saveButton; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* statusText() const { return m_statusText; }
    QPushButton* retryButton() const { return m_retry; }
    EditorDetailsPage* detailsPage() const { return m_details; }
    // Built when their tab first shows (or on the first ask): the first paint needs the details
    // only. Null before the form is.
    EditorIngredientsPage* ingredientsPage();
    InstructionsEditor* instructionsEditor();
    IngredientLinesModel* linesModel() const { return m_lines; }
    WheelTabBody* tabBody(int index) const;

signals:
    // The links were read again after the link page closed.
    void linksReloaded();
    // Loading ended, with the page it ended on.
    void loaded(RecipeEditScreen::State state);
    // A save ended: whether it stored the recipe.
    void saveFinished(bool saved);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> load();
    void showLoading();
    void showStatus(State state, const QString& text);
    void showForm();
    void buildForm();
    void placeTabs();
    void buildPagesOf(int tabPage);
    void onFirstFormPaint();
    void setGuard();
    void withdrawGuard();
    void syncSaveButton();
    void noteTakenPicks();
    void removeTakenPicks();

    AppContext& m_context;
    RecipeEditArguments m_arguments;
    QPointer<AppRouter> m_router;
    QPointer<NavigationGuard> m_guard;
    quint64 m_entryKey = 0;
    quint64 m_guardToken = 0;
    State m_state = State::loading;
    EditorContent m_content;
    mutable EditorContent m_view;
    QString m_baseline;
    bool m_baselineTaken = false;
    bool m_saving = false;
    bool m_calculating = false;
    // Set while the link page's candidates are read; then the page's router key.
    bool m_linkPageOpen = false;
    quint64 m_linkPageKey = 0;
    bool m_wide = false;
    bool m_tabsPlaced = false;
    // Pages pass through being current while the tabs are laid out again; none is shown.
    bool m_placingTabs = false;
    // Set for the turn in which the user chose Discard, so the way out that asked is not asked
    // a second time by the router behind it.
    bool m_discardChosen = false;
    // Saved and closing: the guard is not set again.
    bool m_closing = false;
    QSet<QString> m_takenPicks;

    QLabel* m_title = nullptr;
    QPushButton* m_saveButton = nullptr;
    ProgressRing* m_saveRing = nullptr;
    QStackedWidget* m_faces = nullptr;
    QWidget* m_loadingFace = nullptr;
    QWidget* m_statusFace = nullptr;
    QLabel* m_statusTitle = nullptr;
    QLabel* m_statusText = nullptr;
    QPushButton* m_retry = nullptr;
    QWidget* m_formFace = nullptr;
    QTabBar* m_tabBar = nullptr;
    QStackedWidget* m_tabPages = nullptr;
    IngredientLinesModel* m_lines = nullptr;
    EditorDetailsPage* m_details = nullptr;
    EditorIngredientsPage* m_ingredients = nullptr;
    InstructionsEditor* m_instructions = nullptr;
    // Where the ingredients page and the steps go once they are built.
    QWidget* m_ingredientsSlot = nullptr;
    QWidget* m_instructionsSlot = nullptr;
    QList<WheelTabBody*> m_bodies;
    QWidget* m_splitTab = nullptr;
    QWidget* m_splitLine = nullptr;
    QList<QWidget*> m_cappedHolders;
};

} // namespace quillmere
