#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace quillmere {

class ToolbarIconButton;

// The step editor's title row: "Instructions", the button between the list and the text mode
// and the count of steps and sections; in selection mode instead a tinted bar with a close
// button, the number selected and "Select all" while not every row is chosen. It shows what it
// is told and reports the buttons. Owned by the instructions editor; GUI thread.
class InstructionsHeader final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstructionsHeader)

public:
    explicit InstructionsHeader(QWidget* parent = nullptr);

    void showTitle(bool textMode, qsizetype steps, qsizetype sections);
    void showSelection(qsizetype selected, qsizetype total);
    // Only the count, for the text mode's keystrokes.
    void showCount(qsizetype steps, qsizetype sections);

    bool showsSelection() const { return m_selection; }
    QLabel* countLabel() const { return m_count; }
    QPushButton* modeButton() const { return m_mode; }
    QLabel* selectedLabel() const { return m_selected; }
    QPushButton* selectAllButton() const { return m_selectAll; }
    ToolbarIconButton* closeButton() const { return m_close; }

signals:
    void modeToggled();
    void selectionClosed();
    void selectAllChosen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyInks();

    bool m_selection = false;
    bool m_textMode = false;
    qsizetype m_steps = -1;
    qsizetype m_sections = -1;
    QWidget* m_titleRow = nullptr;
    QWidget* m_selectionRow = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_mode = nullptr;
    QLabel* m_count = nullptr;
    ToolbarIconButton* m_close = nullptr;
    QLabel* m_selected = nullptr;
    QPushButton* m_selectAll = nullptr;
};

} // namespace quillmere
