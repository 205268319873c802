#pragma once

#include <QString>

namespace quillmere {

// The calling thread's stack as text, one frame a line ("#0 quillmere::Foo::bar() in
// libquillmere_app.so"), innermost first, without the frames of this function and the `skip`
// callers above it. Names come from the dynamic symbol table, demangled; a frame without a
// symbol shows its module and address. For diagnostics only: slow, any thread.
QString currentStackTrace(int skip = 0);

} // namespace quillmere
