/*
 * Lays out two buttons in a row, a flat cancel in the theme's accent and a default confirm, and
 * keeps pointers to both. It connects no clicks itself: the dialog takes the buttons through the
 * accessors and decides what they do.
 */
#include "ui/widgets/dialog_footer.h"

#include "theme/theme_context.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace quillmere {

DialogFooter::DialogFooter(const QString& cancel, const QString& confirm, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch comes before the buttons and takes the spare width, which pushes them to the
    // right.
    row->addStretch(1);
    m_cancel = new QPushButton(cancel, this);
    m_cancel->setFlat(true);
    // A flat button keeps the platform's dark text; the theme's accent reads on either surface.
    m_cancel->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; "
                                           "padding: 6px 12px; }")
                                .arg(appColors(parent).accent.name(QColor::HexArgb)));
    row->addWidget(m_cancel);
    m_confirm = new QPushButton(confirm, this);
    m_confirm->setDefault(true);
    row->addWidget(m_confirm);
}

} // namespace quillmere

#include "moc_dialog_footer.cpp"
