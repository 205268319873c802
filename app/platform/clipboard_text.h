#pragma once

#include <QString>

#include <optional>

namespace quillmere {

// The desktop clipboard's plain text. Stateless; GUI thread (the clipboard lives there).
class ClipboardText final {
public:
    ClipboardText() = delete;

    // The text on the clipboard, an empty one included; none when it holds no text at all.
    static std::optional<QString> read();
    static void write(const QString& text);
};

} // namespace quillmere
