#pragma once

#include "providers/observable.h"
#include "services/community/publish_progress.h"

#include <optional>

namespace quillmere {

// The progress of the latest publication run: none until the first run starts, never none
// again. Every set tells the watchers, also one that repeats the value. Owned by the
// application context, so it outlives the wizard that started the run; UI thread.
using PublishProgressNotifier = Observable<std::optional<PublishProgress>, Notify::Always>;

} // namespace quillmere
