#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

// The address rules of stored pictures. A picture is stored as one of three forms: a server
// path of exactly two parts ("folder/key", resolved to a link on demand), an absolute local
// path, or a full http(s) link. Pure functions; any thread.

// True for the two-part server form: not empty, no leading "/", no drive letter with a
// backslash, and one "/" splitting it in two (the parts may still be empty here).
bool isServerPath(QStringView path);

// The server path made safe to put in a request path: none unless it is a server path with two
// non-empty parts and no ".."; each part URI-component-encoded, joined by "/".
std::optional<QString> safeImagePathForUrl(QStringView path);

// The MIME type an upload of this file is sent as, by its extension; "image/jpeg" otherwise.
QString contentTypeFromPath(QStringView path);

// True for a bare file name that cannot leave the folder it is written to: not empty, not ".",
// no "..", no "/" or backslash.
bool isSafeDownloadFileName(QStringView name);

// A name in `folder` that no file has yet: `name` itself when free, else "stem-1.ext",
// "stem-2.ext", ... so a new picture never replaces another one of the same name.
QString uniqueFilePath(const QString& folder, const QString& name);

} // namespace quillmere
