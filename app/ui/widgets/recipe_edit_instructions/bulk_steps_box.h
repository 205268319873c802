#pragma once

#include <QString>
#include <QStringView>
#include <QWidget>

#include "services/editor/bulk_step_blocks.h"

namespace quillmere {

class GrowingTextField;

// The text mode's box: one plain-text field of at least 8 lines at line height 1.6, as tall as
// its text, in a rounded, outlined box. Reports every change of its value, a cursor move
// included, once: typing a letter moves the cursor too, and that is still one change. The text
// and its blocks are kept in step with the field's changes, so reading them on every keystroke
// copies nothing out of the document and cuts only the edited blocks again. Its font prefers no
// shaping (Latin text then skips HarfBuzz: no kerning or ligatures here) until the text holds a
// combining mark, which sits on its letter only when shaped. Owned by the instructions editor;
// GUI thread.
class BulkStepsBox final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BulkStepsBox)

public:
    static constexpr int kMinLines = 8;
    static constexpr double kLineHeight = 1.6;
    static constexpr int kRadius = 12;

    explicit BulkStepsBox(QWidget* parent = nullptr);

    GrowingTextField* field() const { return m_field; }
    // The field's plain text, as QTextEdit::toPlainText gives it.
    const QString& text() const { return m_text; }
    // The text's blocks, as BulkStepText cuts them.
    const BulkStepBlocks& blocks() const { return m_blocks; }
    // Counts the edits of the text: the same count, the same text.
    quint64 edits() const { return m_edits; }
    // Replaces the text; reported like any other change.
    void setText(const QString& text);

signals:
    void valueChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void notifyOnce();
    void followChange(int position, int removed, int added);
    void keepGlyphs(int position, int added);

    GrowingTextField* m_field = nullptr;
    QString m_text;
    BulkStepBlocks m_blocks;
    // Counts edits of the text, so that the cursor signal of the same keystroke is told apart
    // from a cursor moved on its own.
    quint64 m_edits = 0;
    quint64 m_reportedEdits = ~quint64(0);
    int m_reportedPosition = -1;
    int m_reportedAnchor = -1;
};

} // namespace quillmere
