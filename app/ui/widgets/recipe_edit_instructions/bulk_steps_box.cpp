#include "ui/widgets/recipe_edit_instructions/bulk_steps_box.h"

#include "l10n/context_catalogue.h"
#include "theme/brightness.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/recipe_edit_instructions/growing_text_field.h"

#include <QPainter>
#include <QTextDocument>
#include <QVBoxLayout>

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
    connect(m_field->document(), &QTextDocument::contentsChange, this, [this] { ++m_edits; });
    connect(m_field, &GrowingTextField::textChanged, this, &BulkStepsBox::notifyOnce);
    connect(m_field, &GrowingTextField::cursorPositionChanged, this, &BulkStepsBox::notifyOnce);
}

QString BulkStepsBox::text() const
{
    return m_field->toPlainText();
}

void BulkStepsBox::setText(const QString& text)
{
    m_field->setText(text);
}

void BulkStepsBox::notifyOnce()
{
    const QTextCursor cursor = m_field->textCursor();
    if (m_edits == m_reportedEdits && cursor.position() == m_reportedPosition && cursor.anchor() == m_reportedAnchor)
        return;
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
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace quillmere
