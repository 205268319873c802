#pragma once

#include "services/craving/craving_options.h"
#include "services/craving/craving_result.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QRandomGenerator>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace quillmere {

class AppContext;
class AppLocalizations;
class AppRouter;
class CookingStepPager;
class CravingCategoryChip;
class CravingFilterChip;
class CravingMoodTile;
class CravingResultList;
class CravingSourceCard;
class CravingStepBar;
class EmptyState;
class FlowLayout;
class ToolbarIconButton;

// The craving wizard, a full-window page: moods, then categories, then where to look, then
// suggestions in pages of ten. Only goToStep changes the step; choices survive moving between
// steps, and only a step's skip link clears them. A failed library search says so and offers
// to search again. Owned by the router's page stack; GUI thread.
class CravingScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CravingScreen)

public:
    static constexpr int kStepMs = 200;
    static constexpr int kPageSize = 10;
    static constexpr int kMaxWidth = 640;

    enum class Results { Loading, Empty, Failed, Shown };

    // The generator shuffles the suggestions: unseeded in the app, seeded by tests.
    CravingScreen(AppContext& context, QRandomGenerator random, QWidget* parent = nullptr);
    ~CravingScreen() override;

    // What the close button does; the page that opened the wizard says.
    void setCloser(std::function<void()> closer) { m_closer = std::move(closer); }

    void goToStep(int step);
    int currentStep() const { return m_step; }
    const QList<CravingMood>& chosenMoods() const { return m_moods; }
    const QStringList& chosenCategoryIds() const { return m_categoryIds; }
    std::optional<CravingSource> chosenSource() const { return m_source; }

    const QList<CravingResult>& allResults() const { return m_allResults; }
    const QList<CravingResult>& shownPage() const { return m_shownPage; }
    int pageCursor() const { return m_cursor; }
    Results results() const;
    std::optional<QString> expandedResultId() const { return m_expandedId; }
    // Stores a search's answer and shows its first page, as the end of a search does.
    void showResults(QList<CravingResult> results);
    void reshuffle();
    void toggleResult(const QString& id);

    static QString moodLabel(const AppLocalizations& l10n, CravingMood mood);
    // The label of an option's label key; the key itself when it is none of the options'.
    static QString categoryLabel(const AppLocalizations& l10n, const QString& labelKey);
    static std::pair<QString, QString> sourceLabels(const AppLocalizations& l10n, CravingSource source);
    // The results header's name of a chosen id: a built-in course, a built-in category, or the id.
    static QString chosenCategoryName(const QString& id);

    QLabel* titleLabel() const { return m_title; }
    ToolbarIconButton* leadingButton() const { return m_leading; }
    QProgressBar* progressBar() const { return m_progress; }
    CookingStepPager* pager() const { return m_pager; }
    CravingStepBar* stepBar(int step) const { return m_bars.value(step); }
    CravingMoodTile* moodTile(CravingMood mood) const;
    const QList<CravingCategoryChip*>& categoryChips() const { return m_chips; }
    CravingSourceCard* sourceCard(CravingSource source) const;
    QLabel* moodStatus() const { return m_moodStatus; }
    QLabel* categoryStatus() const { return m_categoryStatus; }
    CravingResultList* resultList() const { return m_list; }
    QPushButton* reshuffleButton() const { return m_reshuffle; }
    QLabel* countLabel() const { return m_count; }
    const QList<CravingFilterChip*>& filterChips() const { return m_filterChips; }
    EmptyState* emptyState() const { return m_empty; }
    EmptyState* errorState() const { return m_error; }

signals:
    // A search ended, with results, none or an error.
    void searchEnded();

protected:
    bool event(QEvent* event) override;

private:
    QWidget* buildHeader();
    void colourProgress();
    QWidget* buildMoodPage();
    QWidget* buildCategoryPage();
    QWidget* buildSourcePage();
    QWidget* buildResultsPage();
    void refreshFrame();
    void refreshMoods();
    void rebuildCategoryChips();
    void refreshCategories();
    void refreshSources();
    void refreshResults();
    void rebuildFilterChips();
    void setStatus(QLabel* label, const QString& text, bool counted);
    void toggleMood(CravingMood mood);
    void toggleCategory(const QString& id);
    void chooseSource(CravingSource source);
    void fetchResults();
    static QCoro::Task<> runSearch(QPointer<CravingScreen> self, quint64 generation, AppContext& context,
        QList<CravingMood> moods, QSet<QString> categoryIds, CravingSource source, quint32 seed);
    void finishSearch(quint64 generation, std::optional<QList<CravingResult>> results);
    void takeNextPage();
    void triggerStaggerIn();
    void navigateToRecipe(const CravingResult& result);
    void close();

    AppContext& m_context;
    QRandomGenerator m_random;
    std::function<void()> m_closer;
    int m_step = 0;
    QList<CravingMood> m_moods;
    QStringList m_categoryIds;
    std::optional<CravingSource> m_source;
    QList<CravingResult> m_allResults;
    QList<CravingResult> m_shownPage;
    int m_cursor = 0;
    bool m_loading = false;
    bool m_failed = false;
    std::optional<QString> m_expandedId;
    quint64 m_generation = 0; // an answer to an earlier search is dropped

    QLabel* m_title = nullptr;
    ToolbarIconButton* m_leading = nullptr;
    std::optional<bool> m_leadingCloses;
    QProgressBar* m_progress = nullptr;
    CookingStepPager* m_pager = nullptr;
    QList<CravingStepBar*> m_bars;
    QList<CravingMoodTile*> m_tiles;
    QList<CravingCategoryChip*> m_chips;
    FlowLayout* m_chipFlow = nullptr;
    QList<CravingSourceCard*> m_sourceCards;
    QLabel* m_moodStatus = nullptr;
    QLabel* m_categoryStatus = nullptr;
    QStackedWidget* m_resultViews = nullptr;
    QWidget* m_loadingView = nullptr;
    QWidget* m_shownView = nullptr;
    EmptyState* m_empty = nullptr;
    EmptyState* m_error = nullptr;
    CravingResultList* m_list = nullptr;
    QPushButton* m_reshuffle = nullptr;
    QLabel* m_count = nullptr;
    QWidget* m_filterRow = nullptr;
    QList<CravingFilterChip*> m_filterChips;
};

// Pushes the wizard over the window's pages; its close button takes it off again.
void showCravingScreen(AppContext& context, AppRouter& router);

} // namespace quillmere
