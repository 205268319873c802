#pragma once

namespace quillmere {

class AppContext;
class PageFactory;

// Registers the builder of every screen that exists for its route. This is the only place
// that calls PageFactory::registerPage, so the routes that are built can be read in one list;
// every other route shows the "not built yet" page. Called once by the root view, UI thread.
void registerScreens(PageFactory& pages, AppContext& context);

} // namespace quillmere
