/*
 * Mirrors the field's document as a plain string and a cut into blocks, patching just the changed
 * range on each edit. The document's contentsChange signal comes first and brings m_text, m_blocks
 * and m_edits up to date; the field's textChanged and cursorPositionChanged then both lead to
 * notifyOnce, which emits valueChanged if the edit count or the cursor differs from the last
 * report. When a patch can't be applied, or its length disagrees with the document, both copies
 * are built again from toPlainText.
 */
#include "ui/widgets/recipe_edit_instructions/bulk_steps_box.h"

#include "l10n/context_catalogue.h"
#include "theme/brightness.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/recipe_edit_instructions/growing_text_field.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

BulkStepsBox::BulkStepsBox(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    m_field = new GrowingTextField(kMinLines, kLineHeight, this);
    m_field->setObjectName(QStringLiteral("bulkStepsField"));
    m_field->setFont(controlFont(this, TextLook(15, 400)));
    m_field->setHint(contextCatalogue(this)->stepsBulkEditHint());
    column->addWidget(m_field);
    QPalette ink = m_field->palette();
    ink.setColor(QPalette::Text, appColors(this).ink);
    ink.setColor(QPalette::PlaceholderText, appColors(this).inkMuted);
    m_field->setPalette(ink);
    // As tall as the field: the page scrolls, the box never stretches around its text.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The copy has to match the document before the connection below is made: followChange patches
    // it with positions counted in the text as it was before the change.
    m_text = m_field->toPlainText();
    m_blocks.reset(m_text);
    connect(m_field->document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        ++m_edits;
        followChange(position, removed, added);
    });
    connect(m_field, &GrowingTextField::textChanged, this, &BulkStepsBox::notifyOnce);
    connect(m_field, &GrowingTextField::cursorPositionChanged, this, &BulkStepsBox::notifyOnce);
}

// Applies one document change to m_text and m_blocks. With "ab" and "cd" on two lines (5
// characters), an x typed at 2 comes as position 2, removed 0, added 1: nothing is cut, end is
// min(3, 6) = 3, the x goes in at 2, and the new size 6 equals length.
void BulkStepsBox::followChange(int position, int removed, int added)
{
    QTextDocument* document = m_field->document();
    keepGlyphs(position, added);
    // The document ends in a paragraph mark the plain text leaves out; a change may count it.
    const int length = document->characterCount() - 1;
    if (position < 0 || position > m_text.size()) {
        m_text = m_field->toPlainText();
        m_blocks.reset(m_text);
        return;
    }
    // Clamped for the closing paragraph mark: clearing 5 characters can come as removed 6, and
    // gone is then 5.
    const qsizetype gone = std::min<qsizetype>(removed, m_text.size() - position);
    m_text.remove(position, gone);
    const int end = std::min(position + added, length);
    if (end > position) {
        QTextCursor cursor(document);
        cursor.setPosition(position);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        QString inserted = cursor.selectedText();
        // What QTextDocument::toPlainText does to the same characters.
        for (QChar& c : inserted) {
            // Each swap is one character for one, so offsets in m_text stay equal to document
            // positions.
            switch (c.unicode()) {
            case 0xfdd0: // frame marks
            case 0xfdd1:
            case QChar::ParagraphSeparator:
            case QChar::LineSeparator:
                c = u'\n';
                break;
            case QChar::Nbsp:
                c = u' ';
                break;
            default:
                break;
            }
        }
        m_text.insert(position, inserted);
    }
    // A different size means the patch missed part of the change, and later positions would land
    // in the wrong place.
    if (m_text.size() != length) {
        m_text = m_field->toPlainText();
        m_blocks.reset(m_text);
        return;
    }
    // The blocks get the clamped numbers that were applied to m_text, and only after it holds the
    // new text.
    m_blocks.change(m_text, position, gone, std::max(end - position, 0));
}

void BulkStepsBox::keepGlyphs(int position, int added)
{
    // A block's layout drops its shaped glyphs once laid out; placing the cursor after a
    // keystroke would shape the whole paragraph again, and so would painting it. The edited
    // blocks keep theirs (an edit of the text still clears them).
    QTextDocument* document = m_field->document();
    // If added counts the closing paragraph mark, this can lie past the last block; last is then
    // invalid, matches no block, and the walk stops at the document's end.
    const QTextBlock last = document->findBlock(position + added);
    for (QTextBlock block = document->findBlock(position); block.isValid(); block = block.next()) {
        block.layout()->setCacheEnabled(true);
        if (block == last)
            break;
    }
}

// Sets no member itself: m_text, m_blocks and the edit count follow through the document's signal.
void BulkStepsBox::setText(const QString& text)
{
    m_field->setText(text);
}

// The first signal of a keystroke stores the new state and the second finds it equal. A letter
// typed at 5 raises the edit count and moves the cursor to 6; the signal that comes later sees the
// same count, position and anchor and returns.
void BulkStepsBox::notifyOnce()
{
    const QTextCursor cursor = m_field->textCursor();
    if (m_edits == m_reportedEdits && cursor.position() == m_reportedPosition && cursor.anchor() == m_reportedAnchor)
        return;
    // Stored before the emit, so a listener that touches the field is compared with this state and
    // not the previous one.
    m_reportedEdits = m_edits;
    m_reportedPosition = cursor.position();
    m_reportedAnchor = cursor.anchor();
    emit valueChanged();
}

void BulkStepsBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    const bool dark = colors.canvas.lightnessF() < 0.5;
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(dark ? colors.surfaceHigh : QColor(Qt::white));
    // A 1 pixel pen is centred on its path, so the half-pixel inset fills whole pixels: in a box
    // 100 wide the path runs from 0.5 to 99.5 and the border covers the first and last columns.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace quillmere

#include "moc_bulk_steps_box.cpp"
