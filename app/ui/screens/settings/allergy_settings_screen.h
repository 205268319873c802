#pragma once

#include "data/allergen.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QPushButton;
class QStackedWidget;
class QTabBar;

namespace quillmere {

class AccentFab;
class AppContext;
class DisabledWarningsTab;
class MyAllergiesTab;
class NavigationGuard;
class ToolbarIconButton;

// The page of "allergy-settings": the allergens to be warned about, chosen on a working copy of
// the settings taken when the page opens and stored only on save, and the recipes whose warning
// was switched off. Once anything was changed, every way out (back, Escape, the shell's places,
// closing the window) asks first through the window's navigation guard. Owned by the router
// view; UI thread.
class AllergySettingsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AllergySettingsScreen)

public:
    enum Tab { MyAllergies = 0, Disabled = 1 };

    explicit AllergySettingsScreen(AppContext& context, QWidget* parent = nullptr);
    ~AllergySettingsScreen() override;

    const QList<Allergen>& selection() const { return m_selection; }
    bool hasChanges() const { return m_hasChanges; }

    // Removes the allergen if chosen, else adds it at the end.
    void toggleAllergen(Allergen allergen);
    // Every allergen in enum order.
    void selectAll();
    void clearAll();
    // Stores the working choice in its order, then leaves the page; a failed write stays here.
    void saveAndPop();
    // The question every way out asks while there are changes: true lets the user leave (after
    // saving, when that was the answer).
    QCoro::Task<bool> confirmLeaving();

    QTabBar* tabBar() const { return m_tabBar; }
    QPushButton* saveButton() const { return m_save; }
    ToolbarIconButton* menuButton() const { return m_menu; }
    AccentFab* saveFab() const { return m_fab; }
    MyAllergiesTab* myAllergiesTab() const { return m_myAllergies; }
    DisabledWarningsTab* disabledTab() const { return m_disabled; }
    // The number on the Disabled tab's badge; 0 while the badge is hidden.
    int disabledBadge() const { return m_badge; }
    void openMenu();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void markChanged();
    void showSelection();
    void updateActions();
    void updateBadge(int count);
    void updateIcons();
    void placeFab();
    bool store();
    void leave();
    void pop();

    AppContext& m_context;
    QList<Allergen> m_selection;
    bool m_hasChanges = false;
    int m_badge = 0;
    QTabBar* m_tabBar = nullptr;
    QStackedWidget* m_tabs = nullptr;
    QPushButton* m_save = nullptr;
    ToolbarIconButton* m_menu = nullptr;
    AccentFab* m_fab = nullptr;
    MyAllergiesTab* m_myAllergies = nullptr;
    DisabledWarningsTab* m_disabled = nullptr;
    QPointer<QWidget> m_watchedWindow;
    QPointer<NavigationGuard> m_guard;
    quint64 m_guardToken = 0;
};

} // namespace quillmere
