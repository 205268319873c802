#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace quillmere {

class AppContext;
class CentredScrollColumn;
class EmptyState;
class FlowLayout;
class PantryNameRow;
class ToolbarIconButton;

// The pantry page ("My Pantry"): the names the user always has at hand, which the shopping-list
// wizard starts unticked. A field adds a name, chips add the common staples still missing, a
// search narrows a long list, and each name can be removed; Clear All (behind its question)
// empties it. Every change goes through PantryService and the page then reads the names again.
// Opened by the settings screen, in its pane or as a page of its own; UI thread.
class PantryScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PantryScreen)

public:
    static constexpr double kMaxContentWidth = 760;
    static constexpr int kShownStaples = 20;
    // "Add all staples" shows only while more than this many are missing.
    static constexpr int kAddAllAbove = 3;
    // The search field shows only for more names than this.
    static constexpr int kSearchAbove = 10;

    explicit PantryScreen(AppContext& context, QWidget* parent = nullptr);

    // The common staples in their order.
    static const QStringList& commonStaples();
    // The staples not among the names (exact comparison), in their order.
    static QStringList missingStaples(const QStringList& names);

    const QStringList& names() const { return m_names; }
    QStringList shownNames() const;
    QLineEdit* addField() const { return m_addField; }
    QLineEdit* searchField() const { return m_search; }
    QLabel* countLabel() const { return m_count; }
    ToolbarIconButton* menuButton() const { return m_menu; }
    QPushButton* addAllButton() const { return m_addAll; }
    const QList<QPushButton*>& stapleChips() const { return m_chips; }
    const QList<PantryNameRow*>& rows() const { return m_rows; }
    EmptyState* emptyState() const { return m_empty; }

    void addName(const QString& text);
    void removeName(const QString& name);
    void addAllStaples();
    void openMenu();
    // Asks first; only "Clear" empties the pantry.
    void clearAfterAsking();
    void reload();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showNames();
    void showStaples();
    void showRows();
    // A preference that could not be written says so; the page shows what the service holds.
    void report(bool stored, const QString& error);

    AppContext& m_context;
    CentredScrollColumn* m_scroll = nullptr;
    ToolbarIconButton* m_menu = nullptr;
    QLineEdit* m_addField = nullptr;
    QWidget* m_staples = nullptr;
    FlowLayout* m_chipFlow = nullptr;
    QPushButton* m_addAll = nullptr;
    QList<QPushButton*> m_chips;
    QWidget* m_listSection = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_count = nullptr;
    QVBoxLayout* m_rowsColumn = nullptr;
    QList<PantryNameRow*> m_rows;
    EmptyState* m_empty = nullptr;
    QStringList m_names;
};

} // namespace quillmere
