#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>
#include <utility>

namespace quillmere {

// Header fields in the order they are sent or were received; a name may repeat.
using HttpHeaderList = QList<std::pair<QByteArray, QByteArray>>;

// The first value of the named field, names compared in any case; absent when there is none.
std::optional<QByteArray> findHeader(const HttpHeaderList& headers, QByteArrayView name);

} // namespace quillmere
