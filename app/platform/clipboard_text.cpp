/*
 * Reads and writes the system clipboard's text, doing nothing when the application has no
 * clipboard object.
 */
#include "platform/clipboard_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace quillmere {

std::optional<QString> ClipboardText::read()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    // Content without text, such as a copied picture, gives no value rather than an empty string.
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text();
}

void ClipboardText::write(const QString& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace quillmere
