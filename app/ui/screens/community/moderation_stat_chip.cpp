/*
 * Builds a small tinted box with a count and its label side by side, both in the colour the caller
 * gives. Everything is fixed in the constructor; the text methods read back what the two labels
 * show.
 */
#include "ui/screens/community/moderation_stat_chip.h"

#include <QHBoxLayout>
#include <QLabel>

namespace quillmere {

ModerationStatChip::ModerationStatChip(const QString& label, std::optional<qint64> count, const QColor& colour, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("moderationStatChip"));
    // Without this a plain QWidget subclass does not paint the background from its style sheet.
    setAttribute(Qt::WA_StyledBackground);
    QColor fill = colour;
    fill.setAlphaF(0.15);
    // The selector names the chip itself, so the tint is not painted a second time behind the
    // labels inside it.
    setStyleSheet(QStringLiteral("#moderationStatChip { background: rgba(%1, %2, %3, 0.15); border-radius: 8px; }")
                      .arg(fill.red())
                      .arg(fill.green())
                      .arg(fill.blue()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(6);
    const auto make = [this, &colour](const QString& text, int pixelSize, bool bold) {
        auto* shown = new QLabel(text, this);
        shown->setTextFormat(Qt::PlainText);
        QFont font = shown->font();
        font.setPixelSize(pixelSize);
        font.setBold(bold);
        shown->setFont(font);
        // The form with alpha keeps a translucent colour as it was given.
        shown->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name(QColor::HexArgb)));
        return shown;
    };
    // A count of 0 is a loaded value and reads "0"; the dash appears only when there is no value
    // at all.
    m_count = make(count ? QString::number(*count) : QStringLiteral("–"), 18, true);
    m_label = make(label, 12, false);
    row->addWidget(m_count);
    row->addWidget(m_label);
}

QString ModerationStatChip::countText() const
{
    return m_count->text();
}

QString ModerationStatChip::labelText() const
{
    return m_label->text();
}

} // namespace quillmere

#include "moc_moderation_stat_chip.cpp"
