#pragma once

#include "database/custom_taxonomy_dao.h"
#include "ui/screens/settings/taxonomy_page_kind.h"

#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QListView;
class QStackedWidget;

namespace quillmere {

class AccentFab;
class AppContext;
class TaxonomyEntryDelegate;
class TaxonomyEntryModel;
class ToolbarIconButton;

// The page of "/settings/categories" and "/settings/courses" (and of the settings pane's Manage
// entries): the built-in entries, locked, then the current cookbook's own ones, which can be
// added, edited, deleted and all deleted at once ("Restore Defaults", after a confirmation).
// One class for both lists; TaxonomyPageKind holds what differs. The current cookbook is read
// at each load, add and restore. Every failed write says so in a toast and changes nothing.
// Owned by the router view or the settings pane; UI thread.
class ManageTaxonomyScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManageTaxonomyScreen)

public:
    static constexpr double kMaxContentWidth = 760;

    ManageTaxonomyScreen(AppContext& context, TaxonomyKind kind, QWidget* parent = nullptr);

    const TaxonomyPageKind& kind() const { return m_kind; }
    TaxonomyEntryModel* model() const { return m_model; }
    QListView* list() const { return m_list; }
    bool isLoading() const { return m_loading; }
    ToolbarIconButton* addButton() const { return m_add; }
    ToolbarIconButton* menuButton() const { return m_menu; }
    AccentFab* addFab() const { return m_fab; }
    // For tests: the window width the add control is chosen by.
    void setWindowWidthOverride(std::optional<double> width);

    void reload();
    void addEntry();
    void editEntry(int row);
    void deleteEntry(int row);
    void restoreDefaults();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void chooseAddControl();
    QString newEntryId() const;
    QString emojiOrDefault(const QString& typed) const;

    static QCoro::Task<void> load(QPointer<ManageTaxonomyScreen> self);
    static QCoro::Task<bool> insert(QPointer<ManageTaxonomyScreen> self, QString name, QString emoji);
    static QCoro::Task<bool> update(QPointer<ManageTaxonomyScreen> self, QString id, QString name, QString emoji);
    static QCoro::Task<void> remove(QPointer<ManageTaxonomyScreen> self, QString id, QString name);
    static QCoro::Task<void> restore(QPointer<ManageTaxonomyScreen> self);

    AppContext& m_context;
    const TaxonomyPageKind& m_kind;
    std::optional<double> m_windowWidthOverride;
    bool m_loading = true;
    bool m_started = false;

    ToolbarIconButton* m_add = nullptr;
    ToolbarIconButton* m_menu = nullptr;
    AccentFab* m_fab = nullptr;
    QStackedWidget* m_stack = nullptr;
    QListView* m_list = nullptr;
    TaxonomyEntryModel* m_model = nullptr;
    TaxonomyEntryDelegate* m_delegate = nullptr;
};

} // namespace quillmere
