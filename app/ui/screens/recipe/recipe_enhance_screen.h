#pragma once

#include "database/schema_rows.h"
#include "services/recipe_view/line_diff.h"
#include "utils/json.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVariantAnimation;
class QVBoxLayout;

namespace quillmere {

class AppContext;
class AppDatabase;
class EnhanceCompareView;
class EnhanceResultView;

// Tidies one stored recipe through any outside chat assistant by clipboard: copies the request
// (prompt and recipe JSON), takes the pasted answer, shows what would change (the result or a
// line comparison with the stored rows) and on accept rewrites the recipe in one transaction.
// Makes no network request. A full-window page without a route, owned by the router's stack;
// its closer answers true after a rewrite. UI thread.
class RecipeEnhanceScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeEnhanceScreen)

public:
    enum class View { loading, notFound, input, preview };
    static constexpr int kSwitchMs = 150;

    RecipeEnhanceScreen(AppDatabase& database, QString recipeId, QWidget* parent = nullptr);
    ~RecipeEnhanceScreen() override;

    // How the page leaves; true when the recipe was rewritten.
    void setCloser(std::function<void(bool rewritten)> closer) { m_closer = std::move(closer); }

    // What the controls do; public so tests take the same road.
    void copyBlob();
    // Reads the pasted answer on a worker, then shows its preview or why it cannot be read;
    // previewEnded follows either way.
    QCoro::Task<void> preview();
    QCoro::Task<void> accept();
    void backToInput();
    void setCompare(bool compare);

    View view() const;
    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    bool isReading() const { return m_reading; }
    bool compare() const { return m_compare; }
    const std::optional<Json>& enhanced() const { return m_enhanced; }
    // The parsed answer's diffs, made once per parse.
    int diffsMade() const { return m_diffsMade; }
    QString errorText() const;

    QPlainTextEdit* pasteField() const { return m_paste; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* previewButton() const { return m_previewButton; }
    QPushButton* goBackButton() const { return m_goBack; }
    QToolButton* backButton() const { return m_back; }
    QPushButton* resultButton() const { return m_resultButton; }
    QPushButton* compareButton() const { return m_compareButton; }
    QPushButton* acceptButton() const { return m_accept; }
    QPushButton* discardButton() const { return m_discard; }
    QVariantAnimation* switchAnimation() const { return m_switchMotion; }
    // The chips' labels in order, and whether the ingredient-count warning shows.
    QStringList chipLabels() const;
    bool showsCountWarning() const;
    EnhanceResultView* resultView() const { return m_resultView; }
    EnhanceCompareView* compareView() const { return m_compareView; }

signals:
    void previewEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> load();
    QWidget* buildInput();
    QWidget* buildPreviewPage();
    void buildPreview();
    void showError(const QString& error);
    void close(bool rewritten);
    void placeSwitch(double position);

    AppDatabase& m_database;
    QString m_recipeId;
    std::function<void(bool)> m_closer;
    std::optional<Recipe> m_recipe;
    QList<Ingredient> m_ingredients;
    QList<Step> m_steps;
    bool m_loading = true;
    bool m_saving = false;
    bool m_reading = false;
    bool m_compare = false;
    bool m_closed = false;
    std::optional<Json> m_enhanced;
    LineDiffResult m_ingredientDiff;
    LineDiffResult m_stepDiff;
    int m_diffsMade = 0;

    QToolButton* m_back = nullptr;
    QStackedWidget* m_views = nullptr;
    QWidget* m_loadingView = nullptr;
    QWidget* m_notFoundView = nullptr;
    QWidget* m_inputView = nullptr;
    QWidget* m_previewView = nullptr;
    QPlainTextEdit* m_paste = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_previewButton = nullptr;
    QPushButton* m_goBack = nullptr;
    QWidget* m_errorRow = nullptr;
    QLabel* m_error = nullptr;
    QVBoxLayout* m_previewColumn = nullptr;
    QWidget* m_previewBody = nullptr;
    QWidget* m_switch = nullptr;
    QWidget* m_switchThumb = nullptr;
    QPushButton* m_resultButton = nullptr;
    QPushButton* m_compareButton = nullptr;
    QVariantAnimation* m_switchMotion = nullptr;
    QStackedWidget* m_previewPages = nullptr;
    EnhanceResultView* m_resultView = nullptr;
    EnhanceCompareView* m_compareView = nullptr;
    QList<QLabel*> m_chips;
    QLabel* m_warning = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_discard = nullptr;
};

// Pushes the enhance page for the recipe on the nearest navigator; `rewritten` runs when it
// closes after a rewrite. False when there is no navigator.
bool openRecipeEnhance(QWidget* context, AppContext& app, const QString& recipeId, std::function<void()> rewritten);

} // namespace quillmere
