#pragma once

#include <QString>
#include <QStringView>

namespace quillmere {

// Undoes the damage of UTF-8 text that was read as Windows-1252 ("CafÃ©" -> "Café"). The text
// is re-encoded to the Windows-1252 bytes it came from and decoded as strict UTF-8; the result is
// kept only when it carries fewer tell-tale pairs than the input, so clean text never changes.
QString repairMojibake(QStringView text);

} // namespace quillmere
