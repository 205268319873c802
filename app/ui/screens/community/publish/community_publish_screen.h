#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace quillmere {

class AppContext;
class CommunityTagPicker;
class CookbookSelectTile;
class PageHeader;
class PublishRun;
class PublishProgressView;
class PublishStepIndicator;
class ToggleSwitch;

// The wizard that puts a cookbook, or one recipe, into the community, or replaces the recipes of
// an earlier publication: step 1 picks a cookbook of 5 recipes or more, step 2 sets title,
// description, tags and whether pictures go along, step 3 follows the shared progress of the run
// (PublishRun). A single recipe starts on step 2 and has no step 1. Signed out, every step shows
// the sign-in prompt instead, and the step comes back once someone signs in. Leaving is always
// allowed: the run goes on, its progress stays in the application context for the other
// screens, and the run touches this screen (its state, its toasts) only while it exists.
// Opened at "/community/publish" (the query keys "recipe", "republish" and "cookbook") or pushed
// as a full page for one recipe. Owned by the router view; UI thread.
class CommunityPublishScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityPublishScreen)

public:
    struct Inputs {
        std::optional<QString> recipeId;
        std::optional<QString> republishId;
        std::optional<QString> cookbookId;
    };
    using RetryWait = std::function<QCoro::Task<>(int ms)>;

    static constexpr int kDescriptionLimit = 2000;
    static constexpr const char* kUnderReviewWarning =
        "Your cookbook is under review \u2014 it will be visible after approval.";

    CommunityPublishScreen(AppContext& context, Inputs inputs, QWidget* parent = nullptr);
    ~CommunityPublishScreen() override;

    // How the screen leaves (Done, a recipe that is gone); unset, the router goes back.
    // A screen given one also shows a close button in its header.
    void setCloser(std::function<void()> closer);
    // The wait between two tries of an upload; unset, a real timer.
    void setRetryWait(RetryWait wait) { m_retryWait = std::move(wait); }

    int step() const { return m_step; }
    bool isOpened() const { return m_opened; }
    bool isSingleRecipeMode() const { return m_inputs.recipeId.has_value(); }
    bool isPublishing() const { return m_publishing; }
    bool isCancelled() const { return *m_cancelled; }
    bool includeImages() const { return m_includeImages; }
    const QStringList& publicationTags() const { return m_tags; }
    qint64 recipeCount() const { return m_recipeCount; }
    const std::optional<Cookbook>& selectedCookbook() const { return m_cookbook; }
    // The numbers the step indicator shows: (current, total).
    std::pair<int, int> indicatorSteps() const;
    QString headerTitle() const;
    bool showsBackArrow() const;
    bool showsSignInPrompt() const;

    QLineEdit* titleField() const { return m_title; }
    QPlainTextEdit* descriptionField() const { return m_description; }
    QLabel* descriptionCounter() const { return m_counter; }
    CommunityTagPicker* tagPicker() const { return m_tagPicker; }
    ToggleSwitch* imagesSwitch() const { return m_imagesSwitch; }
    QPushButton* publishButton() const { return m_publish; }
    QWidget* closeButton() const;
    PublishStepIndicator* stepIndicator() const { return m_indicator; }
    PublishProgressView* progressView() const { return m_progressView; }
    QLabel* uploadWarning() const { return m_uploadWarning; }
    QList<CookbookSelectTile*> cookbookTiles() const;
    QStringList summaryTexts() const;

    // What the wizard's controls do.
    QCoro::Task<void> selectCookbook(Cookbook cookbook);
    void startPublish();
    void cancelUpload();
    void tryAgain();
    void goBack();

signals:
    void changed();
    // The opening loads are done (the recipe or the preselected cookbook read).
    void opened();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QCoro::Task<void> open(QPointer<CommunityPublishScreen> self);
    static QCoro::Task<void> drive(std::shared_ptr<PublishRun> run);
    QWidget* buildSignInPage();
    QWidget* buildConfigurePage();
    void rebuildCookbookPage();
    void refresh();
    void refreshHeader();
    void refreshSummary();
    void fitDescriptionHeight();
    void refreshWarning();
    void applyInk();
    void setStep(int step);
    void leave();

    AppContext& m_context;
    Inputs m_inputs;
    int m_step = 1;
    bool m_opened = false;
    std::optional<Cookbook> m_cookbook;
    std::optional<Recipe> m_recipe;
    qint64 m_recipeCount = 0;
    QStringList m_tags;
    quint64 m_tagsGeneration = 0;
    bool m_includeImages = true;
    bool m_publishing = false;
    // Shared with the run, which reads it after this screen is gone.
    std::shared_ptr<bool> m_cancelled = std::make_shared<bool>(false);
    std::function<void()> m_closer;
    RetryWait m_retryWait;

    QVBoxLayout* m_page = nullptr;
    PageHeader* m_header = nullptr;
    PublishStepIndicator* m_indicator = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_signInPage = nullptr;
    QWidget* m_cookbookPage = nullptr;
    QWidget* m_configurePage = nullptr;
    PublishProgressView* m_progressView = nullptr;
    QLabel* m_uploadWarning = nullptr;
    QLineEdit* m_title = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QLabel* m_counter = nullptr;
    CommunityTagPicker* m_tagPicker = nullptr;
    ToggleSwitch* m_imagesSwitch = nullptr;
    QWidget* m_summary = nullptr;
    QPushButton* m_publish = nullptr;
};

} // namespace quillmere
