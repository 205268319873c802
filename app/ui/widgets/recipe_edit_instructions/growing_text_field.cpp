#include "ui/widgets/recipe_edit_instructions/growing_text_field.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlockFormat>
#include <QTextCursor>

#include <cmath>

namespace quillmere {

GrowingTextField::GrowingTextField(int minLines, double lineHeight, QWidget* parent)
    : QTextEdit(parent)
    , m_minLines(minLines)
    , m_lineHeight(lineHeight)
{
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: none; padding: 0px; }"));
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(2);
    applyLineHeight();
    // The layout tells when the height changed; a letter that wraps nothing new costs nothing.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        &GrowingTextField::fitHeight);
    fitHeight();
}

void GrowingTextField::setText(const QString& text)
{
    setPlainText(text);
    applyLineHeight();
    fitHeight();
}

void GrowingTextField::applyLineHeight()
{
    if (m_lineHeight == 1.0)
        return;
    // A new block takes the format of the one it was split from, so Return and typed or pasted
    // line breaks keep the height; only a replaced text needs it again. Not an undo step.
    QTextBlockFormat format;
    format.setLineHeight(m_lineHeight * 100, QTextBlockFormat::ProportionalHeight);
    const bool undo = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(format);
    document()->setUndoRedoEnabled(undo);
}

void GrowingTextField::insertFromMimeData(const QMimeData* source)
{
    // Through the cursor, so the pasted lines split the current block and keep its format.
    if (source && source->hasText())
        textCursor().insertText(source->text());
}

void GrowingTextField::keyPressEvent(QKeyEvent* event)
{
    // The edit takes Return in an empty formatted line as leaving that format (a list's end)
    // and adds no line; the line height is no such format, so the split is ours.
    if (m_lineHeight != 1.0 && !isReadOnly() && event->matches(QKeySequence::InsertParagraphSeparator)) {
        QTextCursor cursor = textCursor();
        cursor.insertBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

int GrowingTextField::textHeight() const
{
    const int line = int(std::ceil(fontMetrics().lineSpacing() * m_lineHeight));
    const int margins = contentsMargins().top() + contentsMargins().bottom();
    const int text = int(std::ceil(document()->documentLayout()->documentSize().height()));
    return std::max(text, m_minLines * line + 2 * int(document()->documentMargin())) + margins;
}

void GrowingTextField::fitHeight()
{
    const int height = textHeight();
    if (height == m_fittedHeight)
        return;
    m_fittedHeight = height;
    setFixedHeight(height);
    updateGeometry();
}

QSize GrowingTextField::sizeHint() const
{
    return {QTextEdit::sizeHint().width(), textHeight()};
}

QSize GrowingTextField::minimumSizeHint() const
{
    return {40, textHeight()};
}

void GrowingTextField::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    fitHeight();
}

} // namespace quillmere

#include "moc_growing_text_field.cpp"
