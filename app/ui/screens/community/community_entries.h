#pragma once

namespace quillmere {

class AppContext;
class CommunityDetailScreen;
class CommunityScreen;

// Switches on the community pages' entries into each other: the feed's recipe preview and save,
// its Publish buttons, filter sheet and My Publications, and the moderators' panel behind the
// title's taps; the publication page's recipe preview. Kept apart from the screens so each can be tested alone. GUI thread.
void connectCommunityFeedEntries(CommunityScreen& feed, AppContext& context);
void connectCommunityDetailEntries(CommunityDetailScreen& page, AppContext& context);

} // namespace quillmere
