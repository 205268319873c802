#include "utils/uuid.h"

#include <QUuid>

namespace quillmere {

QString uuidV4()
{
    // QUuid::createUuid draws from the system's random source and sets the version 4 bits.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

} // namespace quillmere
