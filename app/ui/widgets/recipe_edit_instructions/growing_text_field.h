#pragma once

#include <QTextEdit>

namespace quillmere {

// A borderless plain-text field that is always as tall as its text (at least minLines lines),
// so that the page around it scrolls instead of the field. The step cards and the text mode's
// box use it. Lines stand lineHeight times the font's spacing apart: a rich-text edit, because
// the plain-text layout ignores a block's line height. Only plain text goes in, pasted or
// dropped text included.
// Owned by its parent; GUI thread.
class GrowingTextField final : public QTextEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GrowingTextField)

public:
    explicit GrowingTextField(int minLines = 1, double lineHeight = 1.0, QWidget* parent = nullptr);

    void setText(const QString& text);
    void setHint(const QString& hint) { setPlaceholderText(hint); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitHeight();
    int textHeight() const;
    void applyLineHeight();

    int m_minLines = 1;
    double m_lineHeight = 1.0;
    int m_fittedHeight = 0;
};

} // namespace quillmere
