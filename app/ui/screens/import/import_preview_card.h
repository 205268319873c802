#pragma once

#include "models/imported_recipe.h"
#include "services/import/duplicate_detector.h"

#include <QFrame>
#include <QStringList>

#include <optional>

class QCheckBox;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace quillmere {

class DuplicateBadge;

// The catalogue texts of the preview's cards.
struct ImportCardTexts {
    QString duplicate = QStringLiteral("Duplicate");
    QString nearExisting = QStringLiteral("Similar exists");
    QString nearInternal = QStringLiteral("Similar in batch");
    QString ingredients = QStringLiteral("Ingredients");
    QString instructions = QStringLiteral("Instructions");
};

// One imported recipe in the preview: a checkbox, the title with its rename pencil, the
// duplicate badge, counts and time, and, when expanded, a look at its contents. The screen owns
// the state and hands it in; the card reports what the user does. Owned by the screen's list;
// GUI thread.
class ImportPreviewCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportPreviewCard)

public:
    static constexpr double kLowConfidence = 0.5;
    static constexpr int kShownIngredients = 10;
    static constexpr int kShownSteps = 5;
    static constexpr int kShownTags = 5;

    ImportPreviewCard(const ImportedRecipe& record, const ImportCardTexts& texts, QWidget* parent = nullptr);

    // "45m", "1h 0m"; empty for a total of 0.
    static QString formatTime(std::optional<int> prepMinutes, std::optional<int> cookMinutes);
    // The display name of another app's key; unknown keys unchanged.
    static QString appDisplayName(const QString& key);

    void setState(bool selected, bool expanded, DuplicateStatus shownStatus);
    void setTitle(const QString& title);

    QCheckBox* checkBox() const { return m_check; }
    QToolButton* renameButton() const { return m_rename; }
    QLabel* titleLabel() const { return m_title; }
    DuplicateBadge* badge() const { return m_badge; }
    // The warning of a badly recognised text, or null.
    QLabel* lowConfidenceWarning() const { return m_warning; }
    // The texts of the meta chips, in order.
    QStringList metaTexts() const { return m_metaTexts; }
    // The expanded content, or null while collapsed.
    QWidget* expandedContent() const { return m_expanded; }
    // The lines of the expanded content, top to bottom, for tests and screen readers.
    QStringList expandedLines() const;
    bool isMarked() const { return m_status != DuplicateStatus::none; }

signals:
    void selectionSet(bool selected);
    void expansionToggled();
    void renameRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildExpanded();

    ImportedRecipe m_record;
    ImportCardTexts m_texts;
    bool m_selected = true;
    bool m_isExpanded = false;
    DuplicateStatus m_status = DuplicateStatus::none;
    QVBoxLayout* m_column = nullptr;
    QCheckBox* m_check = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_rename = nullptr;
    QToolButton* m_arrow = nullptr;
    QWidget* m_badgeSlot = nullptr;
    DuplicateBadge* m_badge = nullptr;
    QLabel* m_warning = nullptr;
    QWidget* m_expanded = nullptr;
    QStringList m_metaTexts;
};

} // namespace quillmere
