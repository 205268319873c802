/*
 * Defines the signal base's constructor and destructor and includes its generated meta-object
 * code.
 */
#include "providers/change_notifier.h"

namespace quillmere {

ChangeNotifier::ChangeNotifier(QObject* parent) : QObject(parent) {}

ChangeNotifier::~ChangeNotifier() = default;

} // namespace quillmere

#include "moc_change_notifier.cpp"
