#pragma once

#include <QPlainTextEdit>

namespace quillmere {

// A borderless plain-text field that is always as tall as its text (at least minLines lines),
// so that the page around it scrolls instead of the field. The step cards and the text mode's
// box use it. The plain-text layout draws every line at the font's own spacing (it ignores a
// block's line height, and a block format on the empty last line would make Return reset that
// format instead of adding a line), so lineHeight only sizes the empty field's minLines.
// Owned by its parent; GUI thread.
class GrowingTextField final : public QPlainTextEdit {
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

private:
    void fitHeight();
    int textHeight() const;

    int m_minLines = 1;
    double m_lineHeight = 1.0;
    int m_fittedHeight = 0;
};

} // namespace quillmere
