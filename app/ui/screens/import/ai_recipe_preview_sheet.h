#pragma once

#include "utils/json.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace quillmere {

class AiRecipePreviewCard;
class ProgressRing;

// The recipes an assistant answer holds, before anything is written: a header with their
// count, one card per recipe in answer order and the import button, with the import's error
// above it. The screen drives it (importing, error) and hears its button. Content of the
// preview's adaptive sheet, owned by it; GUI thread.
class AiRecipePreviewSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AiRecipePreviewSheet)

public:
    // fillsDialog: shown in the dialog form, which it fills to its height cap.
    AiRecipePreviewSheet(const QList<Json>& recipes, bool fillsDialog, QWidget* parent = nullptr);

    // "1 Recipe Found", "12 Recipes Found".
    static QString headerText(qsizetype count);
    // "Import to Cookbook" below 2, else "Import 12 Recipes".
    static QString buttonText(qsizetype count);

    void setImporting(bool importing);
    void setError(const std::optional<QString>& error);

    qsizetype count() const { return m_cards.size(); }
    AiRecipePreviewCard* card(qsizetype index) const { return m_cards.at(index); }
    QLabel* header() const { return m_header; }
    QPushButton* importButton() const { return m_button; }
    ProgressRing* spinner() const { return m_spinner; }
    // The import's error above the button; hidden while there is none.
    QLabel* errorLabel() const { return m_error; }
    QScrollArea* list() const { return m_list; }

    QSize sizeHint() const override;

signals:
    void importRequested();

private:
    qsizetype m_count = 0;
    bool m_fillsDialog = false;
    QLabel* m_header = nullptr;
    QScrollArea* m_list = nullptr;
    QList<AiRecipePreviewCard*> m_cards;
    QLabel* m_error = nullptr;
    QPushButton* m_button = nullptr;
    ProgressRing* m_spinner = nullptr;
};

} // namespace quillmere
