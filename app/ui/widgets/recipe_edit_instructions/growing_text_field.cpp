#include "ui/widgets/recipe_edit_instructions/growing_text_field.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>

#include <cmath>

namespace quillmere {

GrowingTextField::GrowingTextField(int minLines, double lineHeight, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_minLines(minLines)
    , m_lineHeight(lineHeight)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; padding: 0px; }"));
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(2);
    // The layout tells when the number of lines changed; a letter that wraps nothing new costs
    // no walk over the blocks.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        &GrowingTextField::fitHeight);
    fitHeight();
}

void GrowingTextField::setText(const QString& text)
{
    setPlainText(text);
    fitHeight();
}

int GrowingTextField::textHeight() const
{
    const int line = int(std::ceil(fontMetrics().lineSpacing() * m_lineHeight));
    // The layout lays out a block when its rectangle is first asked for.
    const QAbstractTextDocumentLayout* layout = document()->documentLayout();
    double height = 0;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
        height += layout->blockBoundingRect(block).height();
    const int margins = int(document()->documentMargin()) + contentsMargins().top() + contentsMargins().bottom();
    return std::max<int>(int(std::ceil(height)) + margins, m_minLines * line + margins + int(document()->documentMargin()));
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
    return {QPlainTextEdit::sizeHint().width(), textHeight()};
}

QSize GrowingTextField::minimumSizeHint() const
{
    return {40, textHeight()};
}

void GrowingTextField::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    fitHeight();
}

} // namespace quillmere
