#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace quillmere {

// One step page of cooking mode: "Step n / count" (with the scale factor when it is not 1), the
// step's ingredients as chips in a box that scrolls when it passes 35% of the window's height,
// and the instruction in large type, centred, scrolling when long. Text sizes follow the recipe
// font scale. Owned by the cooking screen's pager; GUI thread.
class CookingStepView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookingStepView)

public:
    struct Content {
        QString stepLine;
        // The chip labels, already scaled.
        QStringList chips;
        // The instruction as shown, already scaled.
        QString instruction;
    };

    CookingStepView(Content content, double fontScale, QWidget* parent = nullptr);

    void setFontScale(double fontScale);

    const Content& content() const { return m_content; }
    QList<QLabel*> chipLabels() const { return m_chips; }
    QLabel* instructionLabel() const { return m_instruction; }
    QScrollArea* chipBox() const { return m_chipBox; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyFonts();

    Content m_content;
    double m_fontScale = 1.0;
    QLabel* m_stepLine = nullptr;
    QScrollArea* m_chipBox = nullptr;
    QList<QLabel*> m_chips;
    QLabel* m_instruction = nullptr;
};

} // namespace quillmere
