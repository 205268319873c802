#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace quillmere {

// The top card of the assistant import: what to do with the prompt, the button that copies it
// and the toggle that shows it whole. The screen holds the copied and shown flags and hands
// them in. Owned by the screen's column; GUI thread.
class AiPromptCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AiPromptCard)

public:
    AiPromptCard(const QString& heading, const QString& prompt, QWidget* parent = nullptr);

    void setCopied(bool copied);
    void setPromptShown(bool shown);

    QPushButton* copyButton() const { return m_copy; }
    QPushButton* promptToggle() const { return m_toggle; }
    // The whole prompt, selectable; hidden unless shown.
    QLabel* promptText() const { return m_prompt; }

signals:
    void copyRequested();
    void promptToggled();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_copy = nullptr;
    QPushButton* m_toggle = nullptr;
    QLabel* m_prompt = nullptr;
};

} // namespace quillmere
