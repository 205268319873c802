#pragma once

#include <QWidget>

#include <exception>

class QLabel;
class QStackedWidget;

namespace quillmere {

class AppContext;
class DesktopHome;
class EmptyCookbookState;
class MobileHome;

// The page of "/": waits for the selected cookbook, then shows the desktop home from 900 of
// window width and the mobile home below, choosing again on every resize while both keep
// their data. A failed read shows the error on the page; the shell around it stays usable.
// Once per run, after the first frame with a value, it checks whether the starter recipes
// are still to be offered. Owned by the router view; UI thread.
class HomeScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeScreen)

public:
    enum class Shown { Loading, Error, Empty, Recipes };

    explicit HomeScreen(AppContext& context, QWidget* parent = nullptr);

    Shown shown() const;
    bool isDesktop() const;
    QLabel* errorLabel() const { return m_error; }
    DesktopHome* desktopHome() const { return m_desktop; }
    MobileHome* mobileHome() const { return m_mobile; }
    EmptyCookbookState* emptyState() const;

    // Whether this run checked the starter-recipe offer already (whichever page did it).
    static bool onboardingCheckScheduled();
    // For tests that start a fresh run in one process.
    static void resetOnboardingCheckForTests();

signals:
    // The starter recipes have not been offered yet; the book introduction opens over home.
    void starterOfferOpen();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void chooseLayout();
    void scheduleOnboardingCheck();

    AppContext& m_context;
    QStackedWidget* m_body = nullptr;
    QLabel* m_loading = nullptr;
    QLabel* m_error = nullptr;
    std::exception_ptr m_loggedError; // the cookbook's read error once logged
    DesktopHome* m_desktop = nullptr;
    MobileHome* m_mobile = nullptr;
    bool m_hasValue = false;
};

} // namespace quillmere
