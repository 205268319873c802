#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;
class QTimer;
class QVariantAnimation;

namespace quillmere {

class AppContext;
class BookPager;
class ParchmentSurface;
class ProgressRing;
struct StarterSeedResult;

// The one-time welcome that offers the starter recipes: an old recipe book on parchment whose
// pages turn by themselves every 4 s, over a choice to add the starter recipes or to start
// empty. Either choice closes it; the offer is recorded as answered only when that choice
// took effect. Pushed over home outside the shell (under the title bar) by `open`; the router
// view owns it; UI thread.
class BookIntroScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookIntroScreen)

public:
    static constexpr int kAutoAdvanceMs = 4000;
    static constexpr int kFadeInMs = 800;

    BookIntroScreen(AppContext& context, std::function<void()> close, QWidget* parent = nullptr);

    // Pushes the book over the page of `from`'s window; does nothing without a router.
    static void open(QWidget* from, AppContext& context);

    BookPager* pager() const { return m_pager; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* blankButton() const { return m_blank; }
    const QTimer* autoAdvanceTimer() const { return m_timer; }
    int currentIndex() const { return m_index; }
    bool isAdding() const { return m_adding; }

    // The timer's tick: the next entry, reached by animating to its absolute position.
    void nextPage();
    void addStarterRecipes();
    void startEmpty();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static QCoro::Task<> seed(QPointer<BookIntroScreen> self, AppContext& context);
    void pageChanged(int position);
    void restartTimer();
    void finishAdding(const StarterSeedResult& result);
    void closeWithToast(bool success, const QString& message);

    AppContext& m_context;
    std::function<void()> m_close;
    ParchmentSurface* m_book = nullptr;
    QGraphicsOpacityEffect* m_fade = nullptr;
    QVariantAnimation* m_fadeIn = nullptr;
    QLabel* m_header = nullptr;
    BookPager* m_pager = nullptr;
    QPushButton* m_add = nullptr;
    ProgressRing* m_ring = nullptr;
    QPushButton* m_blank = nullptr;
    QTimer* m_timer = nullptr;
    int m_index = 0;
    bool m_adding = false;
    bool m_closed = false;
};

} // namespace quillmere
