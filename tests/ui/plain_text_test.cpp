#include "ui/widgets/plain_text.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

namespace quillmere {
namespace {

// A name typed by another user, shown inside a catalogue message.
const QString kMarkup = QStringLiteral("Shared by <b>Bob</b><img src=\"http://127.0.0.1/x.png\">");

TEST(PlainText, LabelShowsMarkupLiterally)
{
    QLabel label;
    setPlainText(label, kMarkup);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.text(), kMarkup);
    // Rendered the same as the markup escaped by hand, i.e. as its characters.
    QLabel escaped;
    escaped.setTextFormat(Qt::RichText);
    escaped.setText(kMarkup.toHtmlEscaped());
    EXPECT_EQ(label.sizeHint(), escaped.sizeHint());
}

TEST(PlainText, StyledLabelKeepsMarkupLiterallyAndMeasuresInItsOwnFont)
{
    QWidget parent;
    const QColor ink(0x12, 0x34, 0x56);
    QLabel* label = plainTextLabel(kMarkup, 17, QFont::DemiBold, ink, &parent);
    EXPECT_EQ(label->parent(), &parent);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), kMarkup);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), ink);
    // Read before the label is ever shown, as the nutrition sheet sizes its error text.
    EXPECT_EQ(label->font().pixelSize(), 17);
    EXPECT_EQ(label->font().weight(), QFont::DemiBold);
    EXPECT_EQ(label->fontMetrics().height(), QFontMetrics(label->font()).height());
}

TEST(PlainText, MessageBoxTextsAreNotRichText)
{
    QMessageBox box;
    setPlainText(box, kMarkup, QStringLiteral("<i>details</i>"));
    EXPECT_EQ(box.textFormat(), Qt::PlainText);
    EXPECT_EQ(box.text(), kMarkup);
}

TEST(PlainText, ToolTipReadsBackAsTheOriginalText)
{
    QTextDocument document;
    document.setHtml(plainToolTip(kMarkup));
    EXPECT_EQ(document.toPlainText(), kMarkup);
    EXPECT_TRUE(plainToolTip(QString()).isEmpty());
}

} // namespace
} // namespace quillmere
