#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace quillmere {

class IconView;

// The counts above the preview's list: how many recipes were found and selected, the duplicates
// once checked ("checking duplicates..." until then), and the select-all button. Owned by the
// preview; GUI thread.
class ImportSummaryBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportSummaryBar)

public:
    struct Texts {
        QString selectAll = QStringLiteral("Select all");
        QString deselectAll = QStringLiteral("Deselect all");
    };

    explicit ImportSummaryBar(const Texts& texts, QWidget* parent = nullptr);

    void show(qsizetype total, qsizetype selected, qsizetype duplicates, bool checked, bool allSelected);

    QString foundText() const;
    // The second line as read: "2 selected · 1 duplicate" or "2 selected · checking duplicates...".
    QString selectedText() const;
    QPushButton* toggleButton() const { return m_toggle; }
    bool showsSpinner() const;

signals:
    // The toggle asks for every flag to become this value.
    void toggleAllRequested(bool value);

private:
    Texts m_texts;
    bool m_allSelected = true;
    QLabel* m_found = nullptr;
    QLabel* m_selected = nullptr;
    QWidget* m_duplicates = nullptr;
    QLabel* m_duplicateText = nullptr;
    QWidget* m_checking = nullptr;
    QLabel* m_checkingText = nullptr;
    QPushButton* m_toggle = nullptr;
};

} // namespace quillmere
