#pragma once

#include "router/app_router.h"
#include "ui/screens/settings/settings_entry_table.h"
#include "ui/screens/settings/settings_flows.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <map>
#include <optional>

class QStackedWidget;

namespace quillmere {

class AppContext;
class LocalizationScope;
class PageFactory;
class SettingsTouchLayout;
class SettingsTwoPane;
struct AppSettings;
struct PreferenceWriteResult;

// The page of "/settings": every preference on one page. One entry table builds two layouts,
// chosen by the window's width: a touch list below 900 px and from there a two-pane page whose
// right pane has a navigator of its own. Each layout's rows are built once (when the layout is
// first shown, and again after a language change); the search query only shows or hides them.
// The six controls change their setting in place through a picker; every other entry opens a
// settings page or starts a flow, and is drawn disabled while that page or flow is not part of
// the app. Holds only the query and the selected section, in memory. Owned by the router view;
// UI thread.
class SettingsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsScreen)

public:
    static constexpr auto kAccountKey = "__account";

    SettingsScreen(AppContext& context, const PageFactory& pages, SettingsFlows flows, QWidget* parent = nullptr);
    ~SettingsScreen() override;

    bool isWide() const;
    QString query() const { return m_query; }
    // What typing into either search field does.
    void setSearchText(const QString& text);
    std::optional<QString> selectedKey() const { return m_selectedKey; }
    QString effectiveKey() const;

    // Null until that layout was first shown.
    SettingsTouchLayout* touchLayout() const { return m_touch; }
    SettingsTwoPane* twoPane() const { return m_twoPane; }
    // The row of an entry in the layout on screen, or null.
    QWidget* row(SettingsEntryId id) const;
    bool entryAvailable(SettingsEntryId id) const;

    // A section row or the account row: closes the pages opened in the pane (asking first when
    // one holds the window's question) and shows that content.
    void selectDesktopSection(const QString& key);
    // Opens a settings page: in the pane, else in a dialog no larger than maxSize, else as a page.
    void openSettingsPanel(PageBuilder page, QSize maxSize);
    // What choosing an entry's row does.
    void activate(SettingsEntryId id);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void chooseLayout();
    void buildTouch();
    void buildWide();
    void leaveWide();
    void rebuildForLanguage();
    void applyQuery();
    void showSettings(const AppSettings& settings);
    void showAuth();
    std::map<SettingsEntryId, QWidget*> makeRows(bool wide);
    QWidget* makeRow(const SettingsEntry& entry, bool wide);
    PageBuilder routePage(Route route) const;
    void pushOnApp(const QString& location);
    void pushPageOnApp(PageBuilder page);
    void openPicker(SettingsEntryId id);
    // A write that was not kept leaves the setting as it was and says so.
    bool report(const PreferenceWriteResult& written);
    QCoro::Task<> selectAfterAsking(QString key, bool emptyQuery);

    AppContext& m_context;
    const PageFactory& m_pages;
    SettingsFlows m_flows;
    QString m_searchText;
    QString m_query;
    std::optional<QString> m_selectedKey;
    QStackedWidget* m_stack = nullptr;
    SettingsTouchLayout* m_touch = nullptr;
    SettingsTwoPane* m_twoPane = nullptr;
    std::map<SettingsEntryId, QWidget*> m_touchRows;
    std::map<SettingsEntryId, QWidget*> m_wideRows;
    QPointer<LocalizationScope> m_scope;
    bool m_asking = false;
};

} // namespace quillmere
